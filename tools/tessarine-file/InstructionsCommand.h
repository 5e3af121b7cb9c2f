// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]:
// a knitting chart (a .kgd sheet or a Tessarine document) written as a
// pattern, the same text the Written Instructions window shows.
#include <ostream>
#include <string>
#include <vector>

namespace tess {

// Whether args (without the program name) start with the command.
bool isInstructionsCommand(const std::vector<std::string>& args);

// Runs it: 0; 1 when the file cannot be read, the chart is not a knitting
// chart or the area lies outside it (one line on err); 2 for a usage error.
int runInstructionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tess
