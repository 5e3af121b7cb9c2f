// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tessarine-file command that reports on a chart's materials rather than
// on its file (written instructions are InstructionsCommand):
//   counts IN [--json] [--fabric-count N] [--strands N]
//                                   colours and symbols used, with the library
//                                   colours and what to buy; tab-separated or JSON
#include <ostream>
#include <string>
#include <vector>

namespace tess {

// Whether args (without the program name) start with the command.
bool isReportCommand(const std::vector<std::string>& args);

// Runs it: 0, 1 when the file cannot be read (one line on err), 2 for a usage
// error. It reads the colour libraries from the first of libraryFolders that
// exists.
int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders = {});

} // namespace tess
