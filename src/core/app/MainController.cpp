// Start-up, closing and shutdown.
#include "app/MainController.h"

#include "legend/DefaultLegend.h"
#include "model/ChangeTracker.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/Settings.h"

namespace tess {

MainController::MainController(AppState& state, SettingsStore& settings, Prompter& prompter,
                               Platform& platform, SurfaceFactory& surfaces, PrinterInfo& printer)
    : s_(state), settings_(settings), prompter_(prompter), platform_(platform), surfaces_(surfaces),
      printer_(printer), recovery_(platform) {
    // Every edit reaches the door; a replaced chart is saved or fresh, not changed.
    doorListener_ = s_.door.listen([this](const ChartChange& change) {
        if (!(change.parts & kChartReplaced))
            noteChartChanged();
        history_.record(change);
        refreshUndoMenu();
    });
    // The notes and the legend box are moved and edited on the sheet.
    s_.door.setSheetSources(
        [this] {
            const SheetWindow* sheet = activeSheet();
            return sheet ? sheet->gatherNotes() : s_.chart.notes;
        },
        [this] {
            const SheetWindow* sheet = activeSheet();
            return sheet ? sheet->legendBoxRect() : s_.chart.legendBox;
        });
}

MainController::~MainController() {
    s_.door.unlisten(doorListener_);
    s_.door.setSheetSources(nullptr, nullptr);
}

SheetWindow* MainController::activeSheet() {
    if (frmGrid_)
        return frmGrid_.get();
    return frmGridBrick_.get();
}

bool MainController::takeFocusRequest() {
    const bool r = focusRequest_;
    focusRequest_ = false;
    return r;
}

std::string MainController::projectPath() const {
    return joinProjectPath(s_.fileFolder, s_.fileName);
}

void MainController::startup(const std::string& commandLine) {
    try {
        runStartupSteps(commandLine);
    } catch (const std::exception& e) {
        prompter_.reportError(e, err::PathFileAccessError, processErrorTitle("MDIForm1", "MDIForm_Load"));
        resetProject();
        s_.main.splashVisible = true;
    }
}

void MainController::runStartupSteps(const std::string& commandLine) {
    // The palette first: whatever fails below, New and Open still find it.
    setDefaultLegend(s_);
    s_.documentsFolder = platform_.documentsFolder();
    if (s_.documentsFolder.empty())
        s_.documentsFolder = "/";

    // The data folder is created one level deep below the application data folder.
    const std::string appData = platform_.appDataFolder();
    s_.dataFolder =
        appData.empty() || appData == "/" ? "/tessarineData" : joinProjectPath(appData, "tessarineData");
    if (!platform_.folderExists(s_.dataFolder) && !platform_.createFolder(s_.dataFolder))
        throw ProcessError(err::PathFileAccessError, "Path/File access error");

    readSettings(s_, settings_);

    // Unsaved work from a crash comes before the file named on the command line.
    if (offerRecovery()) {
        storeRecentFiles();
        return;
    }
    const std::string path = unquoteCommandLine(commandLine);
    if (!path.empty()) {
        openCommandLineProject(path);
        return;
    }
    s_.main.splashVisible = true;
    storeRecentFiles();
}

void MainController::openCommandLineProject(const std::string& path) {
    openNamedFile(path);
}

void MainController::storeRecentFiles() {
    tess::storeRecentFiles(s_, settings_);
    recentMenuChanged_ = true;
}

void MainController::addRecentFile(const std::string& path) {
    tess::addRecentFile(s_, settings_, path);
    recentMenuChanged_ = true;
}

bool MainController::queryUnload() {
    if (!s_.projectOpen())
        return true;
    fileCloseCommand();
    return false;
}

void MainController::fileCloseCommand() {
    const std::string before = s_.saveState;
    mnuFileClose_Click();
    if (s_.saveState == "abort")
        s_.saveState = before;
}

bool MainController::exitProgram() {
    if (s_.projectOpen()) {
        const std::string before = s_.saveState;
        mnuFileClose_Click();
        if (s_.saveState == "abort") {
            s_.saveState = before == "new" ? "new" : "";
            return false;
        }
        if (s_.projectOpen())
            return false;
    }
    unloadSheets();
    return true;
}

void MainController::mnuFileClose_Click() {
    uncheckSelectTool();
    SheetWindow* sheet = activeSheet();
    if (!s_.closingForReplace && sheet && projectChanged(*sheet)) {
        const MsgAnswer a = prompter_.message("Do you wish to Save changes?", "Close", MsgIcon::None,
                                              MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel) {
            s_.saveState = "abort";
            return;
        }
        // A save that wrote nothing (cancelled, declined or failed) keeps the
        // project open.
        if (a == MsgAnswer::Yes && !saveBeforeLeaving()) {
            s_.saveState = "new";
            return;
        }
    }
    closeProject();
}

void MainController::closeProject() {
    // With no project open the lists hold nothing worth keeping as defaults
    // (a refused or unreadable file is closed this way).
    if (activeSheet())
        saveDefaults(s_, settings_);
    discardRecoveryCopy();
    dropProject();
    // Palette changes made for one project do not carry over to the next.
    setDefaultLegend(s_);
    s_.main.splashVisible = true;
}

void MainController::resetProject() {
    dropProject();
    s_.keepCells = false;
    s_.main.listsLoading = false;
    readSettings(s_, settings_);
}

void MainController::dropProject() {
    hideProjectMenus();
    s_.chart.cells.release();
    s_.chart.lines.clear();
    s_.chart.notes.clear();
    s_.fileFolder.clear();
    s_.fileName.clear();
    ProjectInfo& p = s_.chart.projectInfo;
    for (std::string* t : {&p.created, &p.description, &p.designer, &p.projectName, &p.revised})
        t->clear();
    s_.saveState.clear();
    unloadSheets();
    s_.main.panelsVisible = false;
    s_.door.replaced("Close");
}

GridSheet& MainController::loadGridSheet() {
    unloadSheets();
    ++sheetGeneration_;
    gridSurface_ = surfaces_.createSheetSurface("frmGrid");
    frmGrid_ = std::make_unique<GridSheet>(s_, *gridSurface_, prompter_);
    frmGrid_->setToolModeHandler([this](ToolMode mode) { setToolMode(mode); });
    frmGrid_->setRangeToolsHandler([this] { enableRangeTools(); });
    frmGrid_->load();
    s_.main.comboLineWidthEnabled = true;
    return *frmGrid_;
}

BrickSheet& MainController::loadBrickSheet() {
    unloadSheets();
    ++sheetGeneration_;
    brickSurface_ = surfaces_.createSheetSurface("frmGridBrick");
    frmGridBrick_ = std::make_unique<BrickSheet>(s_, *brickSurface_, prompter_);
    frmGridBrick_->setToolModeHandler([this](ToolMode mode) { setToolMode(mode); });
    frmGridBrick_->setRangeToolsHandler([this] { enableRangeTools(); });
    frmGridBrick_->load();
    // Brick charts have no overlay lines, so no line width either.
    s_.main.comboLineWidthEnabled = false;
    return *frmGridBrick_;
}

SheetWindow& MainController::loadSheetForGridType() {
    if (s_.usesSquareSheet())
        return loadGridSheet();
    return loadBrickSheet();
}

void MainController::enableRangeTools() {
    for (ToolButton* b : {&s_.main.chkErase, &s_.main.chkFill, &s_.main.chkCopy, &s_.main.chkMove})
        b->enabled = true;
}

void MainController::unloadSheets() {
    if ((frmGrid_ || frmGridBrick_) && sheetUnloadHandler_)
        sheetUnloadHandler_();
    frmGrid_.reset();
    gridSurface_.reset();
    frmGridBrick_.reset();
    brickSurface_.reset();
}

} // namespace tess
