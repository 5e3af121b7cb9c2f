// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImportImage.h"

#include <algorithm>
#include <cmath>

#include "app/MainController.h"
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

void importImageIntoChart(MainController& app, const ImportPlan& plan) {
    AppState& s = app.state();
    SheetWindow* sheet = app.sheets().activeSheet();
    if (!sheet)
        return;
    ChartEdit edit(s.door, "Import Image");
    applyImport(s.door, plan);
    // The legend box lists the wells marked for the legend: the picture's colours.
    sheet->configLegend(false);
    std::string errX;
    sheet->redraw(errX);
}

} // namespace tess
