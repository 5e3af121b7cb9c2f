// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Manage Legend Files dialog (frmLegendFile) without its widgets: the list
// of legends in the data folder, and Save, Import and Delete in its two modes.
#include <string>
#include <vector>

namespace tess {

class CustomizeLegend;
class Prompter;

class LegendFileDialog {
  public:
    enum class Mode { Save, ImportDelete };

    LegendFileDialog(CustomizeLegend& legend, const std::string& dataFolder, Prompter& prompter);

    // Fills the list; false when the folder could not be read (reported).
    bool Form_Load();
    // Prepares the dialog in its mode; false when it is not to be shown
    // (import with an empty list, or a list that could not be filled).
    bool openSave();
    bool openImportDelete();

    void cmdSave_Click();
    void cmdImport_Click();
    void cmdDelete_Click();

    Mode mode = Mode::Save;
    std::string caption = "Manage Legend Files";
    std::string nameBox;           // txtName
    std::vector<std::string> list; // legend names, alphabetical
    int listIndex = -1;            // the selected entry, -1 for none
    bool listEnabled = true;

    // Layout in twips for the mode.
    bool nameVisible = true; // "Enter File Name:" and the name box
    bool saveVisible = true;
    bool importVisible = true;
    bool deleteVisible = true;
    double nameLabelTop = 240, nameBoxTop = 480, listLabelTop = 960, listTop = 1200;
    double saveTop = 2840, importTop = 2180, deleteTop = 2605, closeTop = 3265;
    double height = 4200;
    static constexpr double kWidth = 3000;

  private:
    CustomizeLegend& legend_;
    std::string dataFolder_;
    Prompter& prompter_;
};

} // namespace tess
