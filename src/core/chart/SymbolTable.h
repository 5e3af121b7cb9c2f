// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The palette's symbols: the control that shows each, the key the pen and the
// cells hold, and the legend entry it belongs to.
#include <array>
#include <string_view>

namespace tess {

struct PaletteSymbol {
    int group;                  // symbol group 1..4
    std::string_view control;   // palette control name
    std::string_view tooltip;   // the control's own tooltip
    std::string_view key;       // what penSymbol and cells hold
    std::string_view legendKey; // symbolKey of the legend entry (control name, lower case)
    int index;                  // entry in paletteSymbols
    int span;                   // cells covered by one stamp
};

inline constexpr std::array<PaletteSymbol, 25> kPaletteSymbols{{
    {1, "imageNoStitch", "No Stitch", "nostitch", "imagenostitch", 0, 1},
    {1, "imageCircle", "YO", "circle", "imagecircle", 1, 1},
    {1, "imageBackwardSlash", "Ssk", "backwardslash", "imagebackwardslash", 2, 1},
    {1, "imageForwardSlash", "K2tog", "forwardslash", "imageforwardslash", 3, 1},
    {1, "imageCaret", "Decrease", "caret", "imagecaret", 4, 1},
    {1, "imageDash", "Purl", "dash", "imagedash", 5, 1},
    {1, "imageMake1", "Make 1", "make1", "imagemake1", 6, 1},
    {1, "imageKnitOneBack", "Knit One Back", "knitoneback", "imageknitoneback", 7, 1},
    {2, "imageCable2LeftLeft", "Cable 2 Left", "cable2leftleft", "imagecable2leftleft", 8, 2},
    {2, "imageCable2LeftRight", "Cable 2 Left", "cable2leftright", "imagecable2leftright", 9, 2},
    {3, "imageCable2RightLeft", "Cable 2 Right", "cable2rightleft", "imagecable2rightleft", 10, 2},
    {3, "imageCable2RightRight", "Cable 2 Right", "cable2rightright", "imagecable2rightright", 11, 2},
    {2, "imageCable3LeftLeft", "Cable 3 Left", "cable3leftleft", "imagecable3leftleft", 12, 3},
    {2, "imageCable3LeftRight", "Cable 3 Left", "cable3leftright", "imagecable3leftright", 13, 3},
    {3, "imageCable3RightLeft", "Cable 3 Right", "cable3rightleft", "imagecable3rightleft", 14, 3},
    {3, "imageCable3RightRight", "Cable 3 Right", "cable3rightright", "imagecable3rightright", 15, 3},
    {4, "lblSymb1", "No Symbol", "symbol1", "lblsymb1", 16, 1},
    {4, "lblSymb2", "No Symbol", "symbol2", "lblsymb2", 17, 1},
    {4, "lblSymb3", "No Symbol", "symbol3", "lblsymb3", 18, 1},
    {4, "lblSymb4", "No Symbol", "symbol4", "lblsymb4", 19, 1},
    {4, "lblSymb5", "No Symbol", "symbol5", "lblsymb5", 20, 1},
    {4, "lblSymb6", "No Symbol", "symbol6", "lblsymb6", 21, 1},
    {4, "lblSymb7", "No Symbol", "symbol7", "lblsymb7", 22, 1},
    {4, "lblSymb8", "No Symbol", "symbol8", "lblsymb8", 23, 1},
    {4, "lblSymb9", "No Symbol", "symbol9", "lblsymb9", 24, 1},
}};

// The palette symbol whose control has this name, ignoring case; nullptr if none.
const PaletteSymbol* findPaletteSymbolByControl(std::string_view name);

} // namespace tess
