// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Tessarine document with something in every part, built in code, and the
// comparison the document tests make of two charts.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "chart/Chart.h"

namespace tess::fixtures {

// rows x cols cells of the kind, with 40 palette colours (some with a library
// and code), two palette symbols, a stitch of its own, two repeats, cells of
// many colours, symbols, a cable and a "skip", a line, a note, and texts that
// need escaping. At least 6 rows and 6 columns, so that all of it lies inside.
inline Chart sampleDocument(GridKind kind, int rows, int cols) {
    Chart c;
    c.format = ChartFormat::Document;
    c.settings.gridKind = kind;
    c.document.rows = rows;
    c.document.cols = cols;
    c.projectInfo.projectName = "Winter \xE2\x9D\x84 mittens";
    c.projectInfo.designer = "A. Knitter";
    c.projectInfo.description = "Two lines\r\nof description";
    c.document.fabric = Fabric{"Evenweave", 28, 2, 1};
    c.document.stitchesPerInch = 5.5;
    c.document.rowsPerInch = 7.25;
    c.document.inTheRound = true;
    c.document.boldEvery = 5;
    c.document.page = PageSetup{PaperSize::A4, true, 0.25, 0.5, 0.75, 1};
    for (int i = 0; i < 40; ++i)
        c.paletteColors.push_back(LegendItem{i % 2 ? kTrue16 : kFalse16, "Color " + std::to_string(i),
                                             ColorValue(i * 400000), i % 3 ? "DMC" : "",
                                             std::to_string(300 + i), i == 7 ? "heart" : ""});
    c.paletteSymbols.push_back(SymbolItem{1, kTrue16, "Purl", "imagedash"});
    c.paletteSymbols.push_back(SymbolItem{2, kFalse16, "", "imagecable2leftleft"});
    c.paletteSymbols.push_back(SymbolItem{6, kTrue16, "3/3 LC", "cross3over3left"});
    c.document.stitches.push_back(UserStitch{"user1", "Q", "Twisted knit", "k1 tbl", "p1 tbl", 1, 1});
    c.document.repeats.push_back(RepeatBox{2, 5, 0, 0, 3});
    c.document.repeats.push_back(RepeatBox{0, 0, 3, 6, 0});
    c.cells.allocate(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int col = 1; col <= cols; ++col)
            if ((r * 7 + col * 3) % 5)
                c.cells(r, col).color = std::to_string(((r + col) % 40) * 400000);
    c.cells(1, 1).symbol = "dash";
    c.cells(2, 3).symbol = "cable2leftleft_cell1";
    c.cells(2, 4).symbol = "cable2leftleft_cell2";
    // The stitches of documents: a six-cell cable, a twist and a bobble.
    for (int k = 1; k <= 6; ++k)
        c.cells(3, k).symbol = "cross3over3left_cell" + std::to_string(k);
    c.cells(1, 2).symbol = "twistright_cell1";
    c.cells(1, 3).symbol = "twistright_cell2";
    c.cells(1, 4).symbol = "bobble";
    c.cells(rows, cols).symbol = "user1";
    c.cells(rows, 1).color = "skip";
    c.lines = {ChartLine{}, ChartLine{1, 1, 1, rows, cols, 3, 2, 255}};
    c.notes = {ChartNote{}, ChartNote{"Start here", 12.5f, -30}};
    c.legendBox = LegendBoxRect{100, 200, 300, 400};
    c.settings.squaresIndex = 4;
    c.settings.gridColor = 255;
    return c;
}

inline void expectSameChart(const Chart& a, const Chart& b) {
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.projectInfo, b.projectInfo);
    EXPECT_EQ(a.paletteColors, b.paletteColors);
    EXPECT_EQ(a.paletteSymbols, b.paletteSymbols);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.document, b.document);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.legendBox, b.legendBox);
    ASSERT_EQ(a.cells.rows(), b.cells.rows());
    ASSERT_EQ(a.cells.cols(), b.cells.cols());
    for (int r = 1; r <= a.cells.rows(); ++r)
        for (int c = 1; c <= a.cells.cols(); ++c) {
            ASSERT_EQ(a.cells(r, c).color, b.cells(r, c).color) << r << "," << c;
            ASSERT_EQ(a.cells(r, c).symbol, b.cells(r, c).symbol) << r << "," << c;
        }
}

} // namespace tess::fixtures
