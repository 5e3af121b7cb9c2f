// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "ChartInput.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/WrittenInstructions.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kUsage = "usage: tessarine-file counts IN [--json] [--fabric-count N] [--strands N] | "
                           "tessarine-file instructions IN [--json] [--round] [--whole] [--first-ws]\n";

struct Options {
    bool json = false;
    MaterialOptions materials;
    InstructionOptions instructions;
};

// Reads the command line; a UsageError for anything it does not know.
std::string readOptions(const std::vector<std::string>& args, bool counts, Options& o) {
    const std::vector<OptionSpec> specs =
        counts ? std::vector<OptionSpec>{{"--json", false}, {"--fabric-count", true}, {"--strands", true}}
               : std::vector<OptionSpec>{
                     {"--json", false}, {"--round", false}, {"--whole", false}, {"--first-ws", false}};
    const CommandOptions options(args, {"IN"}, specs);
    o.json = options.has("--json");
    if (counts) {
        o.materials.fabricCount = options.wholeNumber("--fabric-count", 1, 100, o.materials.fabricCount);
        o.materials.strands = options.wholeNumber("--strands", 1, kSkeinStrands, o.materials.strands);
    } else {
        o.instructions.inTheRound = options.has("--round");
        o.instructions.wholeSheet = options.has("--whole");
        o.instructions.firstRowWrongSide = options.has("--first-ws");
    }
    return options.argument(0);
}

} // namespace

bool isReportCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "counts" || args[0] == "instructions");
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    const bool counts = args.at(0) == "counts";
    return answerCommand(err, kUsage, [&] {
        Options options;
        const std::string path = readOptions(args, counts, options);
        try {
            const Chart chart = decodeAnyChart(readChartFile(path));
            if (counts) {
                LibraryCatalogue libraries;
                libraries.setFolders(libraryFolders, "");
                const ChartCounts c = countChart(chart);
                const ChartMaterials m = materialsFor(chart, c, libraries, options.materials);
                if (options.json)
                    writeCountsJson(c, m, out);
                else
                    out << countsText(c, m);
            } else {
                if (chart.settings.gridKind != GridKind::Knitting)
                    throw CommandFailure(path + ": not a knitting chart");
                // A document's size is its own, so all of it is written, and it
                // knows whether it is knitted in the round.
                InstructionOptions instructions = options.instructions;
                if (chart.isDocument()) {
                    instructions.wholeSheet = true;
                    instructions.inTheRound = instructions.inTheRound || chart.document.inTheRound;
                }
                const Instructions written = writeInstructions(chart, instructions);
                if (options.json)
                    writeInstructionsJson(written, out);
                else
                    out << instructionsText(written);
            }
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
