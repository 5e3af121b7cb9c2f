// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows laid out in fixed sizes (twips of the Windows designs) can be larger
// than the screen: a large scale factor, a small screen. Such a dialog shows
// its controls in a scroll area, as large as the screen allows, instead of
// running off the screen with its buttons out of reach.
#include <QDialog>
#include <QSize>

namespace tess::ui {

// The room a top-level window has on its screen: the screen's available
// area less the window's frame.
QSize screenRoom(const QWidget* window);

// When the fixed-size dialog (one without a layout) is larger than room, moves
// its controls into a scroll area and makes the dialog fit the room; true when
// it did. A dialog that fits, or that has a layout, is left alone.
bool fitDialogToRoom(QDialog* dialog, const QSize& room);

// Whether every dialog shown from now on is fitted to its screen; the program
// turns it on at start-up.
void fitDialogsToScreen(bool on = true);

} // namespace tess::ui
