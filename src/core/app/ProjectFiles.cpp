// Save, Save As, Open, the recent list and reading a project into the sheet.
#include <cmath>

#include "app/MainController.h"
#include "model/ChangeTracker.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/ProjectFile.h"
#include "model/Settings.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kProjectFilter = "Project file (*.kgd)|*.kgd";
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

bool MainController::askToSaveBeforeReplacing() {
    SheetWindow* sheet = activeSheet();
    if (!s_.projectOpen() || !sheet || !projectChanged(*sheet))
        return true;
    const MsgAnswer a = prompter_.message("Do you wish to SAVE Current Project before Opening New?",
                                          "Open New Project", MsgIcon::None, MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Cancel)
        return false;
    if (a == MsgAnswer::Yes) {
        const std::string before = s_.saveState;
        if (!saveBeforeLeaving()) {
            // The project stays as it was found: a never-saved chart still
            // asks for a name at the next Save.
            s_.saveState = before;
            return false;
        }
    }
    return true;
}

bool MainController::saveBeforeLeaving() {
    saveWrote_ = false;
    if (s_.saveState != "new")
        mnuFileSave_Click();
    else
        mnuFileSaveAs_Click();
    return saveWrote_;
}

bool MainController::projectChanged(const SheetWindow& sheet) {
    try {
        return has_change(s_, sheet);
    } catch (const std::exception& e) {
        // Asking once too often is harmless; closing without asking is not.
        reportProcessError(prompter_, e, "modMain", "has_change");
        return true;
    }
}

void MainController::mnuFileOpen_Click() {
    try {
        if (!askToSaveBeforeReplacing())
            return;
        if (s_.projectOpen()) {
            closeForReplace();
        }
        FileDialogRequest request{"Open", s_.fileName, s_.documentsFolder, kProjectFilter, true};
        const std::string path = prompter_.openFile(request);
        if (path.empty())
            return;
        openNamedFile(path);
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "MDIForm1", "mnuFileOpen_Click");
        resetProject();
        s_.main.splashVisible = true;
    }
}

void MainController::openFromRecentList(const std::string& slotPath) {
    const std::string path = slotPath;
    try {
        if (!platform_.fileExists(path)) {
            prompter_.info("Could not find file.");
            return;
        }
        if (!askToSaveBeforeReplacing())
            return;
        if (s_.projectOpen()) {
            closeForReplace();
        }
        openNamedFile(path);
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "MDIForm1", "openFromRecentList");
        resetProject();
        s_.main.splashVisible = true;
    }
}

void MainController::closeForReplace() {
    s_.closingForReplace = true;
    mnuFileClose_Click();
    s_.closingForReplace = false;
}

void MainController::openNamedFile(const std::string& path) {
    const ProjectPath named = splitProjectPath(path);
    s_.fileName = named.fileName;
    s_.fileFolder = named.fileFolder;
    if (platform_.isReadOnlyFile(path)) {
        prompter_.message("Can't open, read only property is set.", "Open", MsgIcon::Exclamation,
                          MsgButtons::Ok);
        // The refused file must not look like an open project.
        s_.fileName.clear();
        s_.fileFolder.clear();
        s_.main.splashVisible = true;
        return;
    }
    std::string p = path;
    openProject(p);
    if (p == "err") {
        prompter_.message("Corrupt or Missing Project file.", "Open Project", MsgIcon::Exclamation,
                          MsgButtons::Ok);
        closeForReplace();
        return;
    }
    load_existing_project(p);
}

void MainController::openProject(std::string& path) {
    try {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size(), s_.chart.paletteColors.size(),
                                              s_.chart.paletteSymbols.size());
        checkReadableProject(d);
        s_.chart.projectInfo = std::move(d.info);
        s_.chart.paletteColors = std::move(d.paletteColors);
        s_.chart.paletteSymbols = std::move(d.paletteSymbols);
        s_.legendVisible = d.legendShown == 1 ? "v" : "h";
        s_.chart.legendBox = d.legendBox;
        s_.chartSetup = std::move(d.setup);
        s_.chart.cells = std::move(d.cells);
        s_.chart.lines = std::move(d.lines);
        s_.chart.notes = std::move(d.notes);
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "modMain", "openProject");
        path = "err";
    }
}

