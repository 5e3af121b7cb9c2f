// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ImportCommand.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/ImportImage.h"
#include "codec/DocumentFile.h"
#include "colour/ColourLibrary.h"
#include "colour/LibraryCatalogue.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "sheet/SheetWindow.h"
#include "ui/app/HeadlessChart.h"
#include "ui/platform/PictureReader.h"
#include "ui/platform/PosixDisk.h"

namespace tess::ui {
namespace {

const char* const kUsage =
    "usage: tessarine-file import IMAGE OUT.kgd|OUT.tessarine [--grid s|k|b] [--columns N] [--colors K]\n"
    "         [--dither N] [--tidy N] [--library NAME|FILE.csv] [--background none|auto|#RRGGBB]\n"
    "         [--density N] [--fabric aida|evenweave] [--count N] [--over 1|2] [--gauge S/R] [--force]\n";

// Squares per inch a chart made for a picture gets by default: dense
// enough for a picture to read, as stitched.
constexpr int kDefaultSheetDensity = 10;
// Stitches across a Tessarine document made from a picture by default.
constexpr int kDefaultDocumentColumns = 100;
// The bead sizes of a brick sheet as per-inch counts newChartForImport
// turns into them: "Grid .25", "Grid .18", "Grid .12", largest first.
constexpr int kBeadSizesLargestFirst[] = {3, 5, 8};

// The colours of the library --library names: a CSV file, or a library by
// name among the shipped ones.
std::vector<PaletteCandidate> libraryCandidates(const std::string& value,
                                                const std::vector<std::string>& libraryFolders) {
    ColourLibrary library;
    if (lowerExtension(value) == ".csv") {
        const std::string why = readLibraryFile(value, library);
        if (!why.empty())
            throw CommandFailure("--library: " + why);
    } else {
        LibraryCatalogue catalogue;
        catalogue.setFolders(libraryFolders, "");
        const LoadedLibrary* found = catalogue.find(value);
        if (!found) {
            std::vector<std::string> names;
            for (const LoadedLibrary* lib : catalogue.libraries())
                names.push_back(lib->library.name);
            throw UsageError("--library: no library named " + value +
                             (names.empty() ? "" : " (there are " + listOfWords(names) + ")"));
        }
        library = found->library;
    }
    if (library.colours.empty())
        throw CommandFailure("--library: " + value + " holds no colors");
    return paletteCandidates(library);
}

// "S/R": stitches and rows per inch, each from 1 to 40.
void readGauge(const std::string& text, double& stitches, double& rows) {
    const size_t slash = text.find('/');
    auto number = [](const std::string& t) -> std::optional<double> {
        if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
            std::count(t.begin(), t.end(), '.') > 1 || t == ".")
            return std::nullopt;
        return leadingNumber(t);
    };
    const auto s = slash == std::string::npos ? std::nullopt : number(text.substr(0, slash));
    const auto r = slash == std::string::npos ? std::nullopt : number(text.substr(slash + 1));
    if (!s || !r || *s < 1 || *s > 40 || *r < 1 || *r > 40)
        throw UsageError("--gauge takes stitches/rows per inch, each from 1 to 40 (5/7), not " + text);
    stitches = *s;
    rows = *r;
}

// What the command will print and the number of a failed save's error.
int processErrorNumberIn(const std::string& message) {
    const size_t line = message.find('\n');
    if (line == std::string::npos)
        return 0;
    return static_cast<int>(
        parseInteger(trimSpaces(message.substr(line + 1, message.find(' ', line + 1) - line - 1)))
            .value_or(0));
}

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

struct Request {
    std::string image, target;
    bool document = false;
    GridKind kind = GridKind::Squares;
    ImportOptions options;
};

// The options of a document that need no picture: kind, fabric, gauge.
void readDocumentOptions(const CommandOptions& o, GridKind kind, DocumentShape& shape, Fabric& fabric) {
    shape.kind = kind;
    if (o.has("--density"))
        throw UsageError(
            "--density is for a .kgd sheet; a .tessarine chart takes --fabric, --count and --over "
            "(squares) or --gauge (knitting)");
    if (kind == GridKind::Squares) {
        fabric.kind = o.oneOf("--fabric", {"aida", "evenweave"}, "aida") == "aida" ? "Aida" : "Evenweave";
        fabric.count =
            o.wholeNumber("--count", kMinFabricCount, kMaxFabricCount, fabric.kind == "Aida" ? 14 : 28);
        fabric.over = o.wholeNumber("--over", 1, 2, fabric.kind == "Aida" ? 1 : 2);
        if (const std::string why = fabricProblem(fabric); !why.empty())
            throw UsageError(std::to_string(fabric.count) + "-count " + fabric.kind + " over " +
                             std::to_string(fabric.over) + ": " + why);
    } else {
        for (const char* option : {"--fabric", "--count", "--over"})
            if (o.has(option))
                throw UsageError(std::string(option) + " is for a squares chart (--grid s)");
    }
    if (kind == GridKind::Knitting) {
        if (const std::string* gauge = o.value("--gauge"))
            readGauge(*gauge, shape.stitchesPerInch, shape.rowsPerInch);
    } else if (o.has("--gauge")) {
        throw UsageError("--gauge is for a knitting chart (--grid k)");
    }
    shape.columns = o.wholeNumber("--columns", 1, kMaxDocumentSide, kDefaultDocumentColumns);
}

// The options of a sheet that need no picture; the density, 0 for brick.
int readSheetOptions(const CommandOptions& o, GridKind kind) {
    for (const char* option : {"--fabric", "--count", "--over", "--gauge"})
        if (o.has(option))
            throw UsageError(std::string(option) +
                             " is for a .tessarine chart; a .kgd sheet takes --density");
    o.wholeNumber("--columns", 1, kMaxDocumentSide, 0);
    if (kind == GridKind::Brick) {
        if (o.has("--density"))
            throw UsageError("--density is for squares and knitting; a brick chart is sized by --columns "
                             "(beads across)");
        return 0;
    }
    return o.wholeNumber("--density", 3, 15, kDefaultSheetDensity,
                         " per inch on a .kgd sheet (a .tessarine chart takes fabric counts from 6 to 40)");
}

// Reads the picture, or says why it cannot be read.
PictureRead readFor(const Request& q, QSize cells) {
    PictureRead read = readPicture(QString::fromStdString(q.image), cells);
    if (!read.ok())
        throw CommandFailure("Can't read this image: " + read.reason);
    return read;
}

int importIntoDocument(const Request& q, const CommandOptions& o, std::ostream& out) {
    DocumentShape shape;
    Fabric fabric;
    readDocumentOptions(o, q.kind, shape, fabric);
    // The picture spans the document's columns; its rows follow.
    PictureRead read = readFor(q, QSize(shape.columns, 0));
    const int w = read.image.width(), h = read.image.height();
    if (o.has("--columns")) {
        const int rows = documentRowsFor(shape, w, h);
        if (rows > kMaxDocumentSide)
            throw UsageError("--columns " + std::to_string(shape.columns) + " makes the picture " +
                             std::to_string(rows) + " rows high; a chart has at most " +
                             std::to_string(kMaxDocumentSide) + " rows (this picture fits " +
                             std::to_string(documentColumnsWithin(shape, w, h, kMaxDocumentSide)) +
                             " columns or fewer)");
    } else {
        shape.columns = documentColumnsWithin(shape, w, h, kMaxDocumentSide);
    }
    const int rows = documentRowsFor(shape, w, h);
    const CellGrid grid = documentSamplingGrid(shape, rows);
    const ImportSamples samples = sampleChart(grid, read.view(), 0, true);
    // Why no cells would come is worked out while the picture is here, so a
    // large photo is let go before the plan is made.
    const std::string whyNone = noCellsReason(read.view(), samples, ImportPlan{});
    read = PictureRead{};
    const ImportPlan plan = planImport(samples, q.options);
    if (plan.palette.empty())
        throw CommandFailure(q.image + ": the picture gives no cells: " + whyNone);
    const Chart chart = importedDocument(
        shape, fabric, plan, QFileInfo(QString::fromStdString(q.image)).completeBaseName().toStdString());
    PosixDisk disk;
    try {
        writeDocumentFile(disk, q.target, chart);
    } catch (const std::exception& e) {
        throw CommandFailure(cannotWriteText(q.target, e));
    }
    out << q.target << ": " << plan.cols << " x " << plan.rows << " cells, " << plan.palette.size()
        << " colors, " << percent(plan.confetti.share()) << " lone stitches; "
        << finishedSizeText(shape, fabric, rows);
    if (q.kind == GridKind::Squares)
        out << " on " << fabric.count << "-count " << fabric.kind
            << (fabric.over == 2 ? " over two threads" : "");
    out << '\n';
    return kExitDone;
}

int importIntoSheet(const Request& q, const CommandOptions& o, std::ostream& out) {
    const int density = readSheetOptions(o, q.kind);
    const std::string folder = std::filesystem::absolute(q.target).parent_path().string();
    // The densest grid the chart may take says how many pixels the picture needs.
    PictureRead read;
    {
        HeadlessChart densest(folder);
        const int perInch = q.kind == GridKind::Brick ? kBeadSizesLargestFirst[2] : density;
        if (!newChartForImport(densest.app(), {q.kind, perInch, false}))
            throw CommandFailure(densest.firstMessage().empty() ? "cannot lay the chart out"
                                                                : densest.firstMessage());
        const CellGrid& cells = densest.state().chart.cells;
        read = readFor(q, QSize(cells.cols(), cells.rows()));
    }
    const int w = read.image.width(), h = read.image.height();
    const std::string wider = " (a .tessarine chart takes up to " + std::to_string(kMaxDocumentSide) + ")";
    NewChartChoice chart;
    chart.kind = q.kind;
    std::unique_ptr<HeadlessChart> headless;
    auto lay = [&](int perInch) {
        chart.perInch = perInch;
        headless = std::make_unique<HeadlessChart>(folder);
        if (!newChartForImport(headless->app(), chart))
            throw CommandFailure(headless->firstMessage().empty() ? "cannot lay the chart out"
                                                                  : headless->firstMessage());
        return fittedColumns(headless->state().chart.cells, w, h);
    };
    int columns = 0;
    if (q.kind == GridKind::Brick) {
        // Sized by the beads across: the largest beads that hold them.
        if (o.has("--columns")) {
            const int wanted = o.wholeNumber("--columns", 1, kMaxDocumentSide, 0);
            int most = 0;
            for (int perInch : kBeadSizesLargestFirst) {
                most = lay(perInch);
                if (most >= wanted)
                    break;
            }
            columns = o.wholeNumber("--columns", 1, std::max(1, most), 0,
                                    " beads across for this picture on a .kgd sheet" + wider);
        } else {
            lay(kBeadSizesLargestFirst[2]);
        }
    } else {
        const int most = lay(density);
        if (o.has("--columns"))
            columns = o.wholeNumber("--columns", 1, std::max(1, most), 0,
                                    " for this picture on a .kgd sheet at " + std::to_string(density) +
                                        " per inch" + wider);
    }
    AppState& s = headless->state();
    s.chart.projectInfo.projectName =
        QFileInfo(QString::fromStdString(q.image)).completeBaseName().toStdString();
    const ImportSamples samples = sampleChart(s.chart.cells, read.view(), columns);
    const ImportPlan plan = planImport(samples, q.options);
    if (const std::string why = noCellsReason(read.view(), samples, plan); !why.empty())
        throw CommandFailure(q.image + ": the picture gives no cells: " + why);
    const ImportOutcome outcome = importImageIntoChart(headless->app(), plan);
    if (!headless->app().files().saveProject(q.target)) {
        const std::string message = headless->firstMessage();
        throw CommandFailure(cannotWriteText(q.target, ProcessError(processErrorNumberIn(message), message)));
    }
    out << q.target << ": " << samples.usedCols << " x " << samples.usedRows << " cells, "
        << plan.palette.size() << " colors, " << percent(plan.confetti.share()) << " lone stitches\n";
    if (outcome.hiddenCells > 0)
        out << legendCoversText(outcome.hiddenCells) << '\n';
    return kExitDone;
}

} // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders) {
    return answerCommand(err, kUsage, [&] {
        const CommandOptions o(args, {"IMAGE", "OUT"},
                               {{"--grid", true},
                                {"--columns", true},
                                {"--colors", true},
                                {"--colours", true},
                                {"--dither", true},
                                {"--tidy", true},
                                {"--library", true},
                                {"--background", true},
                                {"--density", true},
                                {"--fabric", true},
                                {"--count", true},
                                {"--over", true},
                                {"--gauge", true},
                                {"--force", false}});
        Request q;
        q.image = o.argument(0);
        q.target = o.argument(1);
        const std::string ext = lowerExtension(q.target);
        if (ext != ".kgd" && ext != ".tessarine")
            throw UsageError("OUT must end in .kgd or .tessarine: " + q.target);
        q.document = ext == ".tessarine";
        q.kind = gridKindFromCode(o.oneOf("--grid", {"s", "k", "b"}, "s"));

        ImportOptions& options = q.options;
        if (o.has("--colors") && o.has("--colours"))
            throw UsageError("--colors and --colours are the same option");
        const std::string colours = o.has("--colours") ? "--colours" : "--colors";
        options.colours = q.document ? o.wholeNumber(colours, kImportMinColours, kImportMaxDocumentColours, 8)
                                     : o.wholeNumber(colours, kImportMinColours, kImportMaxColours, 8,
                                                     " on a .kgd sheet (a .tessarine chart takes up to " +
                                                         std::to_string(kImportMaxDocumentColours) + ")");
        if (const std::string* library = o.value("--library"))
            options.library = libraryCandidates(*library, libraryFolders);
        options.dither =
            o.wholeNumber("--dither", 0, 100, options.library.empty() ? 0 : kDefaultLibraryDither);
        options.tidy = o.wholeNumber("--tidy", 0, kMaxTidy, kDefaultTidy);
        if (const std::string* background = o.value("--background")) {
            if (*background == "none") {
                options.background = ImportBackground::None;
            } else if (*background == "auto") {
                options.background = ImportBackground::Border;
            } else if (const auto colour = parseHexColour(*background); colour && (*background)[0] == '#') {
                options.background = ImportBackground::Colour;
                options.backgroundColour = *colour;
            } else {
                throw UsageError("--background takes none, auto or #RRGGBB, not " + *background);
            }
        }
        if (q.document) {
            DocumentShape shape;
            Fabric fabric;
            readDocumentOptions(o, q.kind, shape, fabric);
        } else {
            readSheetOptions(o, q.kind);
        }
        checkOutputFile(q.target, o.has("--force"));

        return q.document ? importIntoDocument(q, o, out) : importIntoSheet(q, o, out);
    });
}

} // namespace tess::ui
