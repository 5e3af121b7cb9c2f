// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file pattern: a chart (.kgd or Tessarine document) to a pattern
// PDF without a window.
#include <ostream>
#include <string>
#include <vector>

namespace tess::ui {

// args without the program name: pattern IN OUT.pdf [--paper letter|a4]
// [--landscape] [--overlap N] [--cells-per-inch N] [--show symbols|colours|both].
// libraryFolders: where the shipped colour libraries are, to name the key's
// colours and say what to buy. Returns 0, or 1 with one line on err. Needs a
// QGuiApplication (the offscreen platform will do).
int runPatternCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::vector<std::string>& libraryFolders);

} // namespace tess::ui
