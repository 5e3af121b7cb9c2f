// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's small dialogs: Project > Properties, Options > Default Data
// file Path, Help > Help and Help > About.
namespace tess::ui {

class MainWindow;

// Connects the four menu entries to their dialogs and commands.
void connectSmallDialogs(MainWindow& window);

} // namespace tess::ui
