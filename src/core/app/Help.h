// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > Help: the user guide, an HTML page shipped with the program.
#include <functional>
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

// Shows a guide page in the program's own window; false when it could not.
using OwnHelpWindow = std::function<bool(const std::string& page)>;

// Opens the guide from the first folder that holds it, in the desktop's viewer
// first and, when the desktop cannot show it, in ownWindow (when given); tells
// the user where it looked when no folder holds it, and when nothing could
// show the page.
void openHelp(Platform& platform, Prompter& prompter, const OwnHelpWindow& ownWindow = {});

} // namespace tess
