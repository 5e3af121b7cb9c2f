// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tessarine-file commands that report on a chart rather than on its file:
//   counts IN [--json] [--fabric-count N] [--strands N]
//                                   colours and symbols used, with the library
//                                   colours and what to buy; tab-separated or JSON
//   instructions IN [--json] [--round] [--whole] [--first-ws]
//                                   a knitting chart as written rows, as text or JSON
#include <ostream>
#include <string>
#include <vector>

namespace tess {

// Whether args (without the program name) start with one of these commands.
bool isReportCommand(const std::vector<std::string>& args);

// Runs one: 0, 1 when the file cannot be read or the chart is not a knitting
// chart (one line on err), 2 for a usage error. counts reads the colour
// libraries from the first of libraryFolders that exists.
int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& libraryFolders = {});

} // namespace tess
