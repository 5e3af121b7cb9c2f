// SPDX-License-Identifier: GPL-3.0-or-later
// Save, Save As, Open and the recent list, with the save question before a
// project is replaced.
#include "app/ChangeTracker.h"
#include "app/DesktopConventions.h"
#include "app/MainController.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

const char* const kOpenFilter = "Charts (*.kgd *.tessarine)|*.kgd;*.tessarine|Project file (*.kgd)|*.kgd|"
                                "Tessarine chart (*.tessarine)|*.tessarine";
// The open chart's own kind first.
const char* const kSaveSheetFilter = "Project file (*.kgd)|*.kgd|Tessarine chart (*.tessarine)|*.tessarine";
const char* const kSaveDocumentFilter =
    "Tessarine chart (*.tessarine)|*.tessarine|Project file (*.kgd)|*.kgd";

// A name chosen with the document's ending, in any letter case.
bool namesDocument(const std::string& name) {
    static const std::string ending = ".tessarine";
    if (name.size() <= ending.size())
        return false;
    for (size_t k = 0; k < ending.size(); ++k) {
        char c = name[name.size() - ending.size() + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[k])
            return false;
    }
    return true;
}

void reportProcessError(Prompter& prompter, const std::exception& e, const char* window,
                        const char* operation) {
    prompter.reportError(e, err::PathFileAccessError, processErrorTitle(window, operation));
}

} // namespace

bool ProjectSession::askToSaveBeforeReplacing() {
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!s_.projectOpen() || !sheet || !projectChanged(*sheet))
        return true;
    const MsgAnswer a = app_.prompter().message("Do you wish to SAVE Current Project before Opening New?",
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

bool ProjectSession::saveBeforeLeaving() {
    if (s_.saveState != "new")
        return mnuFileSave_Click();
    return mnuFileSaveAs_Click();
}

bool ProjectSession::projectChanged(const SheetWindow& sheet) {
    try {
        return has_change(s_, sheet);
    } catch (const std::exception& e) {
        // Asking once too often is harmless; closing without asking is not.
        reportProcessError(app_.prompter(), e, "modMain", "has_change");
        return true;
    }
}

void ProjectSession::mnuFileOpen_Click() {
    try {
        if (!askToSaveBeforeReplacing())
            return;
        // The open chart stays until another has been chosen and read; the
        // dialog opens where it lives, with no name typed in.
        FileDialogRequest request{"Open", "", fileDialogFolder(s_, app_.platform()), kOpenFilter, true};
        const std::string path = app_.prompter().openFile(request);
        if (path.empty())
            return;
        openNamedFile(path);
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "MDIForm1", "mnuFileOpen_Click");
        resetProject();
        s_.main.splashVisible = true;
    }
}

void ProjectSession::openFromRecentList(const std::string& slotPath) {
    const std::string path = slotPath;
    try {
        if (!app_.platform().fileExists(path)) {
            app_.prompter().info("Could not find file.");
            return;
        }
        if (!askToSaveBeforeReplacing())
            return;
        openNamedFile(path);
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "MDIForm1", "openFromRecentList");
        resetProject();
        s_.main.splashVisible = true;
    }
}

void ProjectSession::openNamedFile(const std::string& path) {
    // A file that cannot be opened leaves an open project as it is; without
    // one the program stays without a project.
    if (app_.platform().isReadOnlyFile(path)) {
        app_.prompter().message("Can't open, read only property is set.", "Open", MsgIcon::Exclamation,
                                MsgButtons::Ok);
        if (!s_.projectOpen())
            s_.main.splashVisible = true;
        return;
    }
    // A Tessarine document is told by its content, whatever it is called.
    if (app_.documents().isDocumentFile(path)) {
        app_.documents().openDocumentFile(path);
        return;
    }
    ProjectFileData read;
    if (!app_.files().readProject(path, read)) {
        app_.prompter().message("Corrupt or Missing Project file.", "Open Project", MsgIcon::Exclamation,
                                MsgButtons::Ok);
        if (!s_.projectOpen())
            close(false);
        return;
    }
    if (s_.projectOpen()) {
        close(false);
        if (s_.projectOpen())
            return;
    }
    const ProjectPath named = splitProjectPath(path);
    s_.fileName = named.fileName;
    s_.fileFolder = named.fileFolder;
    app_.files().takeProject(std::move(read));
    app_.files().load_existing_project(path);
}

bool ProjectSession::mnuFileSave_Click() {
    bool wrote = false;
    try {
        app_.tools().uncheckSelectTool();
        const std::string path = projectPath();
        // After a cancelled or failed save nothing proves the file is this
        // project's own, so the name is asked for again.
        if (s_.saveState == "new" || s_.saveState == "abort" || !app_.platform().fileExists(path)) {
            return mnuFileSaveAs_Click();
        }
        if (!app_.files().saveProject(path)) {
            // Nothing was written: the project stays changed, and whoever asked
            // for the save stops as if the user had cancelled.
            s_.saveState = "abort";
            return false;
        }
        wrote = true;
        if (SheetWindow* sheet = app_.sheets().activeSheet())
            save_mirror(s_, *sheet);
        app_.recovery().discardRecoveryCopy();
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "MDIForm1", "mnuFileSave_Click");
    }
    return wrote;
}

bool ProjectSession::mnuFileSaveAs_Click() {
    bool wrote = false;
    try {
        app_.tools().uncheckSelectTool();
        const bool wasDocument = s_.chart.isDocument();
        FileDialogRequest request{"Save As", s_.fileName, fileDialogFolder(s_, app_.platform()),
                                  wasDocument ? kSaveDocumentFilter : kSaveSheetFilter, false};
        const std::string chosen = app_.prompter().saveFile(request);
        if (chosen.empty()) {
            s_.saveState = "abort";
            return false;
        }
        const std::string previousName = s_.fileName, previousFolder = s_.fileFolder;
        const ProjectPath p = splitProjectPath(chosen);
        std::string name = p.fileName;
        const bool asDocument = namesDocument(name);
        if (!asDocument) {
            const size_t dot = name.find('.');
            name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".kgd";
        }
        s_.fileName = name;
        s_.fileFolder = p.fileFolder;

        const std::string path = projectPath();
        if (app_.platform().fileExists(path)) {
            const MsgAnswer a =
                app_.prompter().message("File Name already exists...do you wish to replace?\n[" + path + "]",
                                        "Save", MsgIcon::None, MsgButtons::YesNo);
            if (a != MsgAnswer::Yes) {
                // A later Save must not write over the file the user kept.
                s_.fileName = previousName;
                s_.fileFolder = previousFolder;
                return false;
            }
        }
        if (asDocument != wasDocument) {
            // The other kind of file: written, then opened as the project.
            const std::string previousState = s_.saveState;
            s_.fileName = previousName;
            s_.fileFolder = previousFolder;
            if (!app_.documents().saveAsOtherKind(path, asDocument)) {
                s_.saveState = previousState == "new" ? "new" : "abort";
                return false;
            }
            return true;
        }
        if (!app_.files().saveProject(path)) {
            // The project keeps the name it had; nothing exists under the new one.
            s_.fileName = previousName;
            s_.fileFolder = previousFolder;
            s_.saveState = "abort";
            return false;
        }
        wrote = true;
        s_.saveState = "";
        if (SheetWindow* sheet = app_.sheets().activeSheet())
            save_mirror(s_, *sheet);
        app_.recovery().discardRecoveryCopy();
    } catch (const std::exception& e) {
        reportProcessError(app_.prompter(), e, "MDIForm1", "mnuFileSaveAs_Click");
    }
    return wrote;
}

} // namespace tess
