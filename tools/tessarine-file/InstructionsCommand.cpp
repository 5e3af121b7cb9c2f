// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstructionsCommand.h"

#include <exception>
#include <optional>

#include "chart/WrittenInstructions.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kUsage =
    "usage: tessarine-file instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]\n";

struct Options {
    bool json = false;
    bool round = false;
    bool firstWs = false;
    bool whole = false;
    std::string area;
};

// A list index of the density lists ("2") as the number it stands for, or -1.
int listIndex(const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    return v && *v >= 0 && *v <= 12 ? static_cast<int>(*v) : -1;
}

// The parts of a .kgd the text reads: the grid type, the gauge, the legend
// and the cells.
Chart sheetChart(ProjectFileData&& d) {
    Chart chart;
    chart.settings.gridKind = gridKindFromCode(d.setup.gridType);
    chart.settings.squaresIndex = listIndex(d.setup.squaresIndex);
    chart.settings.stitchesIndex = listIndex(d.setup.stitchesIndex);
    chart.settings.rowsIndex = listIndex(d.setup.rowsIndex);
    chart.paletteColors = std::move(d.paletteColors);
    chart.paletteSymbols = std::move(d.paletteSymbols);
    chart.cells = std::move(d.cells);
    return chart;
}

// "3-24" or "7": the two ends of a range of chart numbers.
bool readRange(const std::string& text, int& from, int& to) {
    const size_t dash = text.find('-');
    const std::optional<long> a = parseInteger(text.substr(0, dash));
    const std::optional<long> b = dash == std::string::npos ? a : parseInteger(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < 1 || *a > 1000000 || *b > 1000000)
        return false;
    from = static_cast<int>(*a);
    to = static_cast<int>(*b);
    return true;
}

bool readOptions(const std::vector<std::string>& args, Options& o) {
    for (size_t k = 2; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--area" && k + 1 < args.size() && o.area.empty()) {
            o.area = args[++k];
            if (o.area.empty())
                return false;
            continue;
        }
        bool* flag = nullptr;
        if (a == "--json")
            flag = &o.json;
        else if (a == "--round")
            flag = &o.round;
        else if (a == "--first-ws")
            flag = &o.firstWs;
        else if (a == "--whole")
            flag = &o.whole;
        if (!flag || *flag)
            return false;
        *flag = true;
    }
    // The whole chart or a part of it, not both.
    return !(o.whole && !o.area.empty());
}

} // namespace

bool isInstructionsCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "instructions";
}

int runInstructionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int colFrom = 0, colTo = 0, rowFrom = 0, rowTo = 0;
    if (args.size() < 2 || !readOptions(args, o)) {
        err << kUsage;
        return 2;
    }
    if (!o.area.empty()) {
        const size_t colon = o.area.find(':');
        if (colon == std::string::npos || !readRange(o.area.substr(0, colon), colFrom, colTo) ||
            !readRange(o.area.substr(colon + 1), rowFrom, rowTo)) {
            err << "tessarine-file: --area takes COLS:ROWS as the chart numbers them, for example "
                   "3-24:32-46\n"
                << kUsage;
            return 2;
        }
    }
    const std::string& path = args[1];
    try {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        const Chart chart = looksLikeDocument(bytes.data(), bytes.size())
                                ? decodeDocument(bytes.data(), bytes.size())
                                : sheetChart(decodeProjectFile(bytes.data(), bytes.size()));
        if (chart.settings.gridKind != GridKind::Knitting) {
            err << "tessarine-file: " << path << ": not a knitting chart\n";
            return 1;
        }
        InstructionOptions options = defaultInstructionOptions(chart);
        options.inTheRound = options.inTheRound || o.round;
        options.firstRowWrongSide = o.firstWs;
        options.wholeSheet = o.whole;
        if (!o.area.empty() && !areaFromChartNumbers(chart, colFrom, colTo, rowFrom, rowTo, options)) {
            err << "tessarine-file: " << path << ": the area " << o.area << " lies outside the chart ("
                << chart.cells.cols() << " columns, " << chart.cells.rows() << " rows)\n";
            return 1;
        }
        const Instructions written = writeInstructions(chart, options);
        if (o.json)
            writeInstructionsJson(written, out);
        else
            out << instructionsText(written);
        out.flush();
        if (!out)
            throw ProcessError(err::PathFileAccessError, "cannot write the output");
    } catch (const std::exception& e) {
        err << "tessarine-file: " << path << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess
