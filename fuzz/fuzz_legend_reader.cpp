// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the legend file reader. Whatever it accepts must
// save and read again to the same lists, and saving must give back the bytes
// it read (up to the last symbol record) unless a text was too long to save
// whole. A refused file must be refused with the program's own error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codec/BinaryIO.h"
#include "codec/LegendFile.h"
#include "codec/Win1252.h"
#include "model/ProcessError.h"

namespace {

using namespace tess;

bool fitsFileString(const std::string& utf8) {
    return utf8ToWin1252(utf8).size() <= kMaxFileString;
}

bool everyTextFits(const LegendFileData& d) {
    bool ok = true;
    for (const LegendItem& c : d.paletteColors)
        ok = ok && fitsFileString(c.description);
    for (const SymbolItem& s : d.paletteSymbols)
        ok = ok && fitsFileString(s.description) && fitsFileString(s.symbolKey);
    return ok;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_legend_reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LegendFileData d;
    try {
        d = decodeLegendFile(data, size);
    } catch (const ProcessError& e) {
        if (e.number() != err::InputPastEndOfFile)
            fail("a damaged legend gave an unexpected error");
        return 0;
    }
    if (d.paletteColors.size() != kPaletteColorCount || d.paletteSymbols.size() != kPaletteSymbolCount)
        fail("the lists do not have their sizes");
    const std::vector<uint8_t> saved = encodeLegendFile(d.paletteColors, d.paletteSymbols);
    if (everyTextFits(d) && (saved.size() > size || std::memcmp(saved.data(), data, saved.size()) != 0))
        fail("saving did not give back the bytes that were read");

    LegendFileData again;
    try {
        again = decodeLegendFile(saved.data(), saved.size());
    } catch (const ProcessError&) {
        fail("a saved legend cannot be read");
    }
    if (again.paletteColors != d.paletteColors || again.paletteSymbols != d.paletteSymbols)
        fail("a saved legend reads as something else");
    return 0;
}
