// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project files built in code for the tests, the fuzz seeds and the benchmarks.
// Header only so the seed writer and the benchmarks can use it without the
// test support library.
#include <array>
#include <string>

#include "chart/Chart.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "sheet/GridGeometry.h"

namespace tess::fixtures {

// The densest chart a portrait letter page holds: 15 squares per inch at 100 %,
// half-inch margins, the grid starting below the title block. Every cell has a
// colour and a symbol; 20 lines (entries 1..20) and 10 notes (entries 1..10).
inline ProjectFileData densestProject() {
    ProjectFileData d;
    d.info = {"Densest chart",      "Test Designer", "Mar 04, 2024", "Mar 05, 2024",
              "Every cell painted", "Tessarine",     "1.0"};
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    d.legendShown = 1;
    d.legendBox = {1500, 9000, 2400, 2600};
    // List indexes as the program stores them: 12 is "15 squares/in".
    d.setup = {0, 0, "125", "12", "2", "2", 1, "s", "h", 720.0f, 720.0f, 720.0f};

    const double side = cellSideTwips(15, 1);
    const double x0 = 720, y0 = 1420;
    const int cols = countCells(x0, side, 12240 - 720);
    const int rows = countCells(y0, side, 15840 - 720);
    d.cells.allocate(rows, cols);
    layoutCells(d.cells, rows, cols, x0, y0, side, side, 1, false);

    static const std::array<const char*, 6> symbols = {"symbol1", "dash",         "circle",
                                                       "caret",   "forwardslash", "backwardslash"};
    static const std::array<const char*, 5> colors = {"255", "16777215", "8421504", "65535", "0"};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            d.cells(r, c).color = colors[static_cast<size_t>(r + c) % colors.size()];
            d.cells(r, c).symbol = symbols[static_cast<size_t>(r * 7 + c) % symbols.size()];
        }

    d.lines.resize(21);
    for (int k = 1; k <= 20; ++k)
        d.lines[k] = {k, 1, 1, k + 5, cols, 3, 1 + k % 3, k % 2 ? 0 : 255};
    d.notes.resize(11);
    for (int k = 1; k <= 10; ++k)
        d.notes[k] = {"Note " + std::to_string(k) + ": decrease é €", 800.0f + 100.0f * k,
                      1500.0f + 250.0f * k};
    return d;
}

// The largest document: 1,000 x 1,000 squares in 64 colours, laid out as an
// imported photograph is - patches a few cells across with a scatter of odd
// stitches in them - with the stitch symbols in one corner, 20 lines, 10 notes.
inline Chart hugeDocument(int side = 1000, int colorCount = 64) {
    Chart c;
    c.format = ChartFormat::Document;
    c.projectInfo = {"Huge chart", "Test Designer", "Mar 04, 2024", "", "A photograph", "Tessarine", "1.0"};
    c.document.rows = c.document.cols = side;
    c.paletteSymbols = defaultSymbols();
    for (int i = 0; i < colorCount; ++i) {
        const ColorValue v = ColorValue((i * 37 % 256) + 256 * (i * 91 % 256) + 65536 * (i * 53 % 256));
        c.paletteColors.push_back(LegendItem{kTrue16, "DMC " + std::to_string(100 + i) + " Thread color", v,
                                             "DMC", std::to_string(100 + i)});
    }
    std::vector<CellText> colors;
    for (const LegendItem& e : c.paletteColors)
        colors.emplace_back(std::to_string(e.color));
    c.cells.allocate(side, side);
    uint32_t noise = 12345;
    for (int r = 1; r <= side; ++r)
        for (int col = 1; col <= side; ++col) {
            noise = noise * 1103515245u + 12345u;
            int k = (r / 9 * 5 + col / 6 * 3) % colorCount;
            if ((noise >> 16) % 8 == 0)
                k = int((noise >> 8) % uint32_t(colorCount));
            c.cells(r, col).color = colors[size_t(k)];
        }
    static const std::array<const char*, 4> symbols = {"dash", "circle", "forwardslash", "symbol3"};
    for (int r = 1; r <= 50; ++r)
        for (int col = 1; col <= 50; ++col)
            c.cells(r, col).symbol = symbols[size_t(r + col) % symbols.size()];
    c.lines.resize(21);
    for (int k = 1; k <= 20; ++k)
        c.lines[k] = {k, 1, 1, k * 40, side, 3, 1 + k % 3, k % 2 ? 0 : 255};
    c.notes.resize(11);
    for (int k = 1; k <= 10; ++k)
        c.notes[k] = {"Note " + std::to_string(k), 100.0f * k, 250.0f * k};
    return c;
}

} // namespace tess::fixtures
