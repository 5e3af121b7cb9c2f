// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Charts to make patterns of, built in code for the tests and the benchmark.
// Header only, like ProjectFixtures.h.
#include <string>

#include "chart/Chart.h"
#include "legend/DefaultLegend.h"

namespace tess::fixtures {

// The colour value of palette entry k: distinct for every k below 256.
inline ColorValue patternColour(int k) {
    return ColorValue((k * 37 + 11) % 256 + 256 * ((k * 91 + 40) % 256) + 65536 * ((k * 53 + 90) % 256));
}

// A Tessarine document of rows x cols cells in `colours` colours, each a DMC
// thread with a code of its own ("3000", "3001", ...), every colour used, in
// a pattern no two neighbouring rows repeat.
inline Chart patternDocument(int rows, int cols, int colours, GridKind kind = GridKind::Squares) {
    Chart c;
    c.format = ChartFormat::Document;
    c.projectInfo = {
        "Sampler", "Test Designer", "Mar 04, 2024", "", "Worked in whole cross stitch.", "Tessarine", "1.0"};
    c.settings.gridKind = kind;
    c.document.rows = rows;
    c.document.cols = cols;
    c.paletteSymbols = defaultSymbols();
    for (int k = 0; k < colours; ++k) {
        const std::string code = std::to_string(3000 + k);
        c.paletteColors.push_back(LegendItem{kTrue16, "DMC " + code + " Thread " + std::to_string(k),
                                             patternColour(k), "DMC", code});
    }
    c.cells.allocate(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int col = 1; col <= cols; ++col) {
            const int k = (r * 7 + col * 3 + (r / 5) * (col / 4)) % colours;
            c.cells(r, col).color = std::to_string(patternColour(k));
        }
    return c;
}

} // namespace tess::fixtures
