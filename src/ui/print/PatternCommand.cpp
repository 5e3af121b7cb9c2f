// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/PatternCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "codec/ChartFile.h"
#include "colour/LibraryCatalogue.h"
#include "model/TextUtil.h"
#include "ui/print/PatternExport.h"

namespace tess::ui {
namespace {

struct Failure {
    std::string reason;
};

const char* const kUsage = "usage: tessarine-file pattern IN OUT.pdf [--paper letter|a4] [--landscape] "
                           "[--overlap N] [--cells-per-inch N] [--show symbols|colours|both]";

bool endsInPdf(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".pdf";
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The options after IN and OUT, each at most once, over the chart's own.
void readOptions(const std::vector<std::string>& args, PatternOptions& o) {
    std::set<std::string> seen;
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (!seen.insert(option).second)
            throw Failure{"the option " + option + " is given twice"};
        if (option == "--landscape") {
            o.page.landscape = true;
            continue;
        }
        if (option != "--paper" && option != "--overlap" && option != "--cells-per-inch" &&
            option != "--show")
            throw Failure{"unknown option " + option};
        if (i + 1 >= args.size())
            throw Failure{"the option " + option + " needs a value"};
        const std::string& value = args[++i];
        if (option == "--paper") {
            if (value == "letter")
                o.page.paper = PaperSize::Letter;
            else if (value == "a4")
                o.page.paper = PaperSize::A4;
            else
                throw Failure{"--paper takes letter or a4, not " + value};
        } else if (option == "--overlap") {
            const auto n = parseInteger(value);
            if (!n || *n < 0 || *n > kMaxOverlap)
                throw Failure{"--overlap takes a whole number from 0 to " + std::to_string(kMaxOverlap) +
                              ", not " + value};
            o.overlap = int(*n);
        } else if (option == "--cells-per-inch") {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(v >= kMinCellsPerInch && v <= kMaxCellsPerInch))
                throw Failure{"--cells-per-inch takes a number from 4 to 25, not " + value};
            o.cellsPerInch = v;
        } else if (!parseCellDisplay(value, o.show)) {
            throw Failure{"--show takes symbols, colours or both, not " + value};
        }
    }
}

} // namespace

int runPatternCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::vector<std::string>& libraryFolders) {
    (void)out;
    std::string subject = args.size() > 1 ? args[1] : "pattern";
    try {
        if (args.size() < 3 || args[0] != "pattern")
            throw Failure{kUsage};
        const std::string in = args[1], target = args[2];
        if (!endsInPdf(target))
            throw Failure{"the output must end in .pdf: " + target};
        // Wrong options are told before the file is read.
        PatternOptions checked;
        readOptions(args, checked);
        const Chart chart = readChartFile(in);
        PatternOptions options = defaultPatternOptions(chart);
        readOptions(args, options);
        LibraryCatalogue libraries;
        libraries.setFolders(libraryFolders, "");
        subject = target;
        exportPatternPdf(chart, options, &libraries, target);
    } catch (const Failure& f) {
        err << "tessarine-file: " << f.reason << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "tessarine-file: " << subject << ": " << oneLine(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess::ui
