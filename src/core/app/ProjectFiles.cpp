// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a project file into the open chart and its sheet, and writing the
// open chart to a file.
#include "app/ProjectFiles.h"

#include <cmath>

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "app/Settings.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// Told once per save whose texts had characters the file cannot hold.
const char* const kCharactersNotKept =
    "Some characters could not be kept in the project file and were saved as \"?\".";

void reportProcessError(Prompter& prompter, const std::exception& e, const char* window,
                        const char* operation) {
    prompter.reportError(e, err::PathFileAccessError, processErrorTitle(window, operation));
}

// A density list index stored as text must name one of "3 .. 15 per inch".
bool validListIndex(const std::string& text) {
    auto v = parseInteger(text);
    return v && *v >= 0 && *v <= 12;
}

// What the program cannot lay out or draw, whatever the bytes say.
void checkReadableProject(const ProjectFileData& d) {
    auto bad = [](const char* what) { throw ProcessError(err::InvalidPropertyValue, what); };
    const ChartSetup& s = d.setup;
    if (!validListIndex(s.squaresIndex) || !validListIndex(s.stitchesIndex) || !validListIndex(s.rowsIndex))
        bad("Invalid density list index");
    for (float m : {s.marginTop, s.marginBottom, s.marginLeftRight})
        if (!std::isfinite(m) || m < 0 || m > 1440)
            bad("Invalid margin");
    for (size_t k = 1; k < d.lines.size(); ++k) {
        const ChartLine& l = d.lines[k];
        if (!d.cells.inBounds(l.startRow, l.startCol) || !d.cells.inBounds(l.endRow, l.endCol))
            bad("Line outside the grid");
    }
    for (const ChartNote& n : d.notes)
        if (!std::isfinite(n.left) || !std::isfinite(n.top))
            bad("Invalid note position");
}

} // namespace

ProjectFiles::ProjectFiles(MainController& app) : app_(app), s_(app.state()) {}

bool ProjectFiles::openProject(const std::string& path) {
    ProjectFileData d;
    if (!readProject(path, d))
        return false;
    takeProject(std::move(d));
    return true;
}

bool ProjectFiles::readProject(const std::string& path, ProjectFileData& out) {
    try {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size(), s_.chart.paletteColors.size(),
                                              s_.chart.paletteSymbols.size());
        checkReadableProject(d);
        out = std::move(d);
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "modMain", "openProject");
        return false;
    }
    return true;
}

void ProjectFiles::takeProject(ProjectFileData&& d) {
    s_.chart.format = ChartFormat::Sheet;
    s_.chart.document = DocumentSetup{};
    s_.chart.projectInfo = std::move(d.info);
    s_.chart.paletteColors = std::move(d.paletteColors);
    s_.chart.paletteSymbols = std::move(d.paletteSymbols);
    s_.legendVisible = d.legendShown == 1 ? "v" : "h";
    s_.chart.legendBox = d.legendBox;
    s_.chartSetup = std::move(d.setup);
    s_.chart.cells = std::move(d.cells);
    s_.chart.lines = std::move(d.lines);
    s_.chart.notes = std::move(d.notes);
}

