// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Legend files in the data folder: read, write and delete by legend name,
// never reaching outside the folder, and the warning text for a failure.
#include <string>
#include <vector>

#include "codec/LegendFile.h"

namespace tess {

// "Can't Save " + path, then "Error code: " + number, then "Desc.: " +
// description, one per line.
std::string legendFileErrorText(const std::string& action, const std::string& path, int number,
                                const std::string& description);

// The legend file of that name. Only an ordinary file inside the folder is
// read, never a link. Throws tess::ProcessError (53 missing, 75 not an
// ordinary file or a name that is not a plain file name, 62 damaged).
LegendFileData readLegendFileInFolder(const std::string& dataFolder, const std::string& name);

// Writes a complete new file beside the old one, swaps it in and syncs the
// folder, so a failed write leaves the old file whole. A read-only legend file
// is not replaced. Throws tess::ProcessError (70 read-only, 75 otherwise).
// charactersLost, when given, tells whether some text was written as "?".
void writeLegendFileInFolder(const std::string& dataFolder, const std::string& name,
                             const std::vector<LegendItem>& colors, const std::vector<SymbolItem>& symbols,
                             bool* charactersLost = nullptr);

// Removes the legend file when there is one (a link goes, not what it points
// to); a missing file is no error. Throws tess::ProcessError 75 on failure.
void deleteLegendFileInFolder(const std::string& dataFolder, const std::string& name);

} // namespace tess
