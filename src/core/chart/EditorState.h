// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the sheets, the painters and the dialogs below the application need of
// the open project: the chart and its door, the pen and the tool, where the
// file lives, the copy and move confirmations and the margin check. The
// application's own state (app/AppState.h) builds on it with the stored
// defaults, the recent files, the save state and the main window's mirror.
#include <string>

#include "chart/Chart.h"
#include "chart/ChartDoor.h"
#include "chart/PatternSymbols.h"
#include "chart/ToolMode.h"
#include "model/Records.h"

namespace tess {

struct EditorState {
    // The open project's chart.
    Chart chart;
    // Every edit of the chart goes through here; its listeners hear of each one.
    ChartDoor door{chart};

    std::string fileName;
    std::string fileFolder;
    std::string documentsFolder;

    // Whether copying and moving a range ask first ("T" or "F").
    std::string confirmCopy = "T";
    std::string confirmMove = "T";

    ToolMode toolMode = ToolMode::None;
    // A fill or erase has been applied to the current selection.
    bool selectionUsed = false;

    MarginCheck marginCheck;

    // The pen, the tools' own state: "" for none, or a colour's decimal text
    // and a symbol key.
    std::string penColor;
    std::string penSymbol;

    // How the cells of a squares or brick chart show their colours on screen:
    // a display setting of the window, kept in no file.
    CellDisplay cellDisplay = CellDisplay::Colors;
    // Each colour's pattern symbol for the screen; the painters bring it up
    // to date with the palette before they repaint.
    mutable ColourSymbols colourSymbols;

    // A project is open exactly when fileName is not empty.
    bool projectOpen() const { return !fileName.empty(); }
    // Square and knitting charts use the square sheet, brick charts the brick sheet.
    bool usesSquareSheet() const { return chart.settings.usesSquareSheet(); }
};

} // namespace tess
