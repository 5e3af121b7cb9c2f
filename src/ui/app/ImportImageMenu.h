// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image...: a picture chosen and read, the dialog that previews
// its chart, and the one edit that paints it on the open chart or a new one.
namespace tess::ui {

class MainWindow;

// Connects the window's "mnuFileImportImage" entry.
void connectImportImage(MainWindow& window);

// What the entry runs. A picture that cannot be read gets "Can't read this
// image: <reason>" and changes nothing.
void importImage(MainWindow& window);

} // namespace tess::ui
