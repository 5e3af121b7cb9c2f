// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, closing and shutdown, and the recent files.
#include "app/ProjectSession.h"

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "app/Settings.h"
#include "legend/DefaultLegend.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"

namespace tess {

ProjectSession::ProjectSession(MainController& app) : app_(app), s_(app.state()) {}

std::string ProjectSession::projectPath() const {
    return joinProjectPath(s_.fileFolder, s_.fileName);
}

void ProjectSession::startup(const std::string& commandLine) {
    try {
        runStartupSteps(commandLine);
    } catch (const std::exception& e) {
        app_.prompter().reportError(e, err::PathFileAccessError,
                                    processErrorTitle("MDIForm1", "MDIForm_Load"));
        resetProject();
        s_.main.splashVisible = true;
    }
}

void ProjectSession::runStartupSteps(const std::string& commandLine) {
    Platform& platform = app_.platform();
    // The palette first: whatever fails below, New and Open still find it.
    setDefaultLegend(s_);
    s_.documentsFolder = platform.documentsFolder();
    if (s_.documentsFolder.empty())
        s_.documentsFolder = "/";

    // The data folder is created one level deep below the application data folder.
    const std::string appData = platform.appDataFolder();
    s_.dataFolder =
        appData.empty() || appData == "/" ? "/tessarineData" : joinProjectPath(appData, "tessarineData");
    if (!platform.folderExists(s_.dataFolder) && !platform.createFolder(s_.dataFolder))
        throw ProcessError(err::PathFileAccessError, "Path/File access error");

    readSettings(s_, app_.settings());

    // Unsaved work from a crash comes before the file named on the command line.
    if (app_.recovery().offerRecovery()) {
        storeRecentFiles();
        return;
    }
    const std::string path = unquoteCommandLine(commandLine);
    if (!path.empty()) {
        openNamedFile(path);
        return;
    }
    s_.main.splashVisible = true;
    storeRecentFiles();
}

void ProjectSession::storeRecentFiles() {
    tess::storeRecentFiles(s_, app_.settings());
    recentMenuChanged_ = true;
}

void ProjectSession::addRecentFile(const std::string& path) {
    tess::addRecentFile(s_, app_.settings(), path);
    recentMenuChanged_ = true;
}

bool ProjectSession::queryUnload() {
    if (!s_.projectOpen())
        return true;
    fileCloseCommand();
    return false;
}

void ProjectSession::fileCloseCommand() {
    const std::string before = s_.saveState;
    if (mnuFileClose_Click() == CloseResult::Cancelled)
        s_.saveState = before;
}

bool ProjectSession::exitProgram() {
    if (s_.projectOpen()) {
        const std::string before = s_.saveState;
        if (mnuFileClose_Click() == CloseResult::Cancelled) {
            s_.saveState = before == "new" ? "new" : "";
            return false;
        }
        if (s_.projectOpen())
            return false;
    }
    app_.sheets().unloadSheets();
    return true;
}

CloseResult ProjectSession::mnuFileClose_Click() {
    return close(true);
}

CloseResult ProjectSession::close(bool askToSave) {
    app_.tools().uncheckSelectTool();
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (askToSave && sheet && projectChanged(*sheet)) {
        const MsgAnswer a = app_.prompter().message("Do you wish to Save changes?", "Close", MsgIcon::None,
                                                    MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel) {
            s_.saveState = "abort";
            return CloseResult::Cancelled;
        }
        // A save that wrote nothing (cancelled, declined or failed) keeps the
        // project open.
        if (a == MsgAnswer::Yes && !saveBeforeLeaving()) {
            s_.saveState = "new";
            return CloseResult::NotSaved;
        }
    }
    closeProject();
    return CloseResult::Closed;
}

void ProjectSession::closeProject() {
    // With no project open the lists hold nothing worth keeping as defaults
    // (a refused or unreadable file is closed this way).
    // A chart of any size keeps its own settings; the defaults are the sheet's.
    if (app_.sheets().activeSheet() && !s_.chart.isDocument())
        saveDefaults(s_, app_.settings());
    app_.recovery().discardRecoveryCopy();
    dropProject();
    // Palette changes made for one project do not carry over to the next.
    setDefaultLegend(s_);
    s_.main.splashVisible = true;
}

void ProjectSession::resetProject() {
    dropProject();
    s_.main.listsLoading = false;
    readSettings(s_, app_.settings());
}

void ProjectSession::dropProject() {
    s_.main.projectMenusVisible = false;
    // The next chart is a sheet unless it is made or opened as a document.
    s_.chart.format = ChartFormat::Sheet;
    s_.chart.document = DocumentSetup{};
    s_.chart.cells.release();
    s_.chart.lines.clear();
    s_.chart.notes.clear();
    s_.fileFolder.clear();
    s_.fileName.clear();
    ProjectInfo& p = s_.chart.projectInfo;
    for (std::string* t : {&p.created, &p.description, &p.designer, &p.projectName, &p.revised})
        t->clear();
    s_.saveState.clear();
    app_.sheets().unloadSheets();
    s_.main.panelsVisible = false;
    s_.door.replaced("Close");
}

} // namespace tess
