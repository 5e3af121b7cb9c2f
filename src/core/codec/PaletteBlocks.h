// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour and symbol blocks a project file and a legend file share: the
// records one after another, field by field, with no count in front.
#include <vector>

#include "codec/BinaryIO.h"
#include "model/Records.h"

namespace tess {

void writeColorBlock(BinaryWriter& w, const std::vector<LegendItem>& colors);
void writeSymbolBlock(BinaryWriter& w, const std::vector<SymbolItem>& symbols);

// Read exactly count records; a record cut short throws tess::ProcessError 62.
std::vector<LegendItem> readColorBlock(BinaryReader& r, size_t count);
std::vector<SymbolItem> readSymbolBlock(BinaryReader& r, size_t count);

} // namespace tess
