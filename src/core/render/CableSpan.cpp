// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CableSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "chart/StitchTable.h"
#include "model/ProcessError.h"
#include "render/DrawSurface.h"

namespace tess {

namespace {

[[noreturn]] void subscriptOutOfRange() {
    throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
}

} // namespace

SpanShape spanShapeOf(const std::string& key) {
    // A stitch across cells, bare or with a part suffix the stitch has. The
    // suffix is "_cell" and one digit; the common keys have none.
    const std::string_view k(key);
    const size_t at = k.size() >= 6 ? k.size() - 6 : std::string_view::npos;
    int part = 0;
    std::string_view bare = k;
    if (at != std::string_view::npos && k.substr(at, 5) == "_cell" && k.back() >= '1' && k.back() <= '9') {
        part = k.back() - '0';
        bare = k.substr(0, at);
    }
    const StitchEntry* e = findStitch(bare);
    if (!e || e->cells < 2 || part > e->cells)
        return {};
    return {static_cast<int16_t>(e->cells), static_cast<int16_t>(part > 0 ? part - 1 : 0)};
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
    for (int k = 1; k < span.count && c + k <= cols; ++k) {
        span.cellPx[static_cast<size_t>(k)] =
            cellPixels(checkedCell(cells, r, c + k), twipsPerPixelX, twipsPerPixelY);
    }
    return span;
}

CableSpan findCableSpan(const CellGrid& cells, const DrawSurface& surface, double row, double col,
                        const std::string& key) {
    return findCableSpan(cells, surface.twipsPerPixelX(), surface.twipsPerPixelY(), row, col, key);
}

} // namespace tess
