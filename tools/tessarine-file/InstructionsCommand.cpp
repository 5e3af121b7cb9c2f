// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstructionsCommand.h"

#include <exception>
#include <optional>

#include "ChartInput.h"
#include "chart/WrittenInstructions.h"
#include "model/CommandOptions.h"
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

} // namespace

bool isInstructionsCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "instructions";
}

int runInstructionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return answerCommand(err, kUsage, [&] {
        const CommandOptions o(args, {"IN"},
                               {{"--json", false},
                                {"--round", false},
                                {"--first-ws", false},
                                {"--whole", false},
                                {"--area", true}});
        // The whole chart or a part of it, not both.
        if (o.has("--whole") && o.has("--area"))
            throw UsageError("--whole and --area cannot be given together");
        int colFrom = 0, colTo = 0, rowFrom = 0, rowTo = 0;
        const std::string* area = o.value("--area");
        if (area) {
            const size_t colon = area->find(':');
            if (colon == std::string::npos || !readRange(area->substr(0, colon), colFrom, colTo) ||
                !readRange(area->substr(colon + 1), rowFrom, rowTo))
                throw UsageError("--area takes COLS:ROWS as the chart numbers them, for example 3-24:32-46");
        }
        const std::string& path = o.argument(0);
        try {
            const Chart chart = decodeAnyChart(readChartFileBytes(path));
            if (chart.settings.gridKind != GridKind::Knitting)
                throw CommandFailure(path + ": not a knitting chart");
            InstructionOptions options = defaultInstructionOptions(chart);
            options.inTheRound = options.inTheRound || o.has("--round");
            options.firstRowWrongSide = o.has("--first-ws");
            options.wholeSheet = o.has("--whole");
            if (area && !areaFromChartNumbers(chart, colFrom, colTo, rowFrom, rowTo, options))
                throw CommandFailure(path + ": the area " + *area + " lies outside the chart (" +
                                     std::to_string(chart.cells.cols()) + " columns, " +
                                     std::to_string(chart.cells.rows()) + " rows)");
            const Instructions written = writeInstructions(chart, options);
            if (o.has("--json"))
                writeInstructionsJson(written, out);
            else
                out << instructionsText(written);
            out.flush();
            if (!out)
                throw ProcessError(err::PathFileAccessError, "cannot write the output");
        } catch (const CommandFailure&) {
            throw;
        } catch (const std::exception& e) {
            throw CommandFailure(path + ": " + e.what());
        }
        return kExitDone;
    });
}

} // namespace tess
