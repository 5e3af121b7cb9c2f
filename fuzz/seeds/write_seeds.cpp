// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the project reader's fuzz target (committed in
// fuzz/corpus/fuzz_project_reader) into the folder given on the command line:
// a few small projects built in code.
#include <cstdio>
#include <string>

#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "sheet/GridGeometry.h"

using namespace tess;

namespace {

ProjectFileData withDefaults() {
    ProjectFileData d;
    d.info = {"Project1", "", "Jan 02, 2024", "", "", "Tessarine", "1.0"};
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    d.legendBox = {1500, 9000, 2400, 2600};
    d.setup = {0, 0, "125", "15", "", "", 1, "s", "h", 720.0f, 720.0f, 720.0f};
    return d;
}

ProjectFileData painted(int rows, int cols, int lines, int notes) {
    ProjectFileData d = withDefaults();
    const double side = cellSideTwips(15, 1);
    d.cells.allocate(rows, cols);
    layoutCells(d.cells, rows, cols, 720, 1420, side, side, 1, false);
    const char* symbols[] = {"dash", "circle", "cable2leftright_cell1", "cable2leftright_cell2", ""};
    const char* colors[] = {"255", "0", "skip", "", "16777215"};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            d.cells(r, c).color = colors[(r + c) % 5];
            d.cells(r, c).symbol = symbols[(r * 3 + c) % 5];
        }
    d.lines.resize(static_cast<size_t>(lines) + 1);
    for (int k = 1; k <= lines; ++k)
        d.lines[k] = {k, 1, 1, k, cols, 2, 1, 255};
    d.notes.resize(static_cast<size_t>(notes) + 1);
    for (int k = 1; k <= notes; ++k)
        d.notes[k] = {"note \xC3\xA9\xE2\x82\xAC " + std::to_string(k), 900.0f, 1500.0f};
    return d;
}

bool write(const std::string& dir, const char* name, const ProjectFileData& d) {
    const auto bytes = encodeProjectFile(d);
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    ProjectFileData brick = painted(3, 4, 0, 0);
    brick.setup.gridType = "b";
    brick.setup.brickOrientation = "v";
    brick.setup.scaleIndex = 1;
    const bool ok = write(dir, "empty.kgd", withDefaults()) && write(dir, "small.kgd", painted(2, 3, 1, 1)) &&
                    write(dir, "medium.kgd", painted(12, 10, 4, 3)) && write(dir, "brick.kgd", brick);
    if (!ok)
        std::fprintf(stderr, "write_fuzz_seeds: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
