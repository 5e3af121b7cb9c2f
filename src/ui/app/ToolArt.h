// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tool button pictures and the sheet's mouse pointers, all drawn in code.
#include <QCursor>
#include <QIcon>
#include <QSize>

namespace tess::ui {

enum class ToolPicture {
    Pen,        // a pencil
    Erase,      // an eraser block
    Fill,       // a paint bucket
    Copy,       // two overlapping squares
    Move,       // a four-headed arrow over a small square
    DrawLine,   // a diagonal line with dots at its ends
    DeleteLine, // a diagonal line with a red X
    Note,       // a sticky note; drawn on transparent, the button supplies its colour
    NoColor,    // a white swatch struck through in red
    NoSymbol,   // an empty cell struck through in red
};

// The picture for a tool button, rendered at the given pixel size.
QIcon toolIcon(ToolPicture which, QSize size);

// Sheet pointer pictures by number.
enum PointerPicture : int {
    PointerArrow = 0,
    PointerCopy = 1,
    PointerMove = 2,
    PointerPen = 3,
    PointerFill = 4,
    PointerSelect = 5,
    PointerErase = 6,
    PointerDrawLine = 7,
    PointerDeleteLine = 8,
};

// The sheet's mouse pointer for a picture number (see PointerPicture). Any
// number outside 1..8 gives the plain arrow. Each pointer is built once.
QCursor toolCursor(int picture);

} // namespace tess::ui
