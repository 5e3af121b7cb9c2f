// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "ChartInput.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/WrittenInstructions.h"
#include "colour/LibraryCatalogue.h"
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

// Reads the options after the path, each at most once; false on anything it
// does not know.
bool readOptions(const std::vector<std::string>& args, bool counts, Options& o) {
    for (size_t k = 2; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (counts && (a == "--fabric-count" || a == "--strands") && k + 1 < args.size()) {
            const std::optional<long> v = parseInteger(args[++k]);
            const bool fabric = a == "--fabric-count";
            if (!v || *v < 1 || *v > (fabric ? 100 : kSkeinStrands))
                return false;
            (fabric ? o.materials.fabricCount : o.materials.strands) = static_cast<int>(*v);
            continue;
        }
        bool* flag = nullptr;
        if (a == "--json")
            flag = &o.json;
        else if (!counts && a == "--round")
            flag = &o.instructions.inTheRound;
        else if (!counts && a == "--whole")
            flag = &o.instructions.wholeSheet;
        else if (!counts && a == "--first-ws")
            flag = &o.instructions.firstRowWrongSide;
        if (!flag || *flag)
            return false;
        *flag = true;
    }
    return true;
}

} // namespace

bool isReportCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "counts" || args[0] == "instructions");
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    const bool counts = args.at(0) == "counts";
    Options options;
    if (args.size() < 2 || !readOptions(args, counts, options)) {
        err << kUsage;
        return 2;
    }
    const std::string& path = args[1];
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
            if (chart.settings.gridKind != GridKind::Knitting) {
                err << "tessarine-file: " << path << ": not a knitting chart\n";
                return 1;
            }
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
    } catch (const std::exception& e) {
        err << "tessarine-file: " << path << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess
