// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolder.h"

#include "app/MainController.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

void report(Prompter& prompter, const std::exception& e, const char* window, const char* operation) {
    prompter.reportError(e, err::PathFileAccessError, processErrorTitle(window, operation));
}

} // namespace

std::string openDataFolderDialog(MainController& app) {
    AppState& s = app.state();
    try {
        // Unchecking SEL runs its click: no tool, no selection.
        if (s.main.chkSelect.checked)
            app.tools().chkSelect_Click(false);
    } catch (const std::exception& e) {
        report(app.prompter(), e, "frmDataFilePath", "Form_Load");
    }
    return s.documentsFolder;
}

std::string browseDataFolder(Prompter& prompter, const std::string& shown) {
    try {
        const std::string chosen = prompter.chooseFolder(kBrowseFolderTitle, shown);
        return chosen.empty() ? shown : chosen;
    } catch (const std::exception& e) {
        report(prompter, e, "frmDataFilePathBrowse", "Form_Load");
        return shown;
    }
}

void applyDataFolder(MainController& app, const std::string& folder) {
    AppState& s = app.state();
    try {
        s.documentsFolder = folder;
        s.fileFolder = folder;
        app.settings().set("paths", "mydocuments", folder);
    } catch (const std::exception& e) {
        report(app.prompter(), e, "frmDataFilePath", "cmdOK_Click");
    }
}

} // namespace tess
