// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a desktop user presses without thinking, on the menu entries
// themselves: a key runs exactly what the entry runs, and the menu shows it.
namespace tess::ui {

class MainWindow;

void addStandardShortcuts(MainWindow& window);

} // namespace tess::ui