bool ProjectFiles::load_existing_project(const std::string& path) {
    try {
        s_.main.splashVisible = false;
        s_.saveState = "";
        const ChartSetup& cs = s_.chartSetup;
        s_.chart.settings.marginTop = cs.marginTop;
        s_.chart.settings.marginBottom = cs.marginBottom;
        s_.chart.settings.marginLeft = s_.chart.settings.marginRight = cs.marginLeftRight;
        s_.marginCheck.topBottom = s_.chart.settings.marginTop / 1440;
        s_.marginCheck.leftRight = s_.chart.settings.marginLeft / 1440;
        s_.gridType = cs.gridType;
        s_.brickOrientation = cs.brickOrientation;
        s_.chart.settings.sheetOrientation = cs.orientationIndex == 1 ? 1 : 0;
        s_.chart.settings.viewScale = cs.scaleIndex == 1 ? 0.75 : 1;

        s_.main.projectMenusVisible = true;
        s_.main.panelsVisible = true;
        s_.main.listsLoading = true;
        MainWindowState& m = s_.main;
        m.mnuShowGridCaption = s_.gridVisible == "v" ? "Hide Grid" : "Show Grid";
        m.mnuOptionsHideLegendCaption = s_.legendVisible == "v" ? "Hide Legend" : "Show Legend";
        m.mnuGridSquare = s_.gridType == "s";
        m.mnuGridknitting = s_.gridType == "k";
        m.mnuGridBrick = s_.gridType != "s" && s_.gridType != "k";
        m.mnuConfirmCopy = s_.confirmCopy == "T";
        m.mnuConfirmMove = s_.confirmMove == "T";
        app_.pen().arrangeToolPanel();
        app_.tools().resetToolButtons();

        m.comboGrid = cs.cellSize == "125"   ? ListState{0, "Grid .12"}
                      : cs.cellSize == "187" ? ListState{1, "Grid .18"}
                                             : ListState{2, "Grid .25"};
        auto index = [](const std::string& t) { return static_cast<int>(parseInteger(t).value_or(0)); };
        m.comboSquares = {index(cs.squaresIndex), cs.squaresIndex};
        m.comboStitches = {index(cs.stitchesIndex), cs.stitchesIndex};
        m.comboRows = {index(cs.rowsIndex), cs.rowsIndex};
        if (cs.lineWidthIndex >= 0 && cs.lineWidthIndex <= 2)
            m.comboLineWidth.index = cs.lineWidthIndex;
        app_.lists().applyLineWidth();
        m.comboOrientation.index = cs.orientationIndex == 1 ? 1 : 0;
        m.comboOrientation.tag = m.comboOrientation.index == 1 ? "Landscape" : "Portrait";
        m.comboScale.index = cs.scaleIndex == 1 ? 1 : 0;
        m.comboBrickOrientation = cs.brickOrientation == "h" ? ListState{0, "0"} : ListState{1, "1"};
        app_.lists().takeSettingsFromLists();
        app_.pen().penFromPaletteEntry0();

        SheetHost& sheets = app_.sheets();
        SheetWindow& sheet = sheets.loadSheetForGridType();
        std::string errX;
        if (!sheets.layOutFreshSheet(sheet, CellsOnLayout::Keep))
            errX = "err";
        else {
            // The grid colour's click repaints a brick chart.
            if (app_.sheets().frmGridBrick())
                app_.lists().selectStoredGridColor();
            else
                sheet.redraw(errX);
        }
        if (errX == "err") {
            // Files this program writes always fit their own settings: one that
            // does not is damaged.
            app_.prompter().message("Corrupt or Missing Project file.", "Open Project", MsgIcon::Exclamation,
                                    MsgButtons::Ok);
            app_.session().resetProject();
            s_.main.splashVisible = true;
            return false;
        }

        sheet.legendFromChart();
        sheet.notesFromChart();

        m.listsLoading = false;
        save_mirror(s_, sheet);
        s_.door.replaced("Open");
        app_.session().checkMargins();
        if (app_.platform().fileExists(path))
            app_.session().addRecentFile(path);
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "MDIForm1", "load_existing_project");
        app_.session().resetProject();
        s_.main.splashVisible = true;
        return false;
    }
    return true;
}

ProjectFileData ProjectFiles::projectFileData(const SheetWindow& sheet) const {
    ProjectFileData d;
    d.info = s_.chart.projectInfo;
    d.paletteColors = s_.chart.paletteColors;
    d.paletteSymbols = s_.chart.paletteSymbols;
    d.legendShown = s_.main.mnuOptionsHideLegendCaption == "Hide Legend" ? 1 : 0;
    d.legendBox = sheet.legendBoxRect();
    d.setup = app_.lists().setupFromLists();
    d.cells = s_.chart.cells;
    d.lines = s_.chart.lines;
    d.notes = sheet.gatherNotes();
    return d;
}

bool ProjectFiles::saveProject(const std::string& path) {
    SheetWindow* sheet = app_.sheets().activeSheet();
    const ProjectInfo before = s_.chart.projectInfo;
    bool charactersLost = false;
    try {
        if (!sheet)
            throw ProcessError(err::InvalidPropertyValue, "No sheet is open");
        // The reader takes exactly this many palette entries; a file with any
        // other number could never be opened again.
        const bool document = s_.chart.isDocument();
        if (!document && (s_.chart.paletteColors.size() != size_t{kPaletteColorCount} ||
                          s_.chart.paletteSymbols.size() != size_t{kPaletteSymbolCount}))
            throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
        // A file the user may not write is left alone, though the folder
        // would let a rename replace it.
        if (app_.platform().isReadOnlyFile(path))
            throw ProcessError(err::PermissionDenied, "Permission denied");
        ProjectInfo& p = s_.chart.projectInfo;
        if (!p.created.empty())
            p.revised = todayMmmDdYyyy();
        else
            p.created = todayMmmDdYyyy();
        p.programName = "tessarine";
        p.programVersion = "1.0";
        if (document) {
            app_.documents().writeDocument(path);
        } else {
            s_.chartSetup = app_.lists().setupFromLists();
            s_.chart.legendBox = sheet->legendBoxRect();
            writeFileAtomically(app_.platform(), path,
                                encodeProjectFile(projectFileData(*sheet), &charactersLost));
        }
    } catch (const std::exception& e) {
        // The dates stay as they were: nothing was saved.
        s_.chart.projectInfo.created = before.created;
        s_.chart.projectInfo.revised = before.revised;
        reportProcessError(app_.prompter(), e, "modMain", "saveProject");
        return false;
    }
    if (charactersLost)
        app_.prompter().message(kCharactersNotKept, "Save", MsgIcon::Exclamation, MsgButtons::Ok);
    sheet->write_header();
    if (!s_.chart.isDocument())
        saveDefaults(s_, app_.settings());
    if (app_.platform().fileExists(path))
        app_.session().addRecentFile(path);
    app_.showStatus("Saved to " + path);
    return true;
}

} // namespace tess
