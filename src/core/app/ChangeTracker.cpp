// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ChangeTracker.h"

#include "sheet/SheetWindow.h"

namespace tess {

void save_mirror(AppState& s, const SheetWindow& sheet) {
    ProjectSnapshot& snap = s.snapshot;
    snap.notes = sheet.gatherNotes();
    snap.setup = s.chartSetup;
    snap.info = s.chart.projectInfo;
    snap.cells = s.chart.cells;
    snap.lines = s.chart.lines;
    snap.paletteColors = s.chart.paletteColors;
    snap.paletteSymbols = s.chart.paletteSymbols;
    snap.legendBox = sheet.legendBoxRect();
    snap.gridColor = s.chart.settings.gridColor;
    snap.document = s.chart.document;
    snap.unsaved = false;
}

namespace {

bool linesDiffer(const std::vector<ChartLine>& a, const std::vector<ChartLine>& b) {
    if (a.size() != b.size())
        return true;
    for (size_t i = 1; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return true;
    return false;
}

bool cellsDiffer(const CellGrid& a, const CellGrid& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols())
        return true;
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j) {
            const GridCell& x = a(i, j);
            const GridCell& y = b(i, j);
            if (x.color != y.color || x.symbol != y.symbol || x.layoutScale != y.layoutScale ||
                x.left != y.left || x.right != y.right || x.top != y.top || x.bottom != y.bottom)
                return true;
        }
    return false;
}

} // namespace

bool has_change(AppState& s, const SheetWindow& sheet) {
    const ProjectSnapshot& snap = s.snapshot;
    if (snap.unsaved)
        return true;

    const std::vector<ChartNote> notes = sheet.gatherNotes();
    if (notes.size() != snap.notes.size())
        return true;
    for (size_t i = 1; i < notes.size(); ++i)
        if (notes[i].text != snap.notes[i].text || notes[i].left != snap.notes[i].left ||
            notes[i].top != snap.notes[i].top)
            return true;

    if (s.chart.settings.gridColor != snap.gridColor)
        return true;
    if (linesDiffer(s.chart.lines, snap.lines))
        return true;

    if (s.chart.paletteColors.size() != snap.paletteColors.size())
        return true;
    for (size_t i = 0; i < s.chart.paletteColors.size(); ++i) {
        const LegendItem& a = s.chart.paletteColors[i];
        const LegendItem& b = snap.paletteColors[i];
        if (a.description != b.description || a.color != b.color || a.inLegend != b.inLegend)
            return true;
        if (a.library != b.library || a.code != b.code || a.patternSymbol != b.patternSymbol)
            return true;
    }
    if (s.chart.paletteSymbols.size() != snap.paletteSymbols.size())
        return true;
    for (size_t i = 0; i < s.chart.paletteSymbols.size(); ++i) {
        const SymbolItem& a = s.chart.paletteSymbols[i];
        const SymbolItem& b = snap.paletteSymbols[i];
        if (a.description != b.description || a.inLegend != b.inLegend)
            return true;
    }

    if (!(sheet.legendBoxRect() == snap.legendBox))
        return true;

    const ChartSetup& a = s.chartSetup;
    const ChartSetup& b = snap.setup;
    if (a.orientationIndex != b.orientationIndex || a.cellSize != b.cellSize ||
        a.squaresIndex != b.squaresIndex || a.stitchesIndex != b.stitchesIndex ||
        a.rowsIndex != b.rowsIndex || a.scaleIndex != b.scaleIndex || a.lineWidthIndex != b.lineWidthIndex)
        return true;

    if (cellsDiffer(s.chart.cells, snap.cells))
        return true;
    if (s.chart.isDocument() && !(s.chart.document == snap.document))
        return true;

    const ProjectInfo& p = s.chart.projectInfo;
    const ProjectInfo& q = snap.info;
    return p.created != q.created || p.description != q.description || p.designer != q.designer ||
           p.projectName != q.projectName;
}

} // namespace tess
