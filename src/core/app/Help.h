// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > Help: the user guide, an HTML page shipped with the program.
#include <string>
#include <vector>

namespace tess {

class Platform;
class Prompter;

// The guide's first page inside a help folder.
inline constexpr const char* kHelpFileName = "index.html";

// The folders the guide is looked for in, in order, each ending in "/": the
// installed program's shared data folder, then "help" beside the program (a
// build tree).
std::vector<std::string> helpFolders(Platform& platform);

// Opens the guide from the first folder that holds it; tells the user where it
// looked when no folder does, and when the desktop could not show the page.
void openHelp(Platform& platform, Prompter& prompter);

} // namespace tess
