// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart read from either kind of file without laying out a sheet: what the
// commands that only read a chart (the pattern) need of it.
#include <string>

#include "chart/Chart.h"
#include "codec/ProjectFile.h"

namespace tess {

// A .kgd file's contents as a chart (format Sheet): its texts, palette,
// cells, lines, notes and settings, the lists' positions read as Open reads
// them, the cells as the file lays them out.
Chart chartFromProjectFile(ProjectFileData data);

// A Tessarine document or a .kgd, told apart by their first bytes, whatever
// the file is called. Throws ProcessError with the reader's reason.
Chart readChartFile(const std::string& path);

} // namespace tess
