// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart a command reads, from either kind of file: a Tessarine document
// or a .kgd project. The bytes decide which, whatever the file is called, as
// the program's Open does.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

struct ChartFileBytes {
    std::vector<uint8_t> bytes;
    bool document = false;
};

// The whole file, up to the size its kind may have (tess::ProcessError past it).
ChartFileBytes readChartFileBytes(const std::string& path);

// The chart in the file. A .kgd comes back as a sheet (format Sheet) with its
// palette, cells, lines, notes and settings, its cells laid out as the file
// holds them; a document as the document reader gives it.
Chart decodeAnyChart(const ChartFileBytes& file);

} // namespace tess
