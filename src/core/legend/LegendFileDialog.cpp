// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LegendFileDialog.h"

#include "legend/CustomizeLegend.h"
#include "legend/LegendFolder.h"
#include "legend/LegendNames.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"

namespace tess {

namespace {
constexpr double kButtonHeight = 375;
constexpr double kButtonGap = 50;
// Told once per save whose texts had characters the file cannot hold.
const char* const kCharactersNotKept =
    "Some characters could not be kept in the legend file and were saved as \"?\".";
} // namespace

LegendFileDialog::LegendFileDialog(CustomizeLegend& legend, const std::string& dataFolder, Prompter& prompter)
    : legend_(legend), dataFolder_(dataFolder), prompter_(prompter) {}

bool LegendFileDialog::Form_Load() {
    nameBox.clear();
    list.clear();
    listIndex = -1;
    try {
        list = listLegendNames(dataFolder_);
        return true;
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle("frmLegendFile", "Form_Load"));
    }
    return false;
}

bool LegendFileDialog::openSave() {
    mode = Mode::Save;
    if (!Form_Load())
        return false;
    nameVisible = saveVisible = true;
    deleteVisible = importVisible = false;
    nameLabelTop = 240;
    nameBoxTop = 480;
    listLabelTop = 960;
    listTop = 1200;
    listEnabled = false;
    saveTop = 2840;
    closeTop = saveTop + kButtonHeight + kButtonGap;
    height = 4200;
    return true;
}

bool LegendFileDialog::openImportDelete() {
    mode = Mode::ImportDelete;
    if (!Form_Load())
        return false;
    if (list.empty()) {
        prompter_.message("There a No Saved Files in the list.", "Import Legend", MsgIcon::Information,
                          MsgButtons::Ok);
        return false;
    }
    nameVisible = saveVisible = false;
    deleteVisible = importVisible = true;
    listLabelTop = 240;
    listTop = 480;
    listEnabled = true;
    importTop = 2180;
    deleteTop = importTop + kButtonHeight + kButtonGap;
    closeTop = deleteTop + kButtonHeight + kButtonGap;
    height = 4100;
    return true;
}

void LegendFileDialog::cmdSave_Click() {
    const std::string name = typedLegendName(nameBox);
    if (!isValidLegendName(name)) {
        prompter_.message("Invalid File name.", "Save error", MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // A name already listed (letter case aside) replaces that legend, under
    // the spelling its file has.
    std::string fileName = name;
    bool listed = false;
    for (const std::string& entry : list)
        if (sameLegendName(entry, name)) {
            listed = true;
            fileName = entry;
            break;
        }
    if (listed && prompter_.message("This FileName already exists. Do you wish to Replace?", "Save",
                                    MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    bool charactersLost = false;
    try {
        writeLegendFileInFolder(dataFolder_, fileName, legend_.workColors, legend_.workSymbols,
                                &charactersLost);
    } catch (const ProcessError& e) {
        prompter_.message(legendFileErrorText("Can't Save ", legendFilePath(dataFolder_, fileName),
                                              e.number(), e.description()),
                          processErrorTitle("frmLegendFile", "cmdSave_Click"), MsgIcon::Exclamation,
                          MsgButtons::Ok);
        return;
    }
    if (!listed)
        insertLegendName(list, name);
    if (charactersLost)
        prompter_.message(kCharactersNotKept, "Save", MsgIcon::Exclamation, MsgButtons::Ok);
}

void LegendFileDialog::cmdImport_Click() {
    if (listIndex < 0 || listIndex >= static_cast<int>(list.size())) {
        prompter_.message("Select a File from the List to Import.", "Import Legend", MsgIcon::Information,
                          MsgButtons::Ok);
        return;
    }
    legend_.importLegend(dataFolder_, list[listIndex]);
}

void LegendFileDialog::cmdDelete_Click() {
    if (listIndex < 0 || listIndex >= static_cast<int>(list.size())) {
        prompter_.message("Select a File from the List to Delete.", "Delete Legend File",
                          MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    const std::string name = list[listIndex];
    if (name == kProjectLegendName) {
        prompter_.message("Cannot Delete Project List.", "Delete error", MsgIcon::Exclamation,
                          MsgButtons::Ok);
        return;
    }
    if (!isValidLegendName(name)) {
        prompter_.message("Invalid File name.", "Delete error", MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // The question names the file, so the user sees which legend goes.
    if (prompter_.message("Confirm Delete.\n[" + legendFilePath(dataFolder_, name) + "]", "Delete",
                          MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    try {
        deleteLegendFileInFolder(dataFolder_, name);
    } catch (const ProcessError& e) {
        prompter_.message(legendFileErrorText("Can't Delete ", legendFilePath(dataFolder_, name), e.number(),
                                              e.description()),
                          processErrorTitle("frmLegendFile", "cmdDelete_Click"), MsgIcon::Exclamation,
                          MsgButtons::Ok);
        return;
    }
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == name) {
            list.erase(it);
            break;
        }
    listIndex = -1;
    nameBox.clear();
}

} // namespace tess
