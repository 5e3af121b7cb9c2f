// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the project reader. Whatever it accepts must save
// and open again to the same project, and saving must give back the bytes it
// read (up to the end of the notes) unless a text was too long to save whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codec/BinaryIO.h"
#include "codec/ProjectFile.h"
#include "codec/Win1252.h"
#include "model/ProcessError.h"

namespace {

using namespace tess;

bool fitsFileString(const std::string& utf8) {
    return utf8ToWin1252(utf8).size() <= kMaxFileString;
}

bool everyTextFits(const ProjectFileData& d) {
    const ProjectInfo& p = d.info;
    bool ok = true;
    for (const std::string* t : {&p.projectName, &p.designer, &p.created, &p.revised, &p.description,
                                 &p.programName, &p.programVersion})
        ok = ok && fitsFileString(*t);
    for (const LegendItem& c : d.paletteColors)
        ok = ok && fitsFileString(c.description);
    for (const SymbolItem& s : d.paletteSymbols)
        ok = ok && fitsFileString(s.description) && fitsFileString(s.symbolKey);
    const ChartSetup& s = d.setup;
    for (const std::string* t :
         {&s.cellSize, &s.squaresIndex, &s.stitchesIndex, &s.rowsIndex, &s.gridType, &s.brickOrientation})
        ok = ok && fitsFileString(*t);
    for (int c = 0; c <= d.cells.cols(); ++c)
        for (int r = 0; r <= d.cells.rows(); ++r)
            ok = ok && fitsFileString(d.cells(r, c).color) && fitsFileString(d.cells(r, c).symbol);
    for (const ChartNote& n : d.notes)
        ok = ok && fitsFileString(n.text);
    return ok;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_project_reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProjectFileData d;
    try {
        d = decodeProjectFile(data, size);
    } catch (const ProcessError&) {
        return 0; // a damaged file is refused; that is all we ask
    }
    const std::vector<uint8_t> saved = encodeProjectFile(d);
    if (everyTextFits(d) && (saved.size() > size || std::memcmp(saved.data(), data, saved.size()) != 0))
        fail("saving did not give back the bytes that were read");

    ProjectFileData again;
    try {
        again = decodeProjectFile(saved.data(), saved.size());
    } catch (const ProcessError&) {
        fail("a saved project cannot be opened");
    }
    if (encodeProjectFile(again) != saved)
        fail("a saved project opens to something else");
    return 0;
}
