// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the starting corpus for the legend reader's fuzz target into the
// folder given on the command line: a few legends built in code.
#include <cstdio>
#include <string>
#include <vector>

#include "codec/BinaryIO.h"
#include "codec/LegendFile.h"
#include "legend/DefaultLegend.h"

using namespace tess;

namespace {

bool write(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_legend_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<LegendItem> marked = dialogDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    for (size_t i = 0; i < marked.size(); i += 3)
        marked[i].inLegend = kTrue16;
    for (size_t i = 0; i < symbols.size(); i += 4)
        symbols[i].inLegend = kTrue16;
    marked[2].description = "caf\xC3\xA9 \xE2\x82\xAC";
    std::vector<LegendItem> blank = startupDefaultColors();
    std::vector<SymbolItem> blankSymbols = defaultSymbols();
    for (LegendItem& c : blank)
        c.description.clear();
    for (SymbolItem& s : blankSymbols)
        s.description.clear();
    // The longest text a record holds, so lengths near the top get mutated too.
    std::vector<LegendItem> longest = startupDefaultColors();
    longest[18].description.assign(kMaxFileString, 'x');
    std::vector<uint8_t> withTail = encodeLegendFile(marked, symbols);
    withTail.insert(withTail.end(), {0xDE, 0xAD, 0xBE, 0xEF});

    const bool ok = write(dir, "startup.kgl", encodeLegendFile(startupDefaultColors(), defaultSymbols())) &&
                    write(dir, "marked.kgl", encodeLegendFile(marked, symbols)) &&
                    write(dir, "blank.kgl", encodeLegendFile(blank, blankSymbols)) &&
                    write(dir, "tail.kgl", withTail) &&
                    write(dir, "longest.kgl", encodeLegendFile(longest, defaultSymbols()));
    if (!ok)
        std::fprintf(stderr, "write_legend_fuzz_seeds: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
