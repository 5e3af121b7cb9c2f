// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project file (.kgd): twelve blocks in a fixed order, no signature.
//  1 project texts   2 colour palette (19)   3 symbol palette (25)
//  4 legend shown    5 legend box            6 chart settings
//  7 R, C            8 (R+1)(C+1) cells, row index fastest
//  9 N              10 N+1 lines            11 M      12 M+1 notes
// Bytes after block 12 are ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "model/CellGrid.h"
#include "model/FileIO.h"
#include "model/Records.h"

namespace tess {

struct ProjectFileData {
    ProjectInfo info;
    std::vector<LegendItem> paletteColors;
    std::vector<SymbolItem> paletteSymbols;
    int16_t legendShown = 1;
    LegendBoxRect legendBox;
    ChartSetup setup;
    CellGrid cells;
    std::vector<ChartLine> lines; // entry 0 included
    std::vector<ChartNote> notes; // entry 0 included
};

// charactersLost, when given, tells whether some text lost characters on the
// way: outside Windows-1252 (written as "?") or longer than a file string.
std::vector<uint8_t> encodeProjectFile(const ProjectFileData& data, bool* charactersLost = nullptr);

// Reads the blocks, taking as many palette entries as the given sizes. Throws
// tess::ProcessError with a reason when the bytes are not a readable project.
ProjectFileData decodeProjectFile(const uint8_t* bytes, size_t size, size_t colorCount = kPaletteColorCount,
                                  size_t symbolCount = kPaletteSymbolCount);

} // namespace tess
