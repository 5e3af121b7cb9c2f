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
#include "model/Platform.h"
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

// No chart this program can make comes near this size; a larger file is
// refused before it is read.
constexpr uint64_t kMaxProjectFileBytes = 64ull << 20;

// Whole files. The reader refuses anything but a regular file of at most
// maxBytes, without reading it (tess::ProcessError).
std::vector<uint8_t> readWholeFile(const std::string& path, uint64_t maxBytes = kMaxProjectFileBytes);

// Replaces the file at path only once the new one is complete on the disk:
// writes a temporary file beside it, syncs it, renames it over the target and
// syncs the folder. Saving over a file keeps its permission bits; saving
// through a symbolic link writes the file the link points to and leaves the
// link in place. Throws tess::ProcessError (61 disk full, 70 permission
// denied, 75 otherwise) with the old file untouched and no temporary file left.
void writeFileAtomically(DiskWriter& disk, const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace tess
