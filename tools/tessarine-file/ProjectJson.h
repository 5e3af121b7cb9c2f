// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A project file as JSON, for looking into files and comparing them, and the
// tessarine-file command-line tool built on it.
#include <ostream>
#include <string>
#include <vector>

#include "codec/LegendFile.h"
#include "codec/ProjectFile.h"

namespace tess {

// One object with the blocks under their record field names; cells in file
// order, each with its row and col; lines and notes from entry 0. Floats are
// written in their shortest round-trip form, NaN and infinities as null.
void writeProjectJson(const ProjectFileData& d, std::ostream& out);

// A legend file as JSON: its two lists under the project's field names.
void writeLegendJson(const LegendFileData& d, std::ostream& out);

// The path names a legend file (".kgl", letter case ignored).
bool isLegendPath(const std::string& path);

// tessarine-file without the program name:
//   dump FILE.kgd           the file as JSON on out
//   dump FILE.kgl           the legend file's two lists as JSON
//   roundtrip IN OUT        read IN and write it again as OUT (a .kgl as a legend)
//   counts IN [--json] [--fabric-count N] [--strands N],
//   instructions IN [--json] [--round] [--whole] [--first-ws]
//                           (ReportCommand.h; counts reads the colour
//                           libraries in the first of libraryFolders that exists)
//   convert IN OUT          IN written as OUT's kind, .kgd or .tessarine (ConvertCommand.h)
// Returns 0, 1 when a file cannot be read or written (one line on err), or 2
// for a usage error. OUT is written through disk.
int runFileTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, DiskWriter& disk,
                const std::vector<std::string>& libraryFolders = {});

} // namespace tess
