// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern's place in the main window: File > Print Pattern... and Export
// Pattern PDF..., Project > Pattern Symbols..., and View > Show Colors, Show
// Symbols, Show Colors and Symbols for the cells of the open chart.
namespace tess::ui {

class MainWindow;

// Adds the entries to the window's menus and connects them; the display
// choice starts as the settings last kept it.
void connectPatternMenus(MainWindow& window);

void printPatternCommand(MainWindow& window);
void exportPatternCommand(MainWindow& window);
void patternSymbolsCommand(MainWindow& window);

} // namespace tess::ui
