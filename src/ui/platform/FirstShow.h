// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work for a widget that only its pictures need: done just before the widget
// is first shown rather than when it is built, so a start-up that leaves it
// hidden (no chart open) does not pay for it.
#include <QWidget>
#include <functional>

namespace tess::ui {

// Runs work once, when widget is about to show for the first time (at once
// if it is visible already).
void whenFirstShown(QWidget* widget, std::function<void()> work);

} // namespace tess::ui
