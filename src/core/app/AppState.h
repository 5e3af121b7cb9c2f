// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process-wide project state, kept in one plain struct that the application
// owns and hands around by reference (tests make fresh ones).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/EditorState.h"
#include "model/CellGrid.h"
#include "model/Records.h"
#include "model/Snapshot.h"

namespace tess {

// A drop-down list of the main window as the core sees it: selected index (-1
// for none) and the tag that holds the last accepted value.
struct ListState {
    int index = -1;
    std::string tag;
};

// A graphical check box of the tool panel.
struct ToolButton {
    bool checked = false;
    bool enabled = true;
};

// Which parts of the left tool panel show for the grid type, and where the
// movable ones stand (twips inside the panel).
struct PanelLayout {
    std::array<bool, 4> frameSymbolsVisible{true, false, false, false};
    bool frameMoreVisible = true;
    double frameSymbolsTop = 4900; // below the palette frame
    double frameMoreTop = 4900 + 1460 - 615;
    bool comboLineWidthVisible = true;
    bool comboSquaresVisible = true;
    bool comboStitchesVisible = false;
    bool comboRowsVisible = false;
    bool comboGridColorVisible = false;
    bool comboBrickOrientationVisible = false;
    bool comboGridVisible = false;
    double comboSquaresTop = 6510;
    double comboStitchesTop = 6510;
    double comboRowsTop = 6875;
    double comboGridColorTop = 5050;
    double comboBrickOrientationTop = 5415;
    double comboGridTop = 5780;
    bool lblNoSymbVisible = true;
    bool cmdNoSymbolVisible = true;
    bool lineToolsVisible = true; // chkDrawLine and chkDeleteLine
};

// The "SEL PEN" indicator.
struct PenIndicator {
    bool colorOpaque = false; // lblColor
    int32_t colorBack = 0;
    std::string colorTip = "No Color is Selected";
    bool imageVisible = false; // imageSymbol
    double imageWidth = 300;
    std::string imageTag;      // the symbol key shown
    bool noSymbOpaque = false; // lblNoSymb
    std::string noSymbCaption;
};

// The main-window controls that project logic reads. The main window keeps
// these equal to its widgets; the core never touches a widget.
struct MainWindowState {
    ListState comboGrid;             // "Grid .12", "Grid .18", "Grid .25"
    ListState comboSquares;          // 3..15 squares/in
    ListState comboStitches;         // 3..15 stitches/in
    ListState comboRows;             // 3..15 rows/in
    ListState comboBrickOrientation; // horizontal, vertical
    ListState comboOrientation;      // portrait, landscape
    ListState comboScale;            // 100%, 75%
    ListState comboLineWidth;        // 1..3
    ListState comboGridColor;        // eleven grid colours
    bool comboLineWidthEnabled = true;

    bool mnuGridSquare = true; // checked at design time
    bool mnuGridknitting = false;
    bool mnuGridBrick = false;
    std::string mnuShowGridCaption = "Hide Grid";
    std::string mnuOptionsHideLegendCaption = "Hide Legend";
    bool mnuConfirmCopy = true;
    bool mnuConfirmMove = true;
    bool projectMenusVisible = false;
    bool clearSelectedLineEnabled = false; // Edit > Clear Selected Line
    bool clearAllLinesEnabled = false;     // Edit > Clear All Lines
    bool clearAllNotesEnabled = false;     // Edit > Clear All Notes: the sheet has notes
    // Edit > Mirror Horizontally, Mirror Vertically, Rotate 180, Rotate 90
    // Left and Right, in that order.
    bool turnEnabled[5] = {false, false, false, false, false};
    // Edit > Undo and Redo name the step they take back or do again.
    std::string mnuEditUndoCaption = "&Undo";
    bool mnuEditUndoEnabled = false;
    std::string mnuEditRedoCaption = "&Redo";
    bool mnuEditRedoEnabled = false;
    bool selCaptionMarked = false; // the SEL button in select mode
    bool panelsVisible = false;    // picMain and picToolbar
    bool splashVisible = false;

    bool listsLoading = false;

    // Tool buttons; Fill, Copy and Move start disabled.
    ToolButton chkPen, chkSelect, chkErase;
    ToolButton chkFill{false, false}, chkCopy{false, false}, chkMove{false, false};
    ToolButton chkDrawLine, chkDeleteLine;

    // The pen.
    PenIndicator pen;
    PanelLayout panel;
};

// The application's state: the open project as the editors see it, plus what
// only the application's commands read and write.
struct AppState : EditorState {
    // The chart's settings as the project file records them, refreshed on save.
    ChartSetup chartSetup;
    ProjectSnapshot snapshot;

    std::string saveState; // "new", "abort" or ""

    // The stored defaults for a new chart's grid type and brick orientation.
    std::string gridType = "s";
    std::string brickOrientation = "h";
    std::string gridVisible = "v";
    std::string legendVisible = "v";
    std::string defaultDesigner;
    std::string defaultOrient = "0";
    std::string defaultPitch = "2";
    std::string defaultSquares = "2";
    std::string defaultStitches = "2";
    std::string defaultRows = "2";
    std::string defaultScale = "0";
    std::string defaultLineW = "1";
    std::array<std::string, 5> recentFiles; // slot 1 is recentFiles[0]
    std::string dataFolder;
    bool suppressToolClicks = false;

    MainWindowState main;
};

} // namespace tess
