// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ImportCommand.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>

#include "app/ImportImage.h"
#include "colour/ColourLibrary.h"
#include "colour/LibraryCatalogue.h"
#include "model/TextUtil.h"
#include "sheet/SheetWindow.h"
#include "ui/app/HeadlessChart.h"
#include "ui/platform/PictureReader.h"

namespace tess::ui {
namespace {

struct Failure {
    std::string reason;
};

int wholeNumber(const std::string& option, const std::string& value, int lo, int hi) {
    const auto n = parseInteger(value);
    if (!n || *n < lo || *n > hi)
        throw Failure{option + " takes a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ", not " + value};
    return static_cast<int>(*n);
}

// The colours of the library --library names: a CSV file, or a library by
// name among the shipped ones.
std::vector<PaletteCandidate> libraryCandidates(const std::string& value,
                                                const std::vector<std::string>& libraryFolders) {
    std::string ext = std::filesystem::path(value).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    ColourLibrary library;
    if (ext == ".csv") {
        const std::string why = readLibraryFile(value, library);
        if (!why.empty())
            throw Failure{"--library: " + why};
    } else {
        LibraryCatalogue catalogue;
        catalogue.setFolders(libraryFolders, "");
        const LoadedLibrary* found = catalogue.find(value);
        if (!found)
            throw Failure{"--library: no library named " + value};
        library = found->library;
    }
    if (library.colours.empty())
        throw Failure{"--library: " + value + " holds no colours"};
    return paletteCandidates(library);
}

} // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    const char* usage =
        "usage: tessarine-file import IMAGE OUT.kgd [--grid s|k|b] [--density N] [--columns N] "
        "[--colours K] [--dither] [--library NAME|FILE.csv] [--background none|auto|#RRGGBB]";
    try {
        if (args.size() < 3 || args[0] != "import")
            throw Failure{usage};
        const std::string image = args[1], target = args[2];
        std::string ext = std::filesystem::path(target).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".kgd")
            throw Failure{"the output must end in .kgd: " + target};

        NewChartChoice chart;
        int density = 0, columns = 0;
        ImportOptions options;
        for (size_t i = 3; i < args.size(); ++i) {
            const std::string& option = args[i];
            if (option == "--dither") {
                options.dither = true;
                continue;
            }
            if (i + 1 >= args.size())
                throw Failure{"the option " + option + " needs a value"};
            const std::string& value = args[++i];
            if (option == "--grid") {
                if (value != "s" && value != "k" && value != "b")
                    throw Failure{"--grid takes s, k or b, not " + value};
                chart.kind = gridKindFromCode(value);
            } else if (option == "--density") {
                density = wholeNumber(option, value, 3, 15);
            } else if (option == "--columns") {
                columns = wholeNumber(option, value, 1, 1000);
            } else if (option == "--colours" || option == "--colors") {
                options.colours = wholeNumber(option, value, kImportMinColours, kImportMaxColours);
            } else if (option == "--background") {
                if (value == "none") {
                    options.background = ImportBackground::None;
                } else if (value == "auto") {
                    options.background = ImportBackground::Border;
                } else if (const auto colour = parseHexColour(value); colour && value[0] == '#') {
                    options.background = ImportBackground::Colour;
                    options.backgroundColour = *colour;
                } else {
                    throw Failure{"--background takes none, auto or #RRGGBB, not " + value};
                }
            } else if (option == "--library") {
                options.library = libraryCandidates(value, libraryFolders);
            } else {
                throw Failure{"unknown option " + option};
            }
        }
        // Dense enough for a picture to read, as stitched: 10 cells per inch, beads of .125 inch.
        chart.perInch = density > 0 ? density : chart.kind == GridKind::Brick ? 8 : 10;

        const PictureRead picture = readPicture(QString::fromStdString(image));
        if (!picture.ok())
            throw Failure{"Can't read this image: " + picture.reason};

        const std::string folder = std::filesystem::absolute(target).parent_path().string();
        HeadlessChart headless(folder);
        if (!newChartForImport(headless.app(), chart))
            throw Failure{headless.firstMessage().empty() ? "cannot lay the chart out"
                                                          : headless.firstMessage()};
        AppState& s = headless.state();
        s.chart.projectInfo.projectName =
            QFileInfo(QString::fromStdString(image)).completeBaseName().toStdString();
        const ImportSamples samples = sampleChart(s.chart.cells, picture.view(), columns);
        const ImportPlan plan = planImport(samples, options);
        importImageIntoChart(headless.app(), plan);
        if (!headless.app().files().saveProject(target))
            throw Failure{target + ": " +
                          (headless.firstMessage().empty() ? "cannot be written" : headless.firstMessage())};
        out << target << ": " << samples.usedCols << " x " << samples.usedRows << " cells, "
            << plan.palette.size() << " colours\n";
    } catch (const Failure& f) {
        err << "tessarine-file: " << f.reason << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "tessarine-file: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess::ui
