// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImportImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/MainController.h"
#include "legend/DefaultLegend.h"
#include "sheet/SheetWindow.h"

namespace tess {

int densityIndex(int perInch) {
    return std::clamp(perInch, 3, 15) - 3;
}

int beadSizeIndex(int perInch) {
    const double want = 1.0 / std::clamp(perInch, 3, 15);
    const double sizes[] = {0.125, 0.187, 0.25};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(sizes[i] - want) < std::fabs(sizes[best] - want))
            best = i;
    return best;
}

bool newChartForImport(MainController& app, const NewChartChoice& choice) {
    AppState& s = app.state();
    // Closing stores the open chart's settings as the defaults: close first
    // (asking to save a changed chart), then put the new chart's in place.
    if (s.projectOpen() && app.session().mnuFileClose_Click() != CloseResult::Closed)
        return false;
    s.gridType = gridKindCode(choice.kind);
    const std::string density = std::to_string(densityIndex(choice.perInch));
    switch (choice.kind) {
    case GridKind::Squares:
        s.defaultSquares = density;
        break;
    case GridKind::Knitting:
        s.defaultStitches = density;
        s.defaultRows = density;
        break;
    case GridKind::Brick:
        s.defaultPitch = std::to_string(beadSizeIndex(choice.perInch));
        s.brickOrientation.assign(1, choice.verticalBricks ? 'v' : 'h');
        break;
    }
    app.session().mnuFileNew_Click();
    return s.projectOpen() && app.sheets().activeSheet() != nullptr;
}

namespace {

bool painted(const GridCell& cell) {
    return (!cell.color.empty() && cell.color != "skip") || !cell.symbol.empty();
}

// Painted cells a rectangle (twips) covers. Each row's cells stand left
// to right, so only the few rows and columns under the box are looked at.
class CoverCount {
  public:
    explicit CoverCount(const CellGrid& cells) : cells_(cells) {
        for (int r = 1; r <= cells.rows(); ++r) {
            double top = 1e300, bottom = -1e300;
            for (int c = 1; c <= cells.cols(); ++c) {
                top = std::min<double>(top, cells(r, c).top);
                bottom = std::max<double>(bottom, cells(r, c).bottom);
            }
            rowTop_.push_back(top);
            rowBottom_.push_back(bottom);
        }
    }
    int covered(const TwipRect& box) const {
        const double right = box.left + box.width, bottom = box.top + box.height;
        int n = 0;
        for (int r = 1; r <= cells_.rows(); ++r) {
            if (rowTop_[static_cast<size_t>(r - 1)] >= bottom ||
                rowBottom_[static_cast<size_t>(r - 1)] <= box.top)
                continue;
            // The first cell whose right edge passes the box's left edge.
            int lo = 1, hi = cells_.cols() + 1;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (cells_(r, mid).right <= box.left)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            for (int c = lo; c <= cells_.cols() && cells_(r, c).left < right; ++c) {
                const GridCell& cell = cells_(r, c);
                if (cell.top < bottom && cell.bottom > box.top && painted(cell))
                    ++n;
            }
        }
        return n;
    }

  private:
    const CellGrid& cells_;
    std::vector<double> rowTop_, rowBottom_;
};

// Moves the legend box to where it covers no painted cell, nearest its
// place for a new chart; when every place covers some, to where it covers
// fewest. The box stays within the limits the mouse keeps it in.
int placeLegendClear(SheetWindow& sheet, const CellGrid& cells) {
    const ChartSettings& cs = sheet.state().chart.settings;
    const double vs = cs.viewScale;
    TwipRect& box = sheet.legend.rect;
    const double top0 = sheet.headerBottom() + 50, top1 = sheet.height() - cs.marginBottom * vs - box.height;
    const double left0 = cs.marginLeft * vs, left1 = sheet.width() - cs.marginRight * vs - box.width;
    const CoverCount count(cells);
    const int here = count.covered(box);
    if (here == 0 || top1 < top0 || left1 < left0)
        return here;
    const TwipRect home = box;
    // Half a small cell: fine enough to find a gap between the picture and the margins.
    const double step = 60 * vs;
    TwipRect best = box;
    int bestCount = here;
    double bestDistance = 0;
    for (double top = top0; top <= top1 + 1e-6; top += step)
        for (double left = left0; left <= left1 + 1e-6; left += step) {
            const TwipRect at{left, top, box.width, box.height};
            const double distance = std::hypot(left - home.left, top - home.top);
            if (bestCount == 0 && distance >= bestDistance)
                continue;
            const int n = count.covered(at);
            if (n < bestCount || (n == bestCount && distance < bestDistance)) {
                best = at;
                bestCount = n;
                bestDistance = distance;
            }
        }
    box = best;
    return bestCount;
}

// Library colours named by their codes where the full name does not fit
// the legend box's text column.
void fitLibraryNames(SheetWindow& sheet, ChartDoor& door) {
    DrawSurface& surface = sheet.surface();
    const std::string fontBefore = surface.fontName();
    const double sizeBefore = surface.fontSize();
    const double vs = sheet.state().chart.settings.viewScale;
    bool renamed = false;
    size_t entry = 0;
    std::vector<LegendItem>& wells = door.paletteColors();
    for (LegendItem& well : wells) {
        if (!well.inLegend)
            continue;
        const size_t text = entry++;
        if (well.library.empty() || text >= sheet.legend.lblText.size())
            continue;
        surface.setFont("Arial", 8 * vs);
        if (surface.textWidth(well.description) <= sheet.legend.lblText[text].rect.width)
            continue;
        well.description = libraryColourShortName(well.library, well.code);
        renamed = true;
    }
    surface.setFont(fontBefore, sizeBefore);
    if (renamed)
        sheet.configLegend(false);
}

} // namespace

