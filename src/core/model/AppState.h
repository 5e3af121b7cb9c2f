#pragma once
// The process-wide project state, kept in one plain struct that the application
// owns and hands around by reference (tests make fresh ones).
#include <array>
#include <string>
#include <vector>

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

// The main-window controls that project logic reads. The main window keeps
// these equal to its widgets; the core never touches a widget.
struct MainWindowState {
    ListState comboGrid;              // "Grid .12", "Grid .18", "Grid .25"
    ListState comboSquares;           // 3..15 squares/in
    ListState comboStitches;          // 3..15 stitches/in
    ListState comboRows;              // 3..15 rows/in
    ListState comboBrickOrientation;  // horizontal, vertical
    ListState comboOrientation;       // portrait, landscape
    ListState comboScale;             // 100%, 75%
    ListState comboLineWidth;         // 1..3
    ListState comboGridColor;         // eleven grid colours
    bool comboLineWidthEnabled = true;

    bool mnuGridSquare = true;  // checked at design time
    bool mnuGridknitting = false;
    bool mnuGridBrick = false;
    std::string mnuShowGridCaption = "Hide Grid";
    std::string mnuOptionsHideLegendCaption = "Hide Legend";
    bool mnuConfirmCopy = true;
    bool mnuConfirmMove = true;
    bool projectMenusVisible = false;
    bool panelsVisible = false;  // picMain and picToolbar
    bool splashVisible = false;

    bool listsLoading = false;

    // Tool buttons; Fill, Copy and Move start disabled.
    ToolButton chkPen, chkSelect, chkErase;
    ToolButton chkFill{false, false}, chkCopy{false, false}, chkMove{false, false};
    ToolButton chkDrawLine, chkDeleteLine;

    // The pen.
    std::string penColor;
    std::string penSymbol;
};

struct AppState {
    ProjectInfo projectInfo;
    ChartSetup chartSetup;
    CellGrid cells;
    std::vector<ChartLine> lines;  // entry 0 unused; empty until a project exists
    std::vector<ChartNote> notes;  // entry 0 unused; filled only while gathering
    std::vector<LegendItem> paletteColors;
    std::vector<SymbolItem> paletteSymbols;
    LegendBoxRect legendBox;
    ProjectSnapshot snapshot;

    std::string fileName;
    std::string fileFolder;
    std::string saveState;  // "new", "abort" or ""

    std::string gridType = "s";
    std::string brickOrientation = "h";
    double viewScale = 1;
    int16_t sheetOrientation = 0;
    float lineWidthPixels = 2;
    float marginTop = 720;
    float marginBottom = 720;
    float marginLeft = 720;
    float marginRight = 720;
    std::string gridColorName = "grey";
    int32_t gridColor = 8421504;
    std::string gridVisible = "v";
    std::string legendVisible = "v";
    std::string confirmCopy = "T";
    std::string confirmMove = "T";
    std::string defaultDesigner;
    std::string defaultOrient = "0";
    std::string defaultPitch = "2";
    std::string defaultSquares = "2";
    std::string defaultStitches = "2";
    std::string defaultRows = "2";
    std::string defaultScale = "0";
    std::string defaultLineW = "1";
    std::array<std::string, 5> recentFiles;  // slot 1 is recentFiles[0]
    std::string documentsFolder;
    std::string dataFolder;
    std::string toolMode;
    bool keepCells = false;
    bool closingForReplace = false;
    bool suppressToolClicks = false;

    MainWindowState main;

    // A project is open exactly when fileName is not empty.
    bool projectOpen() const { return !fileName.empty(); }
    // "s" and "k" use the square sheet, anything else the brick sheet.
    bool usesSquareSheet() const { return gridType == "s" || gridType == "k"; }
};

}  // namespace tess
