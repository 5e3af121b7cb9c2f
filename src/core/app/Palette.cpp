// The pen palette: colour wells, symbol buttons and the symbol groups.
#include "app/MainController.h"
#include "legend/SymbolTable.h"

namespace tess {

void MainController::wellClicked(int slot) {
    if (slot < 0 || slot >= static_cast<int>(s_.chart.paletteColors.size()))
        return;
    const ColorValue color = s_.chart.paletteColors[slot].color;
    PenIndicator& pen = s_.main.pen;
    pen.colorOpaque = true;
    pen.colorBack = color;
    pen.colorTip = "Selected Color";
    s_.penColor = std::to_string(color);
}

void MainController::penFromPaletteEntry0() {
    wellClicked(0);
}

void MainController::cmdNoColor_Click() {
    PenIndicator& pen = s_.main.pen;
    pen.colorOpaque = false;
    pen.colorTip = "No Color is Selected";
    s_.penColor.clear();
}

void MainController::pictureSymbolClicked(int index) {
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

void MainController::textSymbolClicked(int digit) {
    if (digit < 1 || digit > 9)
        return;
    PenIndicator& pen = s_.main.pen;
    pen.imageVisible = false;
    s_.main.panel.lblNoSymbVisible = true;
    pen.noSymbOpaque = true;
    pen.noSymbCaption = std::to_string(digit);
    s_.penSymbol = "symbol" + std::to_string(digit);
}

void MainController::clearPenSymbol() {
    PenIndicator& pen = s_.main.pen;
    pen.imageVisible = false;
    pen.imageTag.clear();
    pen.noSymbOpaque = false;
    pen.noSymbCaption.clear();
    s_.penSymbol.clear();
}

void MainController::cmdNoSymbol_Click() {
    clearPenSymbol();
    s_.main.panel.lblNoSymbVisible = true;
}

void MainController::showSymbolGroup(int group) {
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

} // namespace tess
