// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project > Pattern Symbols...: each colour with the symbol that marks it on
// the pattern and on the screen, and the whole set to choose another from.
// A .kgd cannot keep a choice, so on a sheet the dialog only shows them.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess::ui {

class PatternSymbolsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PatternSymbolsDialog(const Chart& chart, QWidget* parent = nullptr);

    // The palette's choices as the dialog leaves them, one per palette entry.
    const std::vector<std::string>& choices() const { return choices_; }
    bool changed() const;

    QTableWidget* tableColors;
    std::vector<QToolButton*> symbolButtons; // one per symbol of the set
    QPushButton* cmdAutomatic;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblNote;

    // Gives the selected colour this symbol (-1: automatic).
    void choose(int symbol);

  private:
    void fill();
    int selectedEntry() const;

    Chart work_; // the palette with the choices made so far
    std::vector<std::string> original_;
    std::vector<std::string> choices_;
    std::vector<int> entries_; // palette entry of each table row
};

} // namespace tess::ui
