// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PatternFixtures.h"
#include "RecordingSurface.h"
#include "colour/LibraryCatalogue.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

using fixtures::patternColour;
using fixtures::patternDocument;

PatternLayout layOut(const Chart& chart, const PatternOptions& options = {},
                     LibraryCatalogue* libraries = nullptr) {
    test::RecordingSurface measure(1, "", 16777215, true);
    return layoutPattern(chart, options, {measure, libraries});
}

std::vector<std::string> labels(const PatternLayout& l) {
    std::vector<std::string> out;
    for (const PatternPage& p : l.pages)
        out.push_back(p.label);
    return out;
}

// Every cell of the area lies on a page; pages hold no more than fits, and
// neighbours share exactly the overlap.
void expectPiecesTile(const PatternLayout& l, const std::string& what) {
    const int overlap = l.options.overlap;
    ASSERT_EQ(int(l.pieces.size()), l.mapRows * l.mapCols) << what;
    std::vector<int> seen(size_t(l.rows()) * size_t(l.cols()), 0);
    for (const ChartPiece& p : l.pieces) {
        EXPECT_LE(p.cells.bottom - p.cells.top + 1, l.rowsPerPage) << what;
        EXPECT_LE(p.cells.right - p.cells.left + 1, l.colsPerPage) << what;
        for (int r = p.cells.top; r <= p.cells.bottom; ++r)
            for (int c = p.cells.left; c <= p.cells.right; ++c)
                ++seen[size_t(r - l.area.top) * size_t(l.cols()) + size_t(c - l.area.left)];
        EXPECT_EQ(p.overlapTop, p.mapRow > 0 ? overlap : 0) << what;
        EXPECT_EQ(p.overlapLeft, p.mapCol > 0 ? overlap : 0) << what;
        EXPECT_EQ(p.overlapBottom, p.mapRow + 1 < l.mapRows ? overlap : 0) << what;
        EXPECT_EQ(p.overlapRight, p.mapCol + 1 < l.mapCols ? overlap : 0) << what;
        if (p.mapCol > 0) {
            const ChartPiece& left = l.pieces[size_t(p.mapRow * l.mapCols + p.mapCol - 1)];
            EXPECT_EQ(left.cells.right - p.cells.left + 1, overlap) << what;
        }
        if (p.mapRow > 0) {
            const ChartPiece& above = l.pieces[size_t((p.mapRow - 1) * l.mapCols + p.mapCol)];
            EXPECT_EQ(above.cells.bottom - p.cells.top + 1, overlap) << what;
        }
    }
    for (size_t k = 0; k < seen.size(); ++k)
        ASSERT_GE(seen[k], 1) << what << ": cell " << k << " is on no page";
}

TEST(PatternLayout, ByDefaultA14CountChartIsTenCellsToTheInchOnLetter) {
    const Chart chart = patternDocument(30, 40, 12);
    ASSERT_EQ(chart.document.fabric.count, 14);
    const PatternOptions o = defaultPatternOptions(chart);
    EXPECT_EQ(o.cellsPerInch, 10);
    EXPECT_EQ(o.overlap, 2);
    const PatternLayout l = layOut(chart, o);
    EXPECT_DOUBLE_EQ(l.cellWidth, 144);
    EXPECT_DOUBLE_EQ(l.cellHeight, 144);
    EXPECT_DOUBLE_EQ(l.pageWidth, 12240);
    EXPECT_DOUBLE_EQ(l.pageHeight, 15840);
    EXPECT_EQ(labels(l), (std::vector<std::string>{"Cover", "Key 1", "Chart 1"}));
}