void MainController::load_existing_project(std::string& path) {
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

        showProjectMenus();
        s_.main.panelsVisible = true;
        s_.main.listsLoading = true;
        s_.keepCells = true;
        MainWindowState& m = s_.main;
        m.mnuShowGridCaption = s_.gridVisible == "v" ? "Hide Grid" : "Show Grid";
        m.mnuOptionsHideLegendCaption = s_.legendVisible == "v" ? "Hide Legend" : "Show Legend";
        m.mnuGridSquare = s_.gridType == "s";
        m.mnuGridknitting = s_.gridType == "k";
        m.mnuGridBrick = s_.gridType != "s" && s_.gridType != "k";
        m.mnuConfirmCopy = s_.confirmCopy == "T";
        m.mnuConfirmMove = s_.confirmMove == "T";
        arrangeToolPanel();
        resetToolButtons();

        m.comboGrid = cs.cellSize == "125"   ? ListState{0, "Grid .12"}
                      : cs.cellSize == "187" ? ListState{1, "Grid .18"}
                                             : ListState{2, "Grid .25"};
        auto index = [](const std::string& t) { return static_cast<int>(parseInteger(t).value_or(0)); };
        m.comboSquares = {index(cs.squaresIndex), cs.squaresIndex};
        m.comboStitches = {index(cs.stitchesIndex), cs.stitchesIndex};
        m.comboRows = {index(cs.rowsIndex), cs.rowsIndex};
        if (cs.lineWidthIndex >= 0 && cs.lineWidthIndex <= 2)
            m.comboLineWidth.index = cs.lineWidthIndex;
        applyLineWidth();
        m.comboOrientation.index = cs.orientationIndex == 1 ? 1 : 0;
        m.comboOrientation.tag = m.comboOrientation.index == 1 ? "Landscape" : "Portrait";
        m.comboScale.index = cs.scaleIndex == 1 ? 1 : 0;
        m.comboBrickOrientation = cs.brickOrientation == "h" ? ListState{0, "0"} : ListState{1, "1"};
        takeSettingsFromLists();
        penFromPaletteEntry0();

        SheetWindow& sheet = loadSheetForGridType();
        std::string errX = layOutFreshSheet(sheet);
        if (errX != "err") {
            // The grid colour's click repaints a brick chart.
            if (frmGridBrick_)
                selectStoredGridColor();
            else
                sheet.redraw(errX);
        }
        if (errX == "err") {
            // Files this program writes always fit their own settings: one that
            // does not is damaged.
            prompter_.message("Corrupt or Missing Project file.", "Open Project", MsgIcon::Exclamation,
                              MsgButtons::Ok);
            resetProject();
            s_.main.splashVisible = true;
            path = "err";
            return;
        }

        sheet.legendFromChart();
        sheet.notesFromChart();

        m.listsLoading = false;
        s_.keepCells = false;
        save_mirror(s_, sheet);
        s_.door.replaced("Open");
        checkMargins();
        if (platform_.fileExists(path))
            addRecentFile(path);
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "MDIForm1", "load_existing_project");
        path = "err";
        resetProject();
        s_.main.splashVisible = true;
    }
}

void MainController::mnuFileSave_Click() {
    try {
        uncheckSelectTool();
        const std::string path = projectPath();
        // After a cancelled or failed save nothing proves the file is this
        // project's own, so the name is asked for again.
        if (s_.saveState == "new" || s_.saveState == "abort" || !platform_.fileExists(path)) {
            mnuFileSaveAs_Click();
            return;
        }
        if (!saveProject(path)) {
            // Nothing was written: the project stays changed, and whoever asked
            // for the save stops as if the user had cancelled.
            s_.saveState = "abort";
            return;
        }
        if (SheetWindow* sheet = activeSheet())
            save_mirror(s_, *sheet);
        discardRecoveryCopy();
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "MDIForm1", "mnuFileSave_Click");
    }
}

