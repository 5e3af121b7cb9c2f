// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project path given on the command line.
#include <string>

namespace tess {

struct ProjectPath {
    std::string fileName;
    std::string fileFolder; // without the trailing separator; "" when none
};

// Splits a path at its last "/" into name and folder.
ProjectPath splitProjectPath(const std::string& path);

// The command line trimmed of blanks, with one leading and one trailing double
// quote removed. "" when no project was named.
std::string unquoteCommandLine(const std::string& commandLine);

// Folder and name joined again with one separator.
std::string joinProjectPath(const std::string& folder, const std::string& name);

// The path with extension (".pdf") appended when its file name has none: no
// "." after the name's first character. A name with another extension keeps it.
std::string withExtensionWhenNone(const std::string& path, const std::string& extension);

} // namespace tess
