// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/DefaultLegend.h"

#include "chart/EditorState.h"
#include "chart/SymbolTable.h"

namespace tess {
namespace {

const LegendItem kNamedColors[] = {
    {0, "Black", 0},         {0, "Red", 255},       {0, "Orange", 8438015},
    {0, "Yellow", 65535},    {0, "Green", 65280},   {0, "Blue", 16711680},
    {0, "Purple", 12583104}, {0, "Pink", 16761087}, {0, "Brown", 32896},
};
const LegendItem kWhite{0, "White", 16777215};

} // namespace

std::vector<LegendItem> startupDefaultColors() {
    std::vector<LegendItem> list(std::begin(kNamedColors), std::end(kNamedColors));
    list.resize(kPaletteColorCount, kWhite);
    return list;
}

std::vector<LegendItem> dialogDefaultColors() {
    std::vector<LegendItem> list{kWhite};
    list.insert(list.end(), std::begin(kNamedColors), std::end(kNamedColors));
    list.resize(kPaletteColorCount, kWhite);
    return list;
}

std::vector<SymbolItem> defaultSymbols() {
    std::vector<SymbolItem> list;
    list.reserve(kPaletteSymbolCount);
    for (const PaletteSymbol& p : kPaletteSymbols) {
        // The legend names "Knit one back" differently from the control's tooltip.
        std::string description = p.index == 7 ? "Knit one back" : std::string(p.tooltip);
        if (p.group == 4)
            description = std::to_string(p.index - 15);
        list.push_back(SymbolItem{static_cast<int16_t>(p.span), 0, description, std::string(p.legendKey)});
    }
    return list;
}

void setDefaultLegend(EditorState& s) {
    s.chart.paletteColors = startupDefaultColors();
    s.chart.paletteSymbols = defaultSymbols();
}

} // namespace tess
