// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/WrittenInstructions.h"

#include <algorithm>
#include <deque>

#include "chart/StitchNames.h"
#include "legend/SymbolTable.h"

namespace tess {
namespace {

// One stitch as the knitter works it: a single cell, or all cells of a cable.
struct Stitch {
    const std::string* name = nullptr;
    bool cable = false;
    int cells = 1;
};

// The name each symbol key is written with on this chart, looked up once.
class StitchNamer {
  public:
    explicit StitchNamer(const Chart& chart) {
        for (const PaletteSymbol& p : kPaletteSymbols) {
            std::string description;
            for (const SymbolItem& item : chart.paletteSymbols)
                if (item.symbolKey == p.legendKey) {
                    description = oneLineDescription(item.description);
                    break;
                }
            names_.emplace_back(std::string(p.key),
                                description.empty() ? defaultStitchName(p.key) : std::move(description));
        }
    }
    const std::string& name(const std::string& bareKey) {
        for (const auto& [key, name] : names_)
            if (key == bareKey)
                return name;
        names_.emplace_back(bareKey, defaultStitchName(bareKey));
        return names_.back().second;
    }

  private:
    // A deque keeps the names handed out in place as it grows.
    std::deque<std::pair<std::string, std::string>> names_;
};

bool endsInDigit(const std::string& s) {
    return !s.empty() && s.back() >= '0' && s.back() <= '9';
}

// "Knit 3"; cables, and names that end in a number, are written alone once
// and as "[Make 1] 2 times" more often.
void appendRun(std::string& line, const std::string& name, bool cable, int count) {
    if (!cable && !endsInDigit(name)) {
        line += name + ' ' + std::to_string(count);
    } else if (count == 1) {
        line += name;
    } else {
        line += '[' + name + "] " + std::to_string(count) + " times";
    }
}

} // namespace

std::vector<std::string> writtenInstructionLines(const Chart& chart, bool inTheRound) {
    static const std::string knit = "Knit";
    static const std::string purl = "Purl";
    const CellGrid& cells = chart.cells;
    StitchNamer namer(chart);

    std::vector<std::string> lines;
    std::vector<Stitch> row;
    for (int n = 1; n <= cells.rows(); ++n) {
        const int r = cells.rows() + 1 - n;
        const bool rightSide = inTheRound || n % 2 == 1;
        row.clear();
        int stitches = 0;
        for (int c = 1; c <= cells.cols(); ++c) {
            const std::string& symbol = cells(r, c).symbol;
            if (symbol.empty()) {
                row.push_back({rightSide ? &knit : &purl, false, 1});
                ++stitches;
                continue;
            }
            const std::string key = bareSymbolKey(symbol);
            if (key == "nostitch")
                continue;
            ++stitches;
            if (continuesCableOnLeft(cells, r, c)) {
                ++row.back().cells;
                continue;
            }
            row.push_back({&namer.name(key), isCableKey(key), 1});
        }
        if (rightSide)
            std::reverse(row.begin(), row.end());

        std::string line = inTheRound ? "Round " + std::to_string(n) + ": "
                                      : "Row " + std::to_string(n) + (rightSide ? " (RS): " : " (WS): ");
        for (size_t k = 0; k < row.size();) {
            size_t end = k + 1;
            while (end < row.size() && row[end].cable == row[k].cable && *row[end].name == *row[k].name)
                ++end;
            if (k > 0)
                line += ", ";
            appendRun(line, *row[k].name, row[k].cable, static_cast<int>(end - k));
            k = end;
        }
        if (!row.empty())
            line += ". ";
        line += '(' + std::to_string(stitches) + (stitches == 1 ? " stitch)" : " stitches)");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string writtenInstructions(const Chart& chart, bool inTheRound) {
    std::string text;
    for (const std::string& line : writtenInstructionLines(chart, inTheRound))
        text += line + '\n';
    return text;
}

} // namespace tess
