// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options > Default Data file Path: the folder where new projects go and the
// Open dialog starts, stored under "paths"/"mydocuments".
#include <string>

namespace tess {

class MainController;
class Prompter;

// Caption of the folder chooser behind "Change".
inline constexpr const char* kBrowseFolderTitle = "Browse Directories";

// The menu command: leaves select mode, then gives the folder the dialog shows.
std::string openDataFolderDialog(MainController& app);

// "Change": the system's folder chooser, starting at the folder shown. The
// folder to show afterwards: the chosen one, or the shown one when cancelled.
std::string browseDataFolder(Prompter& prompter, const std::string& shown);

// "OK": the folder becomes the documents folder and the open project's folder
// (its next Save looks for the file there), and it is stored.
void applyDataFolder(MainController& app, const std::string& folder);

} // namespace tess
