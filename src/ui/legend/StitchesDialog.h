// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project > Stitches...: the stitch library and the document's own stitches,
// each with its glyph, its name and what the written rows say on either side.
// A stitch goes on the pen from here; the user defines, changes and removes
// the document's own.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <string>

#include "app/MainController.h"
#include "model/DocumentRecords.h"

namespace tess::ui {

// One stitch of the user's: its glyph, name, texts and counts.
class StitchEditDialog : public QDialog {
    Q_OBJECT
  public:
    StitchEditDialog(MainController& app, const UserStitch& stitch, QWidget* parent);
    // The stitch as the boxes hold it.
    UserStitch stitch() const;
    // Accepts when the stitch is sound; otherwise tells the user why ("Stitch").
    void tryAccept();

    QLineEdit* txtGlyph;
    QLineEdit* txtName;
    QLineEdit* txtRs;
    QLineEdit* txtWs;
    QSpinBox* spnTakes;
    QSpinBox* spnMakes;

  private:
    MainController& app_;
    UserStitch original_;
};

class StitchesDialog : public QDialog {
    Q_OBJECT
  public:
    StitchesDialog(MainController& app, QWidget* parent);
    // Lists the stitches again.
    void refresh();
    // The key of the selected row, "" when none.
    std::string selectedKey() const;
    // Selects the row of the key.
    void select(const std::string& key);

    // The commands behind the buttons.
    void usePen();
    void newStitch();
    void editStitch();
    void removeStitch();

    QTableWidget* tblStitches;
    QPushButton* cmdPen;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;

  private:
    void follow();
    // Shows the edit dialog for the stitch; true when it was put on the chart.
    bool edit(const UserStitch& stitch);

    MainController& app_;
};

// Shows the dialog modally.
void runStitchesDialog(MainController& app, QWidget* parent);

} // namespace tess::ui
