// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "ChartInput.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kUsage = "usage: tessarine-file counts IN [--json] [--fabric-count N] [--strands N]\n";

} // namespace

bool isReportCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "counts";
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    return answerCommand(err, kUsage, [&] {
        const CommandOptions o(args, {"IN"},
                               {{"--json", false}, {"--fabric-count", true}, {"--strands", true}});
        MaterialOptions materials;
        materials.fabricCount = o.wholeNumber("--fabric-count", 1, 100, materials.fabricCount);
        materials.strands = o.wholeNumber("--strands", 1, kSkeinStrands, materials.strands);
        const std::string& path = o.argument(0);
        try {
            const Chart chart = decodeAnyChart(readChartFileBytes(path));
            LibraryCatalogue libraries;
            libraries.setFolders(libraryFolders, "");
            const ChartCounts c = countChart(chart);
            const ChartMaterials m = materialsFor(chart, c, libraries, materials);
            if (o.has("--json"))
                writeCountsJson(c, m, out);
            else
                out << countsText(c, m);
            out.flush();
            if (!out)
                throw ProcessError(err::PathFileAccessError, "cannot write the output");
        } catch (const std::exception& e) {
            throw CommandFailure(path + ": " + e.what());
        }
        return kExitDone;
    });
}

} // namespace tess
