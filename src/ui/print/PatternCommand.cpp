// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/PatternCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "codec/ChartFile.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "ui/print/PatternExport.h"

namespace tess::ui {
namespace {

const char* const kUsage = "usage: tessarine-file pattern IN OUT.pdf [--paper letter|a4] [--landscape] "
                           "[--overlap N] [--cells-per-inch N] [--show symbols|colours|both] [--force]\n";

// The options given, over the chart's own.
void applyOptions(const CommandOptions& given, PatternOptions& o) {
    if (given.has("--landscape"))
        o.page.landscape = true;
    if (given.has("--paper"))
        o.page.paper =
            given.oneOf("--paper", {"letter", "a4"}, "letter") == "a4" ? PaperSize::A4 : PaperSize::Letter;
    o.overlap = given.wholeNumber("--overlap", 0, kMaxOverlap, o.overlap);
    if (const std::string* value = given.value("--cells-per-inch")) {
        char* end = nullptr;
        const double v = std::strtod(value->c_str(), &end);
        if (value->empty() || *end != '\0' || !(v >= kMinCellsPerInch && v <= kMaxCellsPerInch))
            throw UsageError("--cells-per-inch takes a number from 4 to 25, not " + *value);
        o.cellsPerInch = v;
    }
    if (const std::string* value = given.value("--show"); value && !parseCellDisplay(*value, o.show))
        throw UsageError("--show takes symbols, colours or both, not " + *value);
}

} // namespace

int runPatternCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::vector<std::string>& libraryFolders) {
    (void)out;
    return answerCommand(err, kUsage, [&] {
        const CommandOptions given(args, {"IN", "OUT"},
                                   {{"--paper", true},
                                    {"--landscape", false},
                                    {"--overlap", true},
                                    {"--cells-per-inch", true},
                                    {"--show", true},
                                    {"--force", false}});
        const std::string& in = given.argument(0);
        const std::string& target = given.argument(1);
        if (lowerExtension(target) != ".pdf")
            throw UsageError("OUT must end in .pdf: " + target);
        // Wrong options are told before the file is read.
        PatternOptions checked;
        applyOptions(given, checked);
        checkOutputFile(target, given.has("--force"));
        Chart chart;
        try {
            chart = readChartFile(in);
        } catch (const std::exception& e) {
            throw CommandFailure(in + ": " + oneLine(e.what()));
        }
        PatternOptions options = defaultPatternOptions(chart);
        applyOptions(given, options);
        LibraryCatalogue libraries;
        libraries.setFolders(libraryFolders, "");
        try {
            exportPatternPdf(chart, options, &libraries, target);
        } catch (const std::exception& e) {
            const int number = errorNumber(e, 0);
            if (!outputProblem(target).empty() || number == err::DiskFull || number == err::PermissionDenied)
                throw CommandFailure(cannotWriteText(target, e));
            throw CommandFailure(target + ": " + oneLine(e.what()));
        }
        return kExitDone;
    });
}

} // namespace tess::ui
