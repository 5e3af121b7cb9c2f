// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file import: a picture made into a new chart file without a window.
#include <ostream>
#include <string>
#include <vector>

namespace tess::ui {

// args without the program name: import IMAGE OUT [OPTION...] (the usage
// and the manual page list the options). OUT ending in .kgd makes a sheet
// with its limits; ending in .tessarine, a document of up to 1,000 columns
// and 256 colors. Returns 0 after writing OUT; 1 with one line on err and
// nothing written when the picture cannot be read or gives no cells, OUT
// exists (without --force) or cannot be written; 2 with the usage for wrong
// usage, a value past its limit among it. Needs a QGuiApplication.
// --library takes a CSV file (code,name,r,g,b) or the name of a library in
// the first of libraryFolders that exists.
int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders = {});

} // namespace tess::ui
