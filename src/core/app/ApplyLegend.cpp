// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplyLegend.h"

#include "app/MainController.h"
#include "sheet/SheetWindow.h"

namespace tess {

void applyCustomizedLegend(MainController& app, const std::vector<LegendItem>& colors,
                           const std::vector<SymbolItem>& symbols, const CellRecolour& recolour) {
    AppState& s = app.state();
    ChartEdit edit(s.door, "Customize Palette");
    s.door.paletteColors() = colors;
    s.door.paletteSymbols() = symbols;
    recolourCells(s.door, recolour);
    // The main window's wells and symbol tooltips mirror the two lists.
    SheetWindow* sheet = app.sheets().activeSheet();
    if (!sheet)
        return;
    const double vs = s.chart.settings.viewScale;
    sheet->legend.rect.height = 3945 * vs;
    sheet->legend.rect.width = (sheet->name() == "frmGridBrick" ? 1200 : 2000) * vs;
    sheet->configLegend(false);
    if (!recolour.empty()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

} // namespace tess
