// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The knitting commands of a document: repeat boxes drawn from the sheet's
// selection and taken away again, and the stitches of the library and the
// document's own put on the pen.
#include <string>

#include "app/MainController.h"
#include "chart/RepeatBoxes.h"

namespace tess {

// The sheet's selection, or an empty range when nothing is selected.
CellRange selectedCells(MainController& app);

// Whether Edit > Add Repeat Box... and Remove Repeat Box can be used: on a
// document, with cells selected; removing needs a box there.
bool canAddRepeatBox(MainController& app);
bool canRemoveRepeatBox(MainController& app);

// Adds the box the selection makes in the direction, redrawing the sheet.
// When the box cannot go on the chart the user is told why ("Repeat Box") and
// nothing changes. Returns whether the box was added.
bool addRepeatBoxFromSelection(MainController& app, RepeatDirection direction, int times);

// Removes the boxes the selection meets, redrawing the sheet; returns how
// many went.
int removeRepeatBoxesAtSelection(MainController& app);

// Puts a stitch of the library or of the document on the pen, as a click on
// a palette symbol does. False, and the pen as it was, for keys neither has.
bool putStitchOnPen(MainController& app, const std::string& key);

// Redraws the sheet after an edit of the document's stitches or repeat boxes.
void redrawAfterDocumentEdit(MainController& app);

} // namespace tess
