// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ChartConversion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "brick/BrickSheet.h"
#include "chart/StitchNames.h"
#include "chart/SymbolTable.h"
#include "model/QuietPrompter.h"
#include "model/TextUtil.h"
#include "render/ChangeSurface.h"
#include "render/PageLayout.h"
#include "sheet/GridSheet.h"

namespace tess {
namespace {

// A density per inch the sheet's lists offer (3 to 15, whole), or 0.
// The fabric a sheet's density stands for. Below any fabric's count (3 to 5
// squares to the inch) it is Aida of twice the count stitched over two
// blocks, so the density comes back the same.
Fabric sheetFabric(int perInch, int strands) {
    return perInch >= kMinFabricCount ? Fabric{"Aida", perInch, 1, strands}
                                      : Fabric{"Aida", 2 * perInch, 2, strands};
}

int sheetDensity(double perInch) {
    const double n = std::round(perInch);
    return std::abs(perInch - n) < 1e-9 && n >= 3 && n <= 15 ? static_cast<int>(n) : 0;
}

std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// The sheet a chart with these settings lays out, its cells empty.
CellGrid sheetLayout(const ChartSettings& settings) {
    EditorState s;
    s.chart.settings = settings;
    ChangeSurface surface(15, settings.usesSquareSheet() ? "frmGrid" : "frmGridBrick", kSheetBackColor);
    QuietPrompter prompter;
    std::unique_ptr<SheetWindow> sheet;
    if (settings.usesSquareSheet())
        sheet = std::make_unique<GridSheet>(s, surface, prompter);
    else
        sheet = std::make_unique<BrickSheet>(s, surface, prompter);
    sheet->load();
    sheet->size_form();
    std::string errX;
    sheet->draw_grid(errX);
    if (errX == "err")
        return CellGrid();
    return std::move(s.chart.cells);
}

std::string plural(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

ProjectFileData projectFileFromChart(const Chart& c) {
    ProjectFileData d;
    d.info = c.projectInfo;
    d.paletteColors = c.paletteColors;
    d.paletteSymbols = c.paletteSymbols;
    d.legendShown = c.settings.legendShown ? 1 : 0;
    d.legendBox = c.legendBox;
    const ChartSettings& s = c.settings;
    ChartSetup& cs = d.setup;
    cs.scaleIndex = s.viewScale == 0.75 ? 1 : 0;
    cs.orientationIndex = s.sheetOrientation == 1 ? 1 : 0;
    cs.cellSize = s.brickSizeIndex == 0 ? "125" : s.brickSizeIndex == 1 ? "187" : "250";
    cs.squaresIndex = std::to_string(s.squaresIndex);
    cs.stitchesIndex = std::to_string(s.stitchesIndex);
    cs.rowsIndex = std::to_string(s.rowsIndex);
    cs.lineWidthIndex = static_cast<int16_t>(std::lround(s.lineWidthPixels) - 1);
    cs.gridType = gridKindCode(s.gridKind);
    cs.brickOrientation = s.brickOrientationIndex == 1 ? "v" : "h";
    cs.marginTop = s.marginTop;
    cs.marginBottom = s.marginBottom;
    cs.marginLeftRight = s.marginRight;
    d.cells = c.cells;
    d.lines = c.lines;
    d.notes = c.notes;
    if (d.lines.empty())
        d.lines.assign(1, ChartLine{});
    if (d.notes.empty())
        d.notes.assign(1, ChartNote{});
    return d;
}

Chart sheetToDocument(const Chart& sheet) {
    Chart doc = sheet;
    doc.format = ChartFormat::Document;
    DocumentSetup& d = doc.document;
    d.rows = std::max(0, sheet.cells.rows());
    d.cols = std::max(0, sheet.cells.cols());
    const ChartSettings& s = sheet.settings;
    // The sheet's density is the fabric's count and the knitting gauge.
    if (s.squaresIndex >= 0)
        d.fabric = sheetFabric(s.squaresIndex + 3, d.fabric.strands);
    if (s.stitchesIndex >= 0)
        d.stitchesPerInch = s.stitchesIndex + 3;
    if (s.rowsIndex >= 0)
        d.rowsPerInch = s.rowsIndex + 3;
    d.page.landscape = s.sheetOrientation == 1;
    d.page.marginTop = s.marginTop / 1440.0;
    d.page.marginBottom = s.marginBottom / 1440.0;
    d.page.marginLeft = s.marginLeft / 1440.0;
    d.page.marginRight = s.marginRight / 1440.0;
    // Notes stand where they stood beside the cells: measured from the
    // grid's corner, at the sheet's scale. The sums are exact, so the way
    // back gives the same positions.
    if (d.rows >= 1 && d.cols >= 1) {
        const double left = sheet.cells(1, 1).left, top = sheet.cells(1, 1).top;
        for (size_t k = 1; k < doc.notes.size(); ++k) {
            doc.notes[k].left = static_cast<float>(doc.notes[k].left - left);
            doc.notes[k].top = static_cast<float>(doc.notes[k].top - top);
        }
    }
    // Where the cells stand is the view's to decide.
    for (int i = 0; i <= doc.cells.rows(); ++i)
        for (int j = 0; j <= doc.cells.cols(); ++j) {
            GridCell& g = doc.cells(i, j);
            g.left = g.right = g.top = g.bottom = g.layoutScale = 0;
        }
    return doc;
}

std::string documentToSheet(const Chart& doc, Chart& out) {
    std::vector<std::string> problems;
    const DocumentSetup& d = doc.document;
    ChartSettings settings = doc.settings;
    const GridKind kind = settings.gridKind;

    if (doc.paletteColors.size() > size_t{kPaletteColorCount})
        problems.push_back("It has " + plural(long(doc.paletteColors.size()), "color", "colors") +
                           "; a .kgd file holds " + std::to_string(kPaletteColorCount) + ".");

    // Symbols: the palette's and the cells' must be among the 25 a .kgd knows.
    std::set<std::string> known;
    for (const PaletteSymbol& p : kPaletteSymbols)
        known.insert(std::string(p.key));
    std::set<std::string> legendKeys;
    for (const PaletteSymbol& p : kPaletteSymbols)
        legendKeys.insert(std::string(p.legendKey));
    std::set<std::string> unknown;
    for (const SymbolItem& item : doc.paletteSymbols)
        if (!legendKeys.count(item.symbolKey))
            unknown.insert(item.description.empty() ? item.symbolKey : item.description);
    std::set<uint32_t> seen;
    for (int i = 1; i <= doc.cells.rows(); ++i)
        for (int j = 1; j <= doc.cells.cols(); ++j) {
            const CellText& t = doc.cells(i, j).symbol;
            if (t.empty() || !seen.insert(t.id()).second)
                continue;
            const std::string bare = bareSymbolKey(t.str());
            if (!known.count(bare))
                unknown.insert(bare);
        }
    if (doc.paletteSymbols.size() > size_t{kPaletteSymbolCount} || !unknown.empty()) {
        std::string names;
        for (const std::string& n : unknown)
            names += (names.empty() ? "" : ", ") + n;
        problems.push_back("It uses symbols a .kgd file does not have" + (names.empty() ? "" : ": " + names) +
                           "; a .kgd file holds the " + std::to_string(kPaletteSymbolCount) +
                           " symbols of the tool panel.");
    }

    // The density: the sheet's lists offer 3 to 15 per inch, whole numbers.
    const size_t beforeDensity = problems.size();
    if (kind == GridKind::Squares) {
        const int n = sheetDensity(d.fabric.stitchesPerInch());
        if (n == 0)
            problems.push_back("It is stitched at " + number(d.fabric.stitchesPerInch()) +
                               " stitches per inch; a sheet has 3 to 15 squares per inch.");
        else
            settings.squaresIndex = n - 3;
    } else if (kind == GridKind::Knitting) {
        const int st = sheetDensity(d.stitchesPerInch), rw = sheetDensity(d.rowsPerInch);
        if (st == 0 || rw == 0)
            problems.push_back("Its gauge is " + number(d.stitchesPerInch) + " stitches and " +
                               number(d.rowsPerInch) +
                               " rows per inch; a sheet has 3 to 15 of each per inch, in whole numbers.");
        else {
            settings.stitchesIndex = st - 3;
            settings.rowsIndex = rw - 3;
        }
    } else {
        if (settings.brickSizeIndex < 0 || settings.brickSizeIndex > 2)
            settings.brickSizeIndex = 1;
        if (settings.brickOrientationIndex < 0 || settings.brickOrientationIndex > 1)
            settings.brickOrientationIndex = 0;
    }
    if (settings.squaresIndex < 0)
        settings.squaresIndex = 7;
    if (settings.stitchesIndex < 0)
        settings.stitchesIndex = 2;
    if (settings.rowsIndex < 0)
        settings.rowsIndex = 4;
    if (settings.brickSizeIndex < 0)
        settings.brickSizeIndex = 1;
    if (settings.brickOrientationIndex < 0)
        settings.brickOrientationIndex = 0;

    CellGrid cells;
    // Without a density there is no sheet to measure the size against.
    if (problems.size() == beforeDensity) {
        cells = sheetLayout(settings);
        const int rows = std::max(0, cells.rows()), cols = std::max(0, cells.cols());
        const char* across = kind == GridKind::Brick      ? "beads"
                             : kind == GridKind::Knitting ? "stitches"
                                                          : "columns";
        const std::string density =
            kind == GridKind::Squares    ? std::to_string(settings.squaresIndex + 3) + " squares per inch"
            : kind == GridKind::Knitting ? std::to_string(settings.stitchesIndex + 3) + " stitches and " +
                                               std::to_string(settings.rowsIndex + 3) + " rows per inch"
                                         : std::string("its bead size");
        if (d.rows > rows || d.cols > cols)
            problems.push_back("It is " + std::to_string(d.cols) + " " + across + " wide and " +
                               std::to_string(d.rows) + " rows high; one " +
                               (settings.sheetOrientation == 1 ? "landscape" : "portrait") + " sheet at " +
                               density + " and its margins holds " + std::to_string(cols) + " " + across +
                               " and " + std::to_string(rows) + " rows.");
        else if (kind == GridKind::Brick) {
            // A shifted row of the sheet is one bead short: the first bead
            // without a place is named.
            bool found = false;
            for (int i = 1; i <= d.rows && !found; ++i)
                for (int j = 1; j <= d.cols && !found; ++j) {
                    const GridCell& g = doc.cells(i, j);
                    found = cells(i, j).color == "skip" && !g.color.empty() && g.color != "skip";
                    if (found)
                        problems.push_back("Row " + std::to_string(i) + " has a bead where the sheet's row " +
                                           "is one bead short.");
                }
        }
    }
    if (!problems.empty()) {
        std::string text = "This chart does not fit in a .kgd file.";
        for (const std::string& p : problems)
            text += "\n" + p;
        return text;
    }

    Chart c;
    c.format = ChartFormat::Sheet;
    c.projectInfo = doc.projectInfo;
    c.settings = settings;
    c.legendBox = doc.legendBox;
    c.lines = doc.lines.empty() ? std::vector<ChartLine>(1) : doc.lines;
    // The colours: the first 19, any slot left over white and unused.
    c.paletteColors = doc.paletteColors;
    for (LegendItem& e : c.paletteColors)
        e.library.clear(), e.code.clear(), e.patternSymbol.clear();
    while (c.paletteColors.size() < size_t{kPaletteColorCount})
        c.paletteColors.push_back(LegendItem{0, "", 16777215});
    // The symbols in the tool panel's slots, each keeping the document's words.
    for (const PaletteSymbol& p : kPaletteSymbols) {
        SymbolItem item{static_cast<int16_t>(p.span), 0, std::string(p.tooltip), std::string(p.legendKey)};
        for (const SymbolItem& s : doc.paletteSymbols)
            if (s.symbolKey == p.legendKey)
                item = s;
        c.paletteSymbols.push_back(item);
    }
    // The cells keep their row and column from the top-left.
    for (int i = 1; i <= d.rows; ++i)
        for (int j = 1; j <= d.cols; ++j) {
            const GridCell& from = doc.cells(i, j);
            GridCell& to = cells(i, j);
            if (to.color == "skip")
                continue;
            to.color = from.color == "skip" ? CellText() : from.color;
            to.symbol = kind == GridKind::Brick ? CellText() : from.symbol;
        }
    const double left = cells(1, 1).left, top = cells(1, 1).top;
    c.cells = std::move(cells);
    c.notes = doc.notes.empty() ? std::vector<ChartNote>(1) : doc.notes;
    for (size_t k = 1; k < c.notes.size(); ++k) {
        c.notes[k].left = static_cast<float>(c.notes[k].left + left);
        c.notes[k].top = static_cast<float>(c.notes[k].top + top);
    }
    // A document made in the program has no legend box yet: where a new
    // sheet puts it.
    if (c.legendBox == LegendBoxRect{}) {
        const double vs = settings.viewScale;
        c.legendBox = {static_cast<int32_t>(std::lround(settings.marginTop * vs + 600 * vs + 250)),
                       static_cast<int32_t>(std::lround(settings.marginLeft + 200)),
                       static_cast<int32_t>(std::lround(3945 * vs)),
                       static_cast<int32_t>(std::lround((kind == GridKind::Brick ? 1200 : 2000) * vs))};
    }
    out = std::move(c);
    return "";
}

std::vector<std::string> documentOnlyParts(const Chart& doc) {
    std::vector<std::string> parts;
    const DocumentSetup& d = doc.document;
    const DocumentSetup plain;
    bool codes = false, patternSymbols = false;
    for (const LegendItem& e : doc.paletteColors) {
        codes = codes || !e.library.empty() || !e.code.empty();
        patternSymbols = patternSymbols || !e.patternSymbol.empty();
    }
    if (codes)
        parts.push_back("the colors' libraries and codes");
    if (patternSymbols)
        parts.push_back("the colors' pattern symbols");
    if (!d.repeats.empty())
        parts.push_back("the repeat boxes");
    if (!d.stitches.empty())
        parts.push_back("the stitches of its own");
    const Fabric asSheet =
        sheetFabric(static_cast<int>(std::lround(d.fabric.stitchesPerInch())), plain.fabric.strands);
    if (doc.settings.gridKind == GridKind::Squares &&
        (d.fabric.kind != asSheet.kind || d.fabric.over != asSheet.over ||
         d.fabric.strands != asSheet.strands))
        parts.push_back("the fabric");
    if (d.inTheRound)
        parts.push_back("knitting in the round");
    if (d.boldEvery != plain.boldEvery)
        parts.push_back("the bold line spacing");
    if (d.page.paper != plain.page.paper)
        parts.push_back("the page setup");
    return parts;
}

} // namespace tess
