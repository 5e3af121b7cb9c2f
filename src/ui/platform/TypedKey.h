// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boxes that take only some characters (digits, a period) filter what a key
// press would type. Keys that type nothing into the box never meet such a
// filter: moving the focus (Tab, Backtab), the dialog's default and cancel
// keys (Enter, Escape), shortcuts such as Ctrl+A/C/V/X, arrows, Home, End and
// Delete.
#include <QKeyEvent>
#include <optional>

namespace tess::ui {

// The character the key press types (backspace as 8), or nothing when the key
// is navigation, a dialog key, a shortcut or an editing key.
std::optional<int> typedCharacter(const QKeyEvent& event);

} // namespace tess::ui