ImportOutcome importImageIntoChart(MainController& app, const ImportPlan& plan) {
    ImportOutcome outcome;
    AppState& s = app.state();
    SheetWindow* sheet = app.sheets().activeSheet();
    if (!sheet)
        return outcome;
    ChartEdit edit(s.door, "Import Image");
    applyImport(s.door, plan);
    // The legend box lists the wells marked for the legend: the picture's colours.
    sheet->configLegend(false);
    fitLibraryNames(*sheet, s.door);
    outcome.hiddenCells = placeLegendClear(*sheet, s.chart.cells);
    s.door.legendBox() = sheet->legendBoxRect();
    std::string errX;
    sheet->redraw(errX);
    return outcome;
}

std::string legendCoversText(int hiddenCells) {
    return "The picture fills the sheet, so the legend box covers " + std::to_string(hiddenCells) +
           (hiddenCells == 1 ? " painted cell" : " painted cells") +
           ". Drag it aside, or hide it with Options > Hide Legend.";
}

Chart importedDocument(const DocumentShape& shape, const Fabric& fabric, const ImportPlan& plan,
                       const std::string& name) {
    Chart chart;
    chart.format = ChartFormat::Document;
    chart.projectInfo.projectName = name;
    chart.settings.gridKind = shape.kind;
    if (shape.kind == GridKind::Brick) {
        chart.settings.brickSizeIndex = 0;
        chart.settings.brickOrientationIndex = shape.verticalBricks ? 1 : 0;
    }
    DocumentSetup& d = chart.document;
    d.rows = plan.rows;
    d.cols = plan.cols;
    d.fabric = fabric;
    d.stitchesPerInch = shape.stitchesPerInch;
    d.rowsPerInch = shape.rowsPerInch;
    chart.paletteColors = plan.palette;
    chart.paletteSymbols = defaultSymbols();
    chart.lines.resize(1);
    chart.notes.resize(1);
    const CellGrid layout = documentSamplingGrid(shape, plan.rows);
    chart.cells.allocate(plan.rows, plan.cols);
    for (int r = 1; r <= plan.rows; ++r)
        for (int c = 1; c <= plan.cols; ++c) {
            const std::string& colour =
                plan.cellColors[static_cast<size_t>(r - 1) * static_cast<size_t>(plan.cols) +
                                static_cast<size_t>(c - 1)];
            const bool missing = layout.allocated() && layout(r, c).color == "skip";
            chart.cells(r, c).color = missing ? std::string("skip") : colour;
        }
    return chart;
}

const std::vector<int>& aidaCounts() {
    static const std::vector<int> counts = {6, 8, 11, 14, 16, 18, 22};
    return counts;
}

const std::vector<int>& evenweaveCounts() {
    static const std::vector<int> counts = {25, 28, 32, 36, 40};
    return counts;
}

std::string fabricProblem(const Fabric& fabric) {
    auto listed = [](const std::vector<int>& counts) {
        std::string out;
        for (size_t i = 0; i < counts.size(); ++i)
            out += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(counts[i]);
        return out;
    };
    if (fabric.kind == "Aida") {
        if (std::find(aidaCounts().begin(), aidaCounts().end(), fabric.count) == aidaCounts().end())
            return "Aida comes in " + listed(aidaCounts()) + " count";
        if (fabric.over != 1)
            return "a stitch on Aida covers one block";
        return "";
    }
    if (fabric.kind == "Evenweave") {
        if (std::find(evenweaveCounts().begin(), evenweaveCounts().end(), fabric.count) ==
            evenweaveCounts().end())
            return "evenweave comes in " + listed(evenweaveCounts()) + " count";
        if (fabric.over != 1 && fabric.over != 2)
            return "a stitch on evenweave covers one thread or two";
        return "";
    }
    return "the fabric is Aida or evenweave";
}

std::string finishedSizeText(const DocumentShape& shape, const Fabric& fabric, int rows) {
    double width = 0, height = 0; // inches
    switch (shape.kind) {
    case GridKind::Squares:
        width = shape.columns / fabric.stitchesPerInch();
        height = rows / fabric.stitchesPerInch();
        break;
    case GridKind::Knitting:
        width = shape.columns / shape.stitchesPerInch;
        height = rows / shape.rowsPerInch;
        break;
    case GridKind::Brick: {
        constexpr double kAcross = 1.6 / 25.4, kAlong = 1.3 / 25.4;
        const double shift = (shape.verticalBricks ? shape.columns : rows) > 1 ? 0.5 : 0.0;
        width = shape.verticalBricks ? shape.columns * kAlong : (shape.columns + shift) * kAcross;
        height = shape.verticalBricks ? (rows + shift) * kAcross : rows * kAlong;
        break;
    }
    }
    char text[96];
    std::snprintf(text, sizeof text, "%.1f x %.1f in (%.1f x %.1f cm)", width, height, width * 2.54,
                  height * 2.54);
    return text;
}

} // namespace tess
