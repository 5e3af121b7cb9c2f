// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmLegend: the Customize Color Palette and Symbols dialog, a view of a
// CustomizeLegend, and the menu command that opens it over the open project.
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "legend/CustomizeLegend.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tess {
class LibraryCommands;
class MainController;
class Prompter;
} // namespace tess

namespace tess::ui {

class ClickLabel;

class CustomizeDialog : public QDialog {
    Q_OBJECT
  public:
    // The model has been loaded (Form_Load).
    CustomizeDialog(CustomizeLegend& model, Prompter& prompter, std::string dataFolder,
                    QWidget* parent = nullptr);

    // The colour libraries: the colour dialog gets its library picker, and
    // the button "Match Palette to Library..." matches the colours the dialog
    // shows; the project gets them with "Apply to Project".
    void setLibraries(LibraryCommands* libraries);

    // Rebuilds the rows when the model built new ones, else refreshes them.
    void syncFromModel();

    // A colour box was clicked: the colour dialog for its slot, modally.
    void colorBoxClicked(int number);
    // "Save Current Legend to File" and "Import/Delete Legend File".
    void openLegendFiles(bool save);

    // One table row's widgets; symbol rows have no number label.
    struct RowWidgets {
        QLabel* number = nullptr;
        QLabel* box = nullptr;
        ClickLabel* show = nullptr;
        QLineEdit* description = nullptr;
    };
    const std::vector<RowWidgets>& rowWidgets() const { return rows_; }

    QGroupBox* frameItems;
    QGroupBox* frameHeading;
    std::array<QLabel*, 8> headings{};
    QLabel* label1;
    QPushButton* cmdImport;
    QPushButton* cmdSave;
    QPushButton* cmdClearText;
    QPushButton* cmdClearColors;
    QPushButton* cmdRestore;
    QPushButton* cmdApply;
    QPushButton* cmdClose;
    QPushButton* cmdMatchLibrary = nullptr;

  public slots:
    // "Close" and the close box: asks when the copies differ from the project.
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuildRows();
    void refreshRows();

    CustomizeLegend& model_;
    Prompter& prompter_;
    std::string dataFolder_;
    std::vector<RowWidgets> rows_;
    int builtGeneration_ = -1;
    LibraryCommands* libraries_ = nullptr;
};

// Project > "&Customize Palette and Symbols": the dialog over the open
// project's lists; Apply to Project goes through applyCustomizedLegend, then
// afterApply lets the main window show the result.
void runCustomizeDialog(MainController& app, QWidget* parent, const std::function<void()>& afterApply);

} // namespace tess::ui
