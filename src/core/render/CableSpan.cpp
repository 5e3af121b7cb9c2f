// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CableSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "model/ProcessError.h"
#include "render/DrawSurface.h"

namespace tess {

namespace {

[[noreturn]] void subscriptOutOfRange() {
    throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
}

constexpr std::string_view kCablePrefix = "cable";

} // namespace

SpanShape spanShapeOf(const std::string& key) {
    // Exactly the eight cable names, bare or with a part suffix the cable has.
    static constexpr std::string_view kCableNames[] = {
        "cable3leftleft", "cable3leftright", "cable3rightleft", "cable3rightright",
        "cable2leftleft", "cable2leftright", "cable2rightleft", "cable2rightright",
    };
    const std::string_view k(key);
    if (!k.starts_with(kCablePrefix) || k.size() < kCablePrefix.size() + 1) {
        return {};
    }
    const int16_t cells = k[kCablePrefix.size()] == '3' ? 3 : 2;
    for (std::string_view name : kCableNames) {
        if (!k.starts_with(name)) {
            continue;
        }
        const std::string_view part = k.substr(name.size());
        if (part.empty() || part == "_cell1") {
            return {cells, 0};
        }
        if (part == "_cell2") {
            return {cells, 1};
        }
        if (cells == 3 && part == "_cell3") {
            return {cells, 2};
        }
    }
    return {};
}

int32_t pixelEdgeOutOfRange(double q) {
    constexpr double kLimit = 2147483647.0;
    return std::isnan(q) ? 0 : static_cast<int32_t>(std::clamp(q, -kLimit, kLimit));
}

int cellIndex(double value) {
    // Halves go to the even neighbour, as index arithmetic in the project always has.
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) {
        subscriptOutOfRange();
    }
    return static_cast<int>(r);
}

GridCell& checkedCell(CellGrid& cells, int row, int col) {
    if (!cells.inBounds(row, col)) {
        subscriptOutOfRange();
    }
    return cells(row, col);
}

const GridCell& checkedCell(const CellGrid& cells, int row, int col) {
    if (!cells.inBounds(row, col)) {
        subscriptOutOfRange();
    }
    return cells(row, col);
}

CableSpan findCableSpan(const CellGrid& cells, double twipsPerPixelX, double twipsPerPixelY, double row,
                        double col, const std::string& key) {
    CableSpan span;
    const SpanShape shape = spanShapeOf(key);
    span.count = shape.count;
    span.firstCol = col - shape.cellsBefore;

    const int cols = cells.cols();
    const double over = span.firstCol + span.count - 1 - cols;
    if (over > 0) {
        span.count = static_cast<int16_t>(std::nearbyint(span.count - over));
    }

    const int r = cellIndex(row);
    const int c = cellIndex(col);
    span.cellPx[0] = cellPixels(checkedCell(cells, r, c), twipsPerPixelX, twipsPerPixelY);
    if (span.count > 1 && c + 1 <= cols) {
        span.cellPx[1] = cellPixels(checkedCell(cells, r, c + 1), twipsPerPixelX, twipsPerPixelY);
    }
    if (span.count > 2 && c + 2 <= cols) {
        span.cellPx[2] = cellPixels(checkedCell(cells, r, c + 2), twipsPerPixelX, twipsPerPixelY);
    }
    return span;
}

CableSpan findCableSpan(const CellGrid& cells, const DrawSurface& surface, double row, double col,
                        const std::string& key) {
    return findCableSpan(cells, surface.twipsPerPixelX(), surface.twipsPerPixelY(), row, col, key);
}

} // namespace tess
