// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The densest chart open on the square sheet, as Open leaves it, with its
// lines, notes and a legend box holding every palette entry: the page the
// painter and print benchmarks and tests draw. Needs the Qt layer.
#include <string>

#include "ProjectFixtures.h"
#include "app/AppState.h"
#include "model/QuietPrompter.h"
#include "sheet/GridSheet.h"
#include "ui/platform/QImageSurface.h"

namespace tess::fixtures {

struct DensestOnSheet {
    AppState state;
    QImageSurface screen{817, 1057, 15.0, "frmGrid"};
    QuietPrompter prompter;
    GridSheet sheet{state, screen, prompter};

    DensestOnSheet() {
        ProjectFileData d = densestProject();
        state.chart.projectInfo = d.info;
        state.fileName = "densest.kgd";
        state.chart.paletteColors = d.paletteColors;
        state.chart.paletteSymbols = d.paletteSymbols;
        for (LegendItem& c : state.chart.paletteColors)
            c.inLegend = -1;
        for (SymbolItem& s : state.chart.paletteSymbols)
            s.inLegend = -1;
        state.chart.cells = d.cells;
        state.chart.lines = d.lines;
        state.chart.settings.squaresIndex = 12; // 15 squares/in
        sheet.load();
        sheet.size_form();
        sheet.write_header();
        std::string errX;
        sheet.draw_grid(errX, CellsOnLayout::Keep);
        sheet.legend.rect = {double(d.legendBox.left), double(d.legendBox.top), double(d.legendBox.width),
                             double(d.legendBox.height)};
        sheet.configLegend(false);
        for (size_t k = 1; k < d.notes.size(); ++k)
            sheet.addNoteLabel(sheet.notes.nextIndex(), d.notes[k].text, d.notes[k].left, d.notes[k].top);
    }
};

} // namespace tess::fixtures
