// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The left tool panel (picMain): tool buttons, the pen indicator, the colour
// wells, the symbol groups with their selector, and the setting lists. Every
// control carries its system name as object name.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>

namespace tess::ui {

class ToolPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ToolPanel(QWidget* parent = nullptr);

    // Tools
    QGroupBox* frameTools;
    QToolButton *chkSelect, *chkPen, *chkErase, *chkFill, *chkCopy, *chkMove;

    // Pen indicator
    QGroupBox* frameColor;
    QLabel* lblColor;
    QLabel* imageSymbol;
    QLabel* lblNoSymb;

    // Colour wells
    QGroupBox* framePalette;
    std::array<QLabel*, 19> wells; // lbl0 .. lbl18
    QPushButton* cmdNoColor;

    // Symbol groups and selector
    std::array<QGroupBox*, 4> frameSymbols;      // frameSymbols1 .. frameSymbols4
    std::array<QToolButton*, 16> pictureSymbols; // palette entries 0..15
    std::array<QLabel*, 9> textSymbols;          // lblSymb1 .. lblSymb9
    QGroupBox* frameMore;
    std::array<QPushButton*, 4> groupButtons; // cmd1 .. cmd4
    QPushButton* cmdNoSymbol;

    // Setting lists
    QComboBox *comboGrid, *comboSquares, *comboStitches, *comboRows, *comboGridColor, *comboBrickOrientation;

  signals:
    void wellClicked(int slot);
    void textSymbolClicked(int digit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tess::ui
