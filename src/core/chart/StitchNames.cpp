// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/StitchNames.h"

#include <algorithm>

#include "chart/StitchTable.h"

namespace tess {

std::string bareSymbolKey(const std::string& key, int* part) {
    if (part)
        *part = 0;
    const size_t at = key.rfind("_cell");
    if (at == std::string::npos || at + 6 != key.size())
        return key;
    const char digit = key.back();
    if (digit < '1' || digit > '9')
        return key;
    // Only a stitch drawn across cells has parts, and no more than its cells.
    std::string bare = key.substr(0, at);
    const StitchEntry* e = findStitch(bare);
    if (!e || e->cells < 2 || digit - '0' > e->cells)
        return key;
    if (part)
        *part = digit - '0';
    return bare;
}

bool isCableKey(std::string_view bareKey) {
    const StitchEntry* e = findStitch(bareKey);
    return e && e->cells > 1;
}

bool continuesCableOnLeft(const CellGrid& cells, int row, int col) {
    if (col <= 1)
        return false;
    int part = 0;
    const std::string key = bareSymbolKey(cells(row, col).symbol, &part);
    if (part < 2 || !isCableKey(key))
        return false;
    int leftPart = 0;
    const std::string leftKey = bareSymbolKey(cells(row, col - 1).symbol, &leftPart);
    // A bare cable key in a cell stands for its first part.
    return leftKey == key && std::max(leftPart, 1) == part - 1;
}

std::string defaultStitchName(std::string_view bareKey) {
    const StitchEntry* e = findStitch(bareKey);
    return e ? stitchLabel(*e) : std::string(bareKey);
}

std::string oneLineDescription(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            ++k;
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

} // namespace tess
