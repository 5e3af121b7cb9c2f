// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmLegendFile: the Manage Legend Files dialog, a view of a LegendFileDialog.
#include <QDialog>
#include <functional>

#include "legend/LegendFileDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tess::ui {

class LegendFilesDialog : public QDialog {
    Q_OBJECT
  public:
    // The model has been opened in its mode; afterImport runs after each import.
    LegendFilesDialog(LegendFileDialog& model, std::function<void()> afterImport, QWidget* parent = nullptr);

    void syncFromModel();

    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblList;
    QListWidget* lstFiles;
    QPushButton* cmdImport;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

  private:
    LegendFileDialog& model_;
    std::function<void()> afterImport_;
};

} // namespace tess::ui
