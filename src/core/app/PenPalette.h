// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pen and the tool panel: colour wells, symbol buttons, the symbol groups
// and where the panel's frames and lists stand for each grid type.
#include "app/AppState.h"

namespace tess {

class PenPalette {
  public:
    explicit PenPalette(AppState& state) : s_(state) {}

    void wellClicked(int slot);
    void cmdNoColor_Click();
    void pictureSymbolClicked(int index); // palette entries 0..15
    void textSymbolClicked(int digit);    // 1..9
    void cmdNoSymbol_Click();
    void showSymbolGroup(int group);
    // Puts palette entry 0's colour on the pen, as a click on well 0 does.
    void penFromPaletteEntry0();
    void clearPenSymbol();
    // The tool panel as a new chart of the current grid type shows it.
    void arrangeToolPanel();

  private:
    void placeSymbolGroupAndLists();

    AppState& s_;
};

} // namespace tess
