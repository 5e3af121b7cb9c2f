// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/LegendFile.h"

#include <cstdio>

#include <sys/stat.h>

#include "codec/BinaryIO.h"
#include "codec/PaletteBlocks.h"
#include "codec/ProjectFile.h"
#include "model/ProcessError.h"

namespace tess {

std::vector<uint8_t> encodeLegendFile(const std::vector<LegendItem>& colors,
                                      const std::vector<SymbolItem>& symbols, bool* charactersLost) {
    BinaryWriter w;
    writeColorBlock(w, colors);
    writeSymbolBlock(w, symbols);
    if (charactersLost)
        *charactersLost = w.charactersLost();
    return std::move(w.bytes());
}

LegendFileData decodeLegendFile(const uint8_t* bytes, size_t size, size_t colorCount, size_t symbolCount) {
    BinaryReader r(bytes, size);
    LegendFileData d;
    d.paletteColors = readColorBlock(r, colorCount);
    d.paletteSymbols = readSymbolBlock(r, symbolCount);
    return d;
}

size_t maxLegendFileBytes() {
    // Every record at its longest: two Int16 and two full strings per symbol,
    // an Int16, a full string and an Int32 per colour.
    return kPaletteColorCount * (2 + 2 + kMaxFileString + 4) +
           kPaletteSymbolCount * (2 + 2 + 2 * (2 + kMaxFileString));
}

LegendFileData readLegendFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw ProcessError(err::FileNotFound, "File not found");
    // Only the bytes a legend can use are read: whatever follows is ignored
    // anyway, and a huge file given a legend's name costs nothing.
    struct stat st {};
    std::vector<uint8_t> bytes;
    bool failed = ::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode);
    if (!failed) {
        bytes.resize(maxLegendFileBytes());
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        failed = std::ferror(f) != 0;
        bytes.resize(got);
    }
    std::fclose(f);
    if (failed)
        throw ProcessError(err::PathFileAccessError, "Path/File access error");
    return decodeLegendFile(bytes.data(), bytes.size());
}

} // namespace tess
