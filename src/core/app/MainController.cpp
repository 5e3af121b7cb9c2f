// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of the application's parts: builds them and ties the chart's door
// to the recovery copy, the undo history and the open sheet.
#include "app/MainController.h"

#include <utility>

namespace tess {

MainController::MainController(AppState& state, SettingsStore& settings, Prompter& prompter,
                               Platform& platform, SurfaceFactory& surfaces, PrinterInfo& printer)
    : s_(state), settings_(settings), prompter_(prompter), platform_(platform), surfaces_(surfaces),
      printer_(printer), sheets_(*this), recovery_(*this), undoRedo_(*this), tools_(*this), pen_(state),
      lists_(*this), menus_(*this), session_(*this), files_(*this), libraries_(*this), documents_(*this) {
    // Every edit reaches the door; a replaced chart is saved or fresh, not changed.
    doorListener_ = s_.door.listen([this](const ChartChange& change) {
        if (!(change.parts & kChartReplaced))
            recovery_.noteChartChanged();
        undoRedo_.history().record(change);
        undoRedo_.refreshUndoMenu();
    });
    // The notes and the legend box are moved and edited on the sheet.
    s_.door.setSheetSources(
        [this] {
            const SheetWindow* sheet = sheets_.activeSheet();
            return sheet ? sheet->gatherNotes() : s_.chart.notes;
        },
        [this] {
            const SheetWindow* sheet = sheets_.activeSheet();
            return sheet ? sheet->legendBoxRect() : s_.chart.legendBox;
        });
}

MainController::~MainController() {
    s_.door.unlisten(doorListener_);
    s_.door.setSheetSources(nullptr, nullptr);
}

std::string MainController::takeStatus() {
    return std::exchange(status_, std::string());
}

bool MainController::takeFocusRequest() {
    const bool r = focusRequest_;
    focusRequest_ = false;
    return r;
}

} // namespace tess
