// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "chart/Counts.h"
#include "chart/WrittenInstructions.h"
#include "model/ProcessError.h"
#include "model/ProjectFile.h"

namespace tess {
namespace {

// The parts of the file the reports read.
Chart chartOf(ProjectFileData&& d) {
    Chart chart;
    chart.settings.gridKind = gridKindFromCode(d.setup.gridType);
    chart.paletteColors = std::move(d.paletteColors);
    chart.paletteSymbols = std::move(d.paletteSymbols);
    chart.cells = std::move(d.cells);
    return chart;
}

} // namespace

bool isReportCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "counts" || args[0] == "instructions");
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool counts = args.at(0) == "counts";
    bool json = false, usage = args.size() < 2;
    InstructionOptions options;
    for (size_t k = 2; k < args.size() && !usage; ++k) {
        bool* flag = nullptr;
        if (args[k] == "--json")
            flag = &json;
        else if (!counts && args[k] == "--round")
            flag = &options.inTheRound;
        else if (!counts && args[k] == "--whole")
            flag = &options.wholeSheet;
        else if (!counts && args[k] == "--first-ws")
            flag = &options.firstRowWrongSide;
        usage = !flag || *flag;
        if (flag)
            *flag = true;
    }
    if (usage) {
        err << "usage: tessarine-file counts IN.kgd [--json] | tessarine-file instructions IN.kgd [--json] "
               "[--round] [--whole] [--first-ws]\n";
        return 2;
    }
    const std::string& path = args[1];
    try {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        const Chart chart = chartOf(decodeProjectFile(bytes.data(), bytes.size()));
        if (counts) {
            const ChartCounts c = countChart(chart);
            if (json)
                writeCountsJson(c, out);
            else
                out << countsText(c);
        } else {
            if (chart.settings.gridKind != GridKind::Knitting) {
                err << "tessarine-file: " << path << ": not a knitting chart\n";
                return 1;
            }
            const Instructions written = writeInstructions(chart, options);
            if (json)
                writeInstructionsJson(written, out);
            else
                out << instructionsText(written);
        }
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