TEST(PatternLayout, TheChartIsSplitIntoPagesThatOverlap) {
    struct Case {
        int rows, cols, overlap;
        PaperSize paper;
        bool landscape;
    };
    // Sizes around what one page holds, and the largest chart.
    const PatternLayout probe = layOut(patternDocument(10, 10, 2));
    const int perRow = probe.colsPerPage, perCol = probe.rowsPerPage;
    const std::vector<Case> cases = {
        {perCol, perRow, 2, PaperSize::Letter, false}, // exactly one page
        {perCol + 1, perRow + 1, 2, PaperSize::Letter, false},
        {3 * perCol, 2 * perRow + 5, 0, PaperSize::Letter, false},
        {100, 100, 2, PaperSize::A4, true},
        {400, 300, 5, PaperSize::A4, false},
    };
    for (const Case& c : cases) {
        PatternOptions o;
        o.overlap = c.overlap;
        o.page.paper = c.paper;
        o.page.landscape = c.landscape;
        const PatternLayout l = layOut(patternDocument(c.rows, c.cols, 3), o);
        const std::string what = std::to_string(c.rows) + " x " + std::to_string(c.cols);
        expectPiecesTile(l, what);
        if (c.rows <= l.rowsPerPage && c.cols <= l.colsPerPage) {
            EXPECT_EQ(l.pieces.size(), 1u) << what;
        }
        // No more pages than needed: one page fewer each way would not hold the area.
        if (l.mapCols > 1) {
            EXPECT_LT((l.mapCols - 1) * (l.colsPerPage - c.overlap) + c.overlap, c.cols) << what;
        }
        if (l.mapRows > 1) {
            EXPECT_LT((l.mapRows - 1) * (l.rowsPerPage - c.overlap) + c.overlap, c.rows) << what;
        }
        // Landscape A4 pages are wider than they are tall.
        EXPECT_EQ(l.pageWidth > l.pageHeight, c.landscape) << what;
    }
}

TEST(PatternLayout, RowsAndColumnsAreNumberedFromWhereTheWorkStarts) {
    // A squares chart from the top left, a knitting chart from the bottom right.
    Chart squares = patternDocument(20, 30, 3);
    const PatternLayout s = layOut(squares);
    EXPECT_EQ(s.rowNumber(1), 1);
    EXPECT_EQ(s.rowNumber(20), 20);
    EXPECT_EQ(s.columnNumber(1), 1);
    Chart knit = patternDocument(20, 30, 3, GridKind::Knitting);
    const PatternLayout k = layOut(knit);
    EXPECT_EQ(k.rowNumber(20), 1);
    EXPECT_EQ(k.rowNumber(1), 20);
    EXPECT_EQ(k.columnNumber(30), 1);
    EXPECT_EQ(k.sheetRowOf(k.rowNumber(7)), 7);
    EXPECT_EQ(k.sheetColOf(k.columnNumber(9)), 9);
}

TEST(PatternLayout, ASheetsPatternIsTheAreaItsCellsUse) {
    Chart sheet;
    sheet.cells.allocate(60, 50);
    sheet.cells(12, 7).color = "255";
    sheet.cells(30, 20).symbol = "dash";
    sheet.cells(31, 40).color = "skip"; // no bead position is no stitch
    const CellRange area = patternArea(sheet);
    EXPECT_EQ(area, (CellRange{12, 7, 30, 20}));
    sheet.cells.allocate(60, 50);
    EXPECT_EQ(patternArea(sheet), (CellRange{1, 1, 60, 50})) << "an empty sheet is printed whole";
    Chart doc = patternDocument(5, 6, 2);
    doc.cells(1, 1).color.clear();
    EXPECT_EQ(patternArea(doc), (CellRange{1, 1, 5, 6})) << "a document is printed whole";
}

TEST(PatternLayout, KeyRowsNameEachColoursSymbolLibraryAndCount) {
    Chart chart = patternDocument(30, 40, 12);
    LibraryCatalogue libraries;
    libraries.setFolders({}, "");
    libraries.add({"DMC", LibraryKind::Thread, 0, 0, {{"3003", "Medium Red", 1, 2, 3}}});
    const PatternLayout l = layOut(chart, {}, &libraries);
    ASSERT_EQ(l.keyRows.size(), 12u);
    long total = 0;
    for (size_t k = 0; k < l.keyRows.size(); ++k) {
        const KeyRow& row = l.keyRows[k];
        EXPECT_EQ(row.kind, KeyRow::Kind::Colour);
        EXPECT_TRUE(row.hasColor);
        EXPECT_EQ(row.color, patternColour(int(k)));
        EXPECT_EQ(row.symbol, patternSymbols()[size_t(l.symbols.symbolOf(row.color))].text);
        EXPECT_EQ(row.code, "DMC " + std::to_string(3000 + k));
        EXPECT_NE(row.toBuy.find("skein"), std::string::npos) << row.toBuy;
        total += row.count;
    }
    EXPECT_EQ(total, 30 * 40);
    // The library names the colour it knows; the others keep their description.
    EXPECT_EQ(l.keyRows[3].name, "Medium Red");
    EXPECT_EQ(l.keyRows[4].name, "DMC 3004 Thread 4");
}

