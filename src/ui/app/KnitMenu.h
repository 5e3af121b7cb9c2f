// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The knitting entries of a document's menus: Edit > "Add Repeat Box..." and
// "Remove Repeat Box", and Project > "Stitches...".
#include <QButtonGroup>
#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "chart/RepeatBoxes.h"

namespace tess::ui {

class MainWindow;

// Asks which way the selected cells repeat and, for rows, how many times they
// are worked in all (0 shows "for the whole pattern").
class RepeatBoxDialog : public QDialog {
    Q_OBJECT
  public:
    RepeatBoxDialog(int selectedRows, int selectedCols, QWidget* parent);
    RepeatDirection direction() const;
    int times() const;

    QRadioButton* optColumns;
    QRadioButton* optRows;
    QRadioButton* optBoth;
    QSpinBox* spnTimes;
};

// Adds the entries and keeps them enabled where they can be used.
void connectKnitMenu(MainWindow& window);

} // namespace tess::ui
