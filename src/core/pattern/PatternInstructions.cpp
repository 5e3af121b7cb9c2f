// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternInstructions.h"

#include "chart/WrittenInstructions.h"

namespace tess {

std::vector<std::string> patternInstructionLines(const Chart& chart, const CellRange& area, bool inTheRound) {
    if (area.empty())
        return {};
    InstructionOptions options;
    options.inTheRound = inTheRound;
    // The pattern's area exactly, so row n of the text is row n of the chart pages.
    options.top = area.top;
    options.left = area.left;
    options.bottom = area.bottom;
    options.right = area.right;
    const std::string text = writtenInstructions(chart, options);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace tess
