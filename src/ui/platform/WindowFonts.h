// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the windows were laid out for, and what to do with a caption that
// still does not fit its control.
//
// The windows are measured for the Windows faces (Arial, the dialog font
// MS Sans Serif); on Linux those names map to faces with the same widths
// (Liberation Sans has Arial's), not to the toolkit's default face, which is
// wider and would cut the captions.
#include <QFont>
#include <QWidget>

namespace tess::ui {

// Maps the Windows face names to metric-compatible faces; safe to call again.
void installFontSubstitutes();

// The dialog font of the windows that name none: 8-point MS Sans Serif.
QFont windowsDialogFont();

// Gives every label, check box and button below window that is too small for
// its caption the room it needs where that room is free (to the left for a
// right-aligned label, else to the right, and downwards), and elides the
// caption of one that still does not fit, with the whole caption as its tool
// tip. Call after the controls are placed and again after a caption changes.
void fitCaptions(QWidget* window);

// The same for one control.
void fitCaption(QWidget* control);

} // namespace tess::ui