TEST(PatternLayout, KeyNamesWrapWholeAndRowsNeverSplitAcrossPages) {
    Chart chart = patternDocument(40, 40, 200);
    const std::string longName =
        "A very long description of a thread colour that goes on and on past any column width, "
        "with a word longer than a line: Pneumonoultramicroscopicsilicovolcanoconiosisandmoreandmoreletters";
    chart.paletteColors[7].description = longName;
    chart.paletteColors[7].library.clear();
    const PatternLayout l = layOut(chart);
    ASSERT_EQ(l.keyRows.size(), 200u) << "every colour is used";
    const KeyRow& row = *std::find_if(l.keyRows.begin(), l.keyRows.end(),
                                      [](const KeyRow& r) { return r.color == patternColour(7); });
    ASSERT_GT(row.nameLines.size(), 2u);
    std::string joined;
    for (const std::string& line : row.nameLines) {
        test::RecordingSurface m(1);
        m.setFont(kPatternTextFont, 9);
        EXPECT_LE(m.textWidth(line), l.keyColumnWidth[kKeyName]) << line;
        joined += line;
    }
    std::string squeezed;
    for (char ch : longName)
        if (ch != ' ')
            squeezed += ch;
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    EXPECT_EQ(joined, squeezed) << "nothing of the name is left out";

    // Every row on exactly one key page, in order, each page within its room.
    const double room = l.body.height - l.keyHeaderHeight;
    int next = 0, keyPages = 0;
    for (const PatternPage& p : l.pages) {
        if (p.kind != PatternPageKind::Key)
            continue;
        ++keyPages;
        EXPECT_EQ(p.first, next);
        double used = 0;
        for (int k = 0; k < p.count; ++k)
            used += l.keyRows[size_t(p.first + k)].height;
        EXPECT_LE(used, room) << p.label;
        next += p.count;
    }
    EXPECT_EQ(next, 200);
    EXPECT_GT(keyPages, 1);
}

TEST(PatternLayout, PagesComeAsCoverKeyChartAndInstructions) {
    Chart knit = patternDocument(12, 10, 3, GridKind::Knitting);
    knit.cells(12, 1).symbol = "forwardslash";
    knit.cells(12, 2).symbol = "circle";
    const PatternLayout l = layOut(knit);
    const std::vector<std::string> got = labels(l);
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got.front(), "Cover");
    EXPECT_EQ(got[1], "Key 1");
    EXPECT_EQ(got[2], "Chart 1");
    EXPECT_EQ(got.back(), "Instructions 1");
    // The written rows count as the chart does: row 1 is its bottom row, and
    // the stitch key lists the blank square and both stitches.
    bool row1 = false;
    for (const std::string& line : l.instructionLines)
        row1 = row1 || line.rfind("Row 1 (RS)", 0) == 0;
    EXPECT_TRUE(row1);
    int stitches = 0;
    for (const KeyRow& row : l.keyRows)
        stitches += row.kind == KeyRow::Kind::Stitch ? 1 : 0;
    EXPECT_EQ(stitches, 3);
    EXPECT_TRUE(l.keyRows[0].symbol.empty()) << "knitting charts mark colours by their fills only";
}

TEST(PatternLayout, TheCoverGivesSizeFabricStrandsAndColours) {
    Chart chart = patternDocument(30, 40, 12);
    chart.document.fabric = {"Evenweave", 28, 2, 1};
    chart.projectInfo.description = "Start in the middle.\r\nCopyright 2024 Ann Smith\r\nUse one strand.";
    const PatternLayout l = layOut(chart);
    const PatternCover& c = l.cover;
    EXPECT_EQ(c.title, "Sampler");
    EXPECT_EQ(c.designer, "Designed by Test Designer");
    EXPECT_EQ(c.copyright, "Copyright 2024 Ann Smith");
    EXPECT_EQ(c.facts,
              (std::vector<std::string>{"Size: 40 \u00D7 30 stitches",
                                        "Finished size on 28-count Evenweave over 2: 2.9 \u00D7 2.1 in "
                                        "(7.3 \u00D7 5.4 cm)",
                                        "Fabric: 28-count Evenweave over 2, 1 strand", "Colors: 12"}));
    EXPECT_EQ(c.notesLines, (std::vector<std::string>{"Start in the middle.", "Use one strand."}));
    EXPECT_EQ(c.notesOnCover, 2);
    // The picture keeps the chart's shape inside the body.
    EXPECT_NEAR(c.picture.width / c.picture.height, 40.0 / 30.0, 1e-9);
    EXPECT_GE(c.picture.left, l.body.left);
    EXPECT_LE(c.picture.right(), l.body.right() + 1e-9);

    // Without a copyright line the designer and the year the chart was made stand in.
    chart.projectInfo.description = "";
    EXPECT_EQ(layOut(chart).cover.copyright, "\u00A9 2024 Test Designer");
}

