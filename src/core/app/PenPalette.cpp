// SPDX-License-Identifier: GPL-3.0-or-later
// The pen palette: colour wells, symbol buttons, the symbol groups and the
// tool panel's arrangement for each grid type.
#include "app/PenPalette.h"

#include "chart/SymbolTable.h"

namespace tess {
namespace {

// Tool panel geometry in twips: the palette frame's bottom and the heights of
// a symbol group, the group selector and a list.
constexpr double kPaletteBottom = 2950 + 1950;
constexpr double kGroupHeight = 1460, kMoreHeight = 615, kListHeight = 315;

} // namespace

void PenPalette::wellClicked(int slot) {
    if (slot < 0 || slot >= static_cast<int>(s_.chart.paletteColors.size()))
        return;
    const ColorValue color = s_.chart.paletteColors[slot].color;
    PenIndicator& pen = s_.main.pen;
    pen.colorOpaque = true;
    pen.colorBack = color;
    pen.colorTip = "Selected Color";
    s_.penColor = std::to_string(color);
}

void PenPalette::penFromPaletteEntry0() {
    wellClicked(0);
}

void PenPalette::cmdNoColor_Click() {
    PenIndicator& pen = s_.main.pen;
    pen.colorOpaque = false;
    pen.colorTip = "No Color is Selected";
    s_.penColor.clear();
}

void PenPalette::pictureSymbolClicked(int index) {
    if (index < 0 || index > 15)
        return;
    const PaletteSymbol& sym = kPaletteSymbols[index];
    PenIndicator& pen = s_.main.pen;
    pen.imageVisible = true;
    pen.imageWidth = 300.0 * sym.span;
    pen.imageTag = std::string(sym.key);
    s_.main.panel.lblNoSymbVisible = false;
    s_.penSymbol = std::string(sym.key);
}

void PenPalette::textSymbolClicked(int digit) {
    if (digit < 1 || digit > 9)
        return;
    PenIndicator& pen = s_.main.pen;
    pen.imageVisible = false;
    s_.main.panel.lblNoSymbVisible = true;
    pen.noSymbOpaque = true;
    pen.noSymbCaption = std::to_string(digit);
    s_.penSymbol = "symbol" + std::to_string(digit);
}

void PenPalette::clearPenSymbol() {
    PenIndicator& pen = s_.main.pen;
    pen.imageVisible = false;
    pen.imageTag.clear();
    pen.noSymbOpaque = false;
    pen.noSymbCaption.clear();
    s_.penSymbol.clear();
}

void PenPalette::cmdNoSymbol_Click() {
    clearPenSymbol();
    s_.main.panel.lblNoSymbVisible = true;
}

void PenPalette::showSymbolGroup(int group) {
    if (group < 1 || group > 4)
        return;
    const bool squares = s_.gridType == "s";
    if (!squares && s_.gridType != "k")
        return;
    PanelLayout& p = s_.main.panel;
    p.frameMoreVisible = true;
    for (int g = 0; g < 4; ++g)
        p.frameSymbolsVisible[g] = g == group - 1;
    p.comboLineWidthVisible = true;
    p.comboGridColorVisible = p.comboBrickOrientationVisible = p.comboGridVisible = false;
    p.comboSquaresVisible = squares;
    p.comboStitchesVisible = p.comboRowsVisible = !squares;

    placeSymbolGroupAndLists();

    cmdNoSymbol_Click();
    p.cmdNoSymbolVisible = true;
}

void PenPalette::arrangeToolPanel() {
    PanelLayout& p = s_.main.panel;
    const bool squares = s_.gridType == "s";
    const bool knitting = s_.gridType == "k";
    const bool brick = !squares && !knitting;

    p.frameSymbolsVisible = {!brick, false, false, false};
    p.frameMoreVisible = !brick;
    p.comboLineWidthVisible = !brick;
    p.comboSquaresVisible = squares;
    p.comboStitchesVisible = knitting;
    p.comboRowsVisible = knitting;
    p.comboGridColorVisible = brick;
    p.comboBrickOrientationVisible = brick;
    p.comboGridVisible = brick;
    p.lblNoSymbVisible = !brick;
    p.cmdNoSymbolVisible = !brick;
    p.lineToolsVisible = !brick;

    if (brick) {
        p.comboGridColorTop = kPaletteBottom + 150;
        p.comboBrickOrientationTop = p.comboGridColorTop + kListHeight + 50;
        p.comboGridTop = p.comboBrickOrientationTop + kListHeight + 50;
    } else {
        placeSymbolGroupAndLists();
    }
    clearPenSymbol();
}

void PenPalette::placeSymbolGroupAndLists() {
    // The group frame sits under the palette, the selector over the group's
    // bottom, the density lists 150 twips below the group.
    PanelLayout& p = s_.main.panel;
    p.frameSymbolsTop = kPaletteBottom;
    p.frameMoreTop = p.frameSymbolsTop + kGroupHeight - kMoreHeight;
    p.comboSquaresTop = p.frameSymbolsTop + kGroupHeight + 150;
    p.comboStitchesTop = p.comboSquaresTop;
    p.comboRowsTop = p.comboStitchesTop + kListHeight + 50;
}

} // namespace tess
