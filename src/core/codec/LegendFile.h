// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend file (.kgl): the 19 colour records and the 25 symbol records of a
// project file's palette blocks, nothing before them; bytes after them are
// ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Records.h"

namespace tess {

struct LegendFileData {
    std::vector<LegendItem> paletteColors;
    std::vector<SymbolItem> paletteSymbols;
};

// charactersLost, when given, tells whether some text lost characters on the
// way into the file (written as "?", or cut).
std::vector<uint8_t> encodeLegendFile(const std::vector<LegendItem>& colors,
                                      const std::vector<SymbolItem>& symbols, bool* charactersLost = nullptr);

// Reads exactly colorCount and symbolCount records. Every length is checked
// against the bytes that remain: a short or damaged file throws
// tess::ProcessError 62 and nothing is allocated beyond the file's own size.
LegendFileData decodeLegendFile(const uint8_t* bytes, size_t size, size_t colorCount = kPaletteColorCount,
                                size_t symbolCount = kPaletteSymbolCount);

// The most bytes a legend file's records can fill; the reader looks no further.
size_t maxLegendFileBytes();

// The whole file at path.
LegendFileData readLegendFile(const std::string& path);

} // namespace tess