TEST(PatternLayout, NotesTooLongForTheCoverGoOnPagesOfTheirOwn) {
    Chart chart = patternDocument(10, 10, 2);
    for (int k = 0; k < 300; ++k)
        chart.projectInfo.description += "Note line " + std::to_string(k) + "\n";
    const PatternLayout l = layOut(chart);
    const std::vector<std::string> got = labels(l);
    EXPECT_EQ(got[0], "Cover");
    EXPECT_EQ(got[1], "Cover 2");
    int lines = 0;
    for (const PatternPage& p : l.pages)
        if (p.kind == PatternPageKind::Cover)
            lines += p.count;
    EXPECT_EQ(lines, 300);
    EXPECT_GE(l.cover.picture.height, 2 * 1440 - 1e-6) << "the picture keeps its smallest size";
}

TEST(PatternLayout, OptionsOutOfRangeAreRefusedInWords) {
    struct Case {
        const char* what;
        PatternOptions options;
        const char* message;
    };
    PatternOptions tiny, big, overlap, margin;
    tiny.cellsPerInch = 3.9;
    big.cellsPerInch = 26;
    overlap.overlap = 11;
    margin.page.marginLeft = 2.5;
    for (const Case& c : {Case{"cells too big", tiny, "The cells per inch must be from 4 to 25."},
                          Case{"cells too small", big, "The cells per inch must be from 4 to 25."},
                          Case{"overlap", overlap, "The overlap must be from 0 to 10 rows and columns."},
                          Case{"margin", margin, "The margins must be from 0.2 to 2 inches."}}) {
        EXPECT_EQ(patternOptionsProblem(c.options), c.message) << c.what;
        try {
            layOut(patternDocument(5, 5, 2), c.options);
            ADD_FAILURE() << c.what << " was laid out";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.description(), c.message);
        }
    }
    EXPECT_EQ(patternOptionsProblem(PatternOptions{}), "");
    // A chart without cells has nothing to print.
    Chart none;
    EXPECT_THROW(layOut(none), ProcessError);
}

TEST(PatternLayout, BeadsOfEverySecondRowSitHalfABeadOn) {
    Chart chart = patternDocument(6, 6, 2, GridKind::Brick);
    chart.settings.brickOrientationIndex = 0;
    PatternLayout l = layOut(chart);
    const ChartPiece& p = l.pieces.front();
    const TwipRect odd = l.cellBox(p, 1, 1), even = l.cellBox(p, 2, 1);
    EXPECT_DOUBLE_EQ(even.left - odd.left, l.cellWidth / 2);
    EXPECT_NEAR(odd.width / odd.height, 1.3, 1e-9) << "a bead lies across";
    EXPECT_DOUBLE_EQ(l.gridWidth(p), 6 * l.cellWidth + l.cellWidth / 2);
    chart.settings.brickOrientationIndex = 1;
    l = layOut(chart);
    const TwipRect a = l.cellBox(l.pieces.front(), 1, 1), b = l.cellBox(l.pieces.front(), 1, 2);
    EXPECT_DOUBLE_EQ(b.top - a.top, l.cellHeight / 2);
    EXPECT_NEAR(a.height / a.width, 1.3, 1e-9) << "a bead stands up";
}

TEST(PatternLayout, TextWrapsAtBlanksAndInsideLongWords) {
    test::RecordingSurface m(1);
    m.setFont(kPatternTextFont, 1); // 12 twips a character
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{"one two three", 12 * 7, {"one two", "three"}},
                          Case{"abcdefghij", 12 * 4, {"abcd", "efgh", "ij"}}, Case{"a\nb", 1000, {"a", "b"}},
                          Case{"", 1000, {""}}, Case{"x  y", 12 * 3, {"x y"}}}) {
        EXPECT_EQ(wrapText(m, c.text, c.width), c.lines) << c.text;
    }
}

} // namespace
} // namespace tess
