// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include <exception>

#include "chart/Counts.h"
#include "chart/Materials.h"
#include "codec/ProjectFile.h"
#include "colour/LibraryCatalogue.h"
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

const char* const kUsage = "usage: tessarine-file counts IN.kgd [--json] [--fabric-count N] [--strands N]\n";

struct Options {
    bool json = false;
    MaterialOptions materials;
};

// Reads the options after the path, each at most once; false on anything it
// does not know.
bool readOptions(const std::vector<std::string>& args, Options& o) {
    for (size_t k = 2; k < args.size(); ++k) {
        const std::string& a = args[k];
        if ((a == "--fabric-count" || a == "--strands") && k + 1 < args.size()) {
            const std::optional<long> v = parseInteger(args[++k]);
            const bool fabric = a == "--fabric-count";
            if (!v || *v < 1 || *v > (fabric ? 100 : kSkeinStrands))
                return false;
            (fabric ? o.materials.fabricCount : o.materials.strands) = static_cast<int>(*v);
            continue;
        }
        if (a != "--json" || o.json)
            return false;
        o.json = true;
    }
    return true;
}

} // namespace

bool isReportCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "counts";
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    Options options;
    if (args.size() < 2 || !readOptions(args, options)) {
        err << kUsage;
        return 2;
    }
    const std::string& path = args[1];
    try {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        const Chart chart = chartOf(decodeProjectFile(bytes.data(), bytes.size()));
        LibraryCatalogue libraries;
        libraries.setFolders(libraryFolders, "");
        const ChartCounts c = countChart(chart);
        const ChartMaterials m = materialsFor(chart, c, libraries, options.materials);
        if (options.json)
            writeCountsJson(c, m, out);
        else
            out << countsText(c, m);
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
