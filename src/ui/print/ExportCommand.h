// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file export: a project file to a PDF or PNG without a window.
#include <ostream>
#include <string>
#include <vector>

namespace tess::ui {

// args without the program name: export IN.kgd OUT.pdf|OUT.png
// [--sheets chart|legend|both] [--dpi N]. The chart is laid out as Open lays
// it out, from the file's own settings. Returns 0, or 1 with one line on err.
// Needs a QGuiApplication (the offscreen platform will do).
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tess::ui
