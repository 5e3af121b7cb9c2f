// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/WrittenInstructions.h"
#include "codec/ProjectFile.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// The parts of the file the reports read.
Chart chartOf(ProjectFileData&& d) {
    Chart chart;
    chart.settings.gridKind = gridKindFromCode(d.setup.gridType);
    // The squares list index, 0..12 for 3..15 per inch: the fabric count.
    const std::optional<long> squares = parseInteger(d.setup.squaresIndex);
    chart.settings.squaresIndex =
        squares && *squares >= 0 && *squares <= 12 ? static_cast<int>(*squares) : -1;
    chart.paletteColors = std::move(d.paletteColors);
    chart.paletteSymbols = std::move(d.paletteSymbols);
    chart.cells = std::move(d.cells);
    return chart;
}

const char* const kUsage = "usage: tessarine-file counts IN.kgd [--json] [--fabric-count N] [--strands N] | "
                           "tessarine-file instructions IN.kgd [--json] [--round] [--whole] [--first-ws]\n";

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
    const CommandOptions options(args, {"IN.kgd"}, specs);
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
            const std::vector<uint8_t> bytes = readWholeFile(path);
            const Chart chart = chartOf(decodeProjectFile(bytes.data(), bytes.size()));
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
                const Instructions written = writeInstructions(chart, options.instructions);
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
