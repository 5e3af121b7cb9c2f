#include "app/MainController.h"

#include "legend/DefaultLegend.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/Settings.h"

namespace tess {

MainController::MainController(AppState& state, SettingsStore& settings, Prompter& prompter, Platform& platform,
                               SurfaceFactory& surfaces)
    : s_(state), settings_(settings), prompter_(prompter), platform_(platform), surfaces_(surfaces) {}

MainController::~MainController() = default;

SheetWindow* MainController::activeSheet() { return frmGrid_.get(); }

void MainController::startup(const std::string& commandLine) {
    try {
        runStartupSteps(commandLine);
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle("MDIForm1", "MDIForm_Load"));
        resetProject();
    } catch (const std::exception& e) {
        prompter_.processError(err::PathFileAccessError, e.what(), processErrorTitle("MDIForm1", "MDIForm_Load"));
        resetProject();
    }
}

void MainController::runStartupSteps(const std::string& commandLine) {
    s_.documentsFolder = platform_.documentsFolder();
    if (s_.documentsFolder.empty()) s_.documentsFolder = "/";

    std::string appData = platform_.appDataFolder();
    if (appData.empty()) appData = "/";
    s_.dataFolder = joinProjectPath(appData == "/" ? "" : appData, "tessarineData");
    if (!platform_.folderExists(s_.dataFolder) && !platform_.createFolder(s_.dataFolder))
        throw ProcessError(err::PathFileAccessError, "Path/File access error");

    readSettings(s_, settings_);
    setDefaultLegend(s_);

    const std::string path = unquoteCommandLine(commandLine);
    if (!path.empty()) {
        openCommandLineProject(path);
        return;
    }
    s_.main.splashVisible = true;
    storeRecentFiles();
}

void MainController::openCommandLineProject(const std::string& path) {
    ProjectPath p = splitProjectPath(path);
    s_.fileName = p.fileName;
    s_.fileFolder = p.fileFolder;
    if (platform_.isReadOnlyFile(path)) {
        prompter_.message("Can't open, read only property is set.", "Open", MsgIcon::Exclamation, MsgButtons::Ok);
        // A refused file leaves no half-open project behind.
        s_.fileName.clear();
        s_.fileFolder.clear();
        s_.main.splashVisible = true;
        return;
    }
    prompter_.message("Corrupt or Missing Project file.", "Open Project", MsgIcon::Exclamation, MsgButtons::Ok);
    s_.closingForReplace = true;
    closeProject();
    s_.closingForReplace = false;
}

void MainController::storeRecentFiles() {
    tess::storeRecentFiles(s_, settings_);
    recentMenuChanged_ = true;
}

bool MainController::queryUnload() {
    if (!s_.projectOpen()) return true;
    closeProject();
    return false;
}

bool MainController::exitProgram() {
    if (s_.projectOpen()) {
        const std::string before = s_.saveState;
        closeProject();
        if (s_.saveState == "abort") {
            s_.saveState = before == "new" ? "new" : "";
            return false;
        }
        if (s_.projectOpen()) return false;
    }
    unloadSheets();
    return true;
}

bool MainController::closeProject() {
    s_.main.chkSelect.checked = false;
    saveDefaults(s_, settings_);
    dropProject();
    // Palette changes made for one project do not carry over to the next.
    setDefaultLegend(s_);
    s_.main.splashVisible = true;
    return true;
}

void MainController::resetProject() {
    dropProject();
    s_.keepCells = false;
    readSettings(s_, settings_);
}

void MainController::dropProject() {
    hideProjectMenus();
    s_.cells.release();
    s_.lines.clear();
    s_.notes.clear();
    s_.fileFolder.clear();
    s_.fileName.clear();
    ProjectInfo& p = s_.projectInfo;
    for (std::string* t : {&p.created, &p.description, &p.designer, &p.projectName, &p.revised}) t->clear();
    s_.saveState.clear();
    unloadSheets();
    s_.main.panelsVisible = false;
}

GridSheet& MainController::loadGridSheet() {
    unloadSheets();
    gridSurface_ = surfaces_.createSheetSurface("frmGrid");
    frmGrid_ = std::make_unique<GridSheet>(s_, *gridSurface_, prompter_);
    frmGrid_->load();
    return *frmGrid_;
}

void MainController::unloadSheets() {
    frmGrid_.reset();
    gridSurface_.reset();
}

}  // namespace tess
