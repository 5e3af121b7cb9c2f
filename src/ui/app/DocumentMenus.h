// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's parts for charts of any size: File > Chart of Any
// Size..., Options > Bold Line Every..., the legend panel beside the view,
// and the sheet's controls a document has no use for (the page's density,
// orientation, scale and margins, the legend box, the sheet's print).
class QBoxLayout;

namespace tess::ui {

class MainWindow;

// Adds the menu entries and connects them.
void addDocumentMenus(MainWindow& window);
// Puts the legend panel at the end of the row that holds the client area
// (the main window makes it with its tool panel, when a chart first shows).
void addDocumentPanel(MainWindow& window, QBoxLayout& row);

} // namespace tess::ui