void MainController::mnuFileSaveAs_Click() {
    try {
        uncheckSelectTool();
        FileDialogRequest request{"Save As", s_.fileName, s_.fileFolder, kProjectFilter, false};
        const std::string chosen = prompter_.saveFile(request);
        if (chosen.empty()) {
            s_.saveState = "abort";
            return;
        }
        const std::string previousName = s_.fileName, previousFolder = s_.fileFolder;
        const ProjectPath p = splitProjectPath(chosen);
        std::string name = p.fileName;
        const size_t dot = name.find('.');
        name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".kgd";
        s_.fileName = name;
        s_.fileFolder = p.fileFolder;

        const std::string path = projectPath();
        if (platform_.fileExists(path)) {
            const MsgAnswer a =
                prompter_.message("File Name already exists...do you wish to replace?\n[" + path + "]",
                                  "Save", MsgIcon::None, MsgButtons::YesNo);
            if (a != MsgAnswer::Yes) {
                // A later Save must not write over the file the user kept.
                s_.fileName = previousName;
                s_.fileFolder = previousFolder;
                return;
            }
        }
        if (!saveProject(path)) {
            // The project keeps the name it had; nothing exists under the new one.
            s_.fileName = previousName;
            s_.fileFolder = previousFolder;
            s_.saveState = "abort";
            return;
        }
        s_.saveState = "";
        if (SheetWindow* sheet = activeSheet())
            save_mirror(s_, *sheet);
        discardRecoveryCopy();
    } catch (const std::exception& e) {
        reportProcessError(prompter_, e, "MDIForm1", "mnuFileSaveAs_Click");
    }
}

ChartSetup MainController::setupFromLists() const {
    const MainWindowState& m = s_.main;
    ChartSetup cs = s_.chartSetup;
    cs.cellSize = m.comboGrid.index == 0 ? "125" : m.comboGrid.index == 1 ? "187" : "250";
    cs.squaresIndex = std::to_string(m.comboSquares.index);
    cs.stitchesIndex = std::to_string(m.comboStitches.index);
    cs.rowsIndex = std::to_string(m.comboRows.index);
    cs.lineWidthIndex = static_cast<int16_t>(m.comboLineWidth.index);
    cs.orientationIndex = static_cast<int16_t>(m.comboOrientation.index);
    cs.brickOrientation = m.comboBrickOrientation.index == 1 ? "v" : "h";
    cs.scaleIndex = static_cast<int16_t>(m.comboScale.index);
    cs.marginTop = s_.chart.settings.marginTop;
    cs.marginBottom = s_.chart.settings.marginBottom;
    cs.marginLeftRight = s_.chart.settings.marginRight;
    cs.gridType = s_.gridType;
    return cs;
}

ProjectFileData MainController::projectFileData(const SheetWindow& sheet) const {
    ProjectFileData d;
    d.info = s_.chart.projectInfo;
    d.paletteColors = s_.chart.paletteColors;
    d.paletteSymbols = s_.chart.paletteSymbols;
    d.legendShown = s_.main.mnuOptionsHideLegendCaption == "Hide Legend" ? 1 : 0;
    d.legendBox = sheet.legendBoxRect();
    d.setup = setupFromLists();
    d.cells = s_.chart.cells;
    d.lines = s_.chart.lines;
    d.notes = sheet.gatherNotes();
    return d;
}

bool MainController::saveProject(const std::string& path) {
    SheetWindow* sheet = activeSheet();
    const ProjectInfo before = s_.chart.projectInfo;
    bool charactersLost = false;
    try {
        if (!sheet)
            throw ProcessError(err::InvalidPropertyValue, "No sheet is open");
        // The reader takes exactly this many palette entries; a file with any
        // other number could never be opened again.
        if (s_.chart.paletteColors.size() != size_t{kPaletteColorCount} ||
            s_.chart.paletteSymbols.size() != size_t{kPaletteSymbolCount})
            throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
        // A file the user may not write is left alone, though the folder
        // would let a rename replace it.
        if (platform_.isReadOnlyFile(path))
            throw ProcessError(err::PermissionDenied, "Permission denied");
        ProjectInfo& p = s_.chart.projectInfo;
        if (!p.created.empty())
            p.revised = todayMmmDdYyyy();
        else
            p.created = todayMmmDdYyyy();
        p.programName = "tessarine";
        p.programVersion = "1.0";
        s_.chartSetup = setupFromLists();
        s_.chart.legendBox = sheet->legendBoxRect();
        writeFileAtomically(platform_, path, encodeProjectFile(projectFileData(*sheet), &charactersLost));
    } catch (const std::exception& e) {
        // The dates stay as they were: nothing was saved.
        s_.chart.projectInfo.created = before.created;
        s_.chart.projectInfo.revised = before.revised;
        reportProcessError(prompter_, e, "modMain", "saveProject");
        return false;
    }
    saveWrote_ = true;
    if (charactersLost)
        prompter_.message(kCharactersNotKept, "Save", MsgIcon::Exclamation, MsgButtons::Ok);
    sheet->write_header();
    saveDefaults(s_, settings_);
    if (platform_.fileExists(path))
        addRecentFile(path);
    return true;
}

} // namespace tess
