// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file import: a picture made into a new chart file without a window.
#include <ostream>
#include <string>
#include <vector>

namespace tess::ui {

// args without the program name: import IMAGE OUT.kgd [--grid s|k|b]
// [--density N] [--columns N] [--colours K] [--dither] [--library NAME|FILE.csv]
// [--background none|auto|#RRGGBB]. Returns 0 after writing OUT.kgd, or 1
// with one line on err and nothing written. Needs a QGuiApplication.
// --library takes a CSV file (code,name,r,g,b) or the name of a library in
// the first of libraryFolders that exists.
int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders = {});

} // namespace tess::ui
