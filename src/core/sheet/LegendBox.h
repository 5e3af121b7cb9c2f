// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend box on a sheet ("frameLegend"): the palette entries marked for the
// legend, each with its description, and the box's mouse handling.
#include <string>
#include <vector>

#include "sheet/SheetTypes.h"

namespace tess {

// A colour swatch (tag "color") or a text-symbol box (tag = the symbol key).
struct LegendSwatch {
    std::string tag;
    TwipRect rect;
    int32_t background = 0;
    std::string caption; // the digit of a text symbol
};

// A picture symbol: tag = the symbol key ("imagecable3leftleft"), span cells wide.
struct LegendPicture {
    std::string tag;
    TwipRect rect;
    int span = 1;
};

enum class Pointer { Default, Arrow, SizeWE, SizeAll };

struct LegendBox {
    TwipRect rect;
    bool visible = true;
    // Entries from index 1 up; index 0 is the hidden template and is not kept.
    std::vector<LegendSwatch> lblColor;
    std::vector<LegendPicture> imageSymbol;
    std::vector<LabelBox> lblText;

    Pointer pointer = Pointer::Arrow;
    int32_t legendGrabX = 0;
    int32_t legendGrabY = 0;
    int32_t legendRightGap = 0;
    bool legendMoving = false;
    bool legendResizing = false;
};

} // namespace tess
