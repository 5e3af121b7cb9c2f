// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Legend names and the data folder: which names may be used, where a legend's
// file lies, and the names the folder holds.
#include <string>
#include <vector>

namespace tess {

inline constexpr const char* kLegendFileExt = ".kgl";
// The name of the project's own lists; no file may take it.
inline constexpr const char* kProjectLegendName = "[Project Legend]";

// The name without leading and trailing blanks.
std::string trimLegendName(const std::string& name);

// The name typed for a save: without the blanks around it and without a
// ".kgl" the user typed at its end (any letter case), since the extension is
// added to every legend name.
std::string typedLegendName(const std::string& typed);

// A legend name is a plain file name inside the data folder that the list
// shows again as itself: not empty, not the reserved name, no "/" and no NUL,
// not starting with "." (the list skips hidden files) and without ".kgl" in
// it (the list cuts a name there).
bool isValidLegendName(const std::string& name);

// dataFolder + "/" + name + ".kgl".
std::string legendFilePath(const std::string& dataFolder, const std::string& name);

// Letter case ignored (ASCII letters), as the list compares names.
bool sameLegendName(const std::string& a, const std::string& b);

// The names of the ordinary files in the folder whose names end in ".kgl",
// letter case ignored, each cut at its first ".kgl" in exact case, in
// alphabetical order. Hidden files, folders and links are left out. Throws
// tess::ProcessError when the folder cannot be read.
std::vector<std::string> listLegendNames(const std::string& dataFolder);

// Where a name goes into the alphabetical list.
void insertLegendName(std::vector<std::string>& names, const std::string& name);

} // namespace tess
