// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart read from either kind of file without laying out a sheet: what the
// commands that only read a chart (the pattern) need of it.
#include <string>

#include "chart/Chart.h"
#include "codec/ProjectFile.h"

namespace tess {

// The chart a .kgd holds: its texts, palette, cells and settings, the
// lists' positions read as Open reads them.
Chart chartFromProjectFile(ProjectFileData&& data);

// A Tessarine document or a .kgd, told apart by their first bytes, whatever
// the file is called. Throws ProcessError with the reader's reason.
Chart readChartFile(const std::string& path);

} // namespace tess
