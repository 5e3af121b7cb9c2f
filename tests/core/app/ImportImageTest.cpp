// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image on the chart: where the picture lands on the grid,
// what each cell and bead takes from it, and the one edit that paints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AppFixture.h"
#include "TestPictures.h"
#include "app/ImportImage.h"
#include "codec/ProjectFile.h"

namespace tess::test {
namespace {

size_t at(const ImportSamples& s, int r, int c) {
    return static_cast<size_t>(r - 1) * static_cast<size_t>(s.cols) + static_cast<size_t>(c - 1);
}

TestPicture flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    TestPicture p{"flat", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.set(x, y, r, g, b, a);
    return p;
}

struct ImportFixture : AppFixture {
    ImportFixture() { newProject(); }
    std::vector<uint8_t> fileBytes() {
        return encodeProjectFile(app.files().projectFileData(*app.sheets().activeSheet()));
    }
};

TEST(ImportImage, ThePictureKeepsItsProportionsOrTakesTheColumnsAsked) {
    ImportFixture f;
    const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
    ASSERT_GT(rows, cols) << "a portrait sheet of square cells";
    struct Case {
        const char* what;
        int width, height, columns;
        int usedCols, usedRows;
    };
    const Case cases[] = {
        {"wide picture: every column, half as many rows", 400, 200, 0, cols, cols / 2},
        {"tall picture: every row, a third as many columns", 100, 300, 0, rows / 3, rows},
        {"twelve columns of a square picture", 90, 90, 12, 12, 12},
        {"more columns than the grid has", 90, 30, cols + 40, cols, cols / 3},
        {"a picture much smaller than the grid is enlarged", 4, 4, 0, cols, cols},
    };
    for (const Case& c : cases) {
        const TestPicture p = flat(c.width, c.height, 10, 120, 200);
        const ImportSamples s = sampleChart(f.s.chart.cells, p.view(), c.columns);
        EXPECT_NEAR(s.usedCols, c.usedCols, 1) << c.what;
        EXPECT_NEAR(s.usedRows, c.usedRows, 1) << c.what;
        int present = 0;
        for (int r = 1; r <= rows; ++r)
            for (int col = 1; col <= cols; ++col) {
                const bool inside = r <= s.usedRows && col <= s.usedCols;
                EXPECT_EQ(s.present[at(s, r, col)] != 0, inside) << c.what << " at " << r << ", " << col;
                present += s.present[at(s, r, col)];
            }
        EXPECT_EQ(present, s.usedRows * s.usedCols) << c.what;
    }
}

TEST(ImportImage, EachBeadTakesThePictureAroundItsOwnCentreShiftedRowsIncluded) {
    ImportFixture f;
    ASSERT_TRUE(newChartForImport(f.app, {GridKind::Brick, 8, false}));
    const CellGrid& cells = f.s.chart.cells;
    ASSERT_EQ(f.s.chart.settings.brickSizeIndex, 0);
    const int cols = cells.cols();
    // Stripes one bead pitch wide, black and white by turns, over the grid's
    // width: unshifted beads sit on one stripe each, shifted beads straddle two.
    const int k = 8; // pixels per stripe
    const double pitchX = cells(1, 2).left - cells(1, 1).left, pitchY = cells(2, 1).top - cells(1, 1).top;
    const int height = static_cast<int>(std::floor(6 * pitchY / pitchX * k));
    TestPicture stripes = flat(cols * k, height, 0, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < cols * k; ++x)
            if ((x / k) % 2 == 1)
                stripes.set(x, y, 255, 255, 255);
    const ImportSamples s = sampleChart(cells, stripes.view(), cols);
    ASSERT_EQ(s.usedCols, cols);
    const Lab black = srgbToLab(0, 0, 0), white = srgbToLab(255, 255, 255);
    const Lab grey = linearToLab(0.5, 0.5, 0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= cols; ++c) {
            if (r % 2 == 0 && c == cols) {
                EXPECT_EQ(cells(r, c).color, "skip");
                EXPECT_FALSE(s.present[at(s, r, c)]) << "a missing bead takes nothing";
                continue;
            }
            ASSERT_TRUE(s.present[at(s, r, c)]) << r << ", " << c;
            const Lab want = r % 2 == 0 ? grey : c % 2 == 1 ? black : white;
            EXPECT_LT(deltaE2000(s.lab[at(s, r, c)], want), 0.5) << r << ", " << c;
        }

    // Painted, the shifted rows stay one bead short.
    ImportOptions options;
    options.colours = 3;
    importImageIntoChart(f.app, planImport(s, options));
    for (int r = 2; r <= cells.rows(); r += 2)
        EXPECT_EQ(cells(r, cols).color, "skip") << r;
    EXPECT_EQ(f.s.chart.paletteColors[0].description.size(), 7u) << "free colours are described as #RRGGBB";
}

TEST(ImportImage, OneUndoableEditPaintsTheCellsSetsTheWellsAndListsThemInTheLegend) {
    ImportFixture f;
    f.paint(40, 2, "255", "circle"); // beyond the picture: its colour goes, its symbol stays
    f.paint(2, 2, "", "dash");
    const std::vector<uint8_t> before = f.fileBytes();
    const TestPicture logo = logoPicture(300, 300);
    ImportOptions options;
    options.colours = 5;
    const ImportSamples samples = sampleChart(f.s.chart.cells, logo.view(), 30);
    const ImportPlan plan = planImport(samples, options);
    ASSERT_EQ(plan.palette.size(), 5u) << "the logo's five flat colours";

    importImageIntoChart(f.app, plan);
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo Import Image");
    const std::vector<LegendItem>& wells = f.s.chart.paletteColors;
    ASSERT_EQ(wells.size(), 19u);
    std::set<std::string> painted;
    for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
        for (int c = 1; c <= f.s.chart.cells.cols(); ++c)
            if (!f.s.chart.cells(r, c).color.empty())
                painted.insert(f.s.chart.cells(r, c).color);
    std::set<std::string> listed;
    for (size_t i = 0; i < wells.size(); ++i) {
        if (i < plan.palette.size()) {
            EXPECT_EQ(wells[i], plan.palette[i]) << i;
            EXPECT_EQ(wells[i].inLegend, kTrue16) << i;
            listed.insert(std::to_string(wells[i].color));
        } else {
            EXPECT_EQ(wells[i].inLegend, kFalse16) << i;
        }
    }
    EXPECT_EQ(painted, listed) << "the legend lists exactly the colours on the chart";
    EXPECT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), plan.palette.size());
    EXPECT_GT(plan.counts.front(), plan.counts.back()) << "most used first";
    EXPECT_EQ(f.s.chart.cells(2, 2).symbol, "dash");
    EXPECT_FALSE(f.s.chart.cells(2, 2).color.empty());
    EXPECT_EQ(f.s.chart.cells(40, 2).color, "");
    EXPECT_EQ(f.s.chart.cells(40, 2).symbol, "circle");

    const std::vector<uint8_t> after = f.fileBytes();
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.fileBytes(), before);
    EXPECT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), 0u);
    f.app.undoRedo().mnuEditRedo_Click();
    EXPECT_EQ(f.fileBytes(), after);
    EXPECT_TRUE(f.prompter.done());
}

TEST(ImportImage, TransparentPixelsAndTheChosenBackgroundStayEmpty) {
    ImportFixture f;
    // Red on white with a transparent top band.
    TestPicture p = flat(40, 40, 255, 255, 255);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (y < 10)
                p.set(x, y, 0, 0, 0, 0);
            else if (x >= 10 && x < 30 && y >= 20 && y < 30)
                p.set(x, y, 200, 16, 46);
    const ImportSamples s = sampleChart(f.s.chart.cells, p.view(), 20);
    ASSERT_EQ(s.usedCols, 20);
    ASSERT_TRUE(s.borderColour.has_value());
    EXPECT_LT(deltaE2000(*s.borderColour, srgbToLab(255, 255, 255)), 0.5);

    const std::string red = "3018952", white = "16777215"; // 200 + 16*256 + 46*65536
    struct Case {
        const char* what;
        ImportBackground background;
        ColorValue colour;
        std::set<std::string> colours; // what the cells under the picture hold
    };
    const Case cases[] = {
        {"no background: only transparent cells stay empty", ImportBackground::None, 0, {"", red, white}},
        {"the border's colour", ImportBackground::Border, 0, {"", red}},
        {"a picked colour", ImportBackground::Colour, 3018952, {"", white}},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.colours = 4;
        options.background = c.background;
        options.backgroundColour = c.colour;
        const ImportPlan plan = planImport(s, options);
        std::set<std::string> got;
        for (int r = 1; r <= 20; ++r)
            for (int col = 1; col <= 20; ++col) {
                got.insert(plan.cellColors[at(s, r, col)]);
                if (r <= 5) {
                    EXPECT_EQ(plan.cellColors[at(s, r, col)], "") << c.what << ": transparent at " << r;
                }
            }
        EXPECT_EQ(got, c.colours) << c.what;
        EXPECT_EQ(plan.palette.size(), c.colours.size() - 1) << c.what;
    }
}

TEST(ImportImage, ANewChartHasTheKindAndDensityAsked) {
    struct Case {
        GridKind kind;
        int perInch;
        bool vertical;
        int squares, stitches, rows, beadSize, brickOrientation;
    };
    const Case cases[] = {
        {GridKind::Squares, 10, false, 7, -2, -2, -2, -2}, {GridKind::Knitting, 6, false, -2, 3, 3, -2, -2},
        {GridKind::Brick, 8, false, -2, -2, -2, 0, 0},     {GridKind::Brick, 5, true, -2, -2, -2, 1, 1},
        {GridKind::Brick, 3, false, -2, -2, -2, 2, 0},
    };
    for (const Case& c : cases) {
        ImportFixture f;
        ASSERT_TRUE(newChartForImport(f.app, {c.kind, c.perInch, c.vertical}));
        const ChartSettings& cs = f.s.chart.settings;
        EXPECT_EQ(cs.gridKind, c.kind);
        if (c.squares != -2) {
            EXPECT_EQ(cs.squaresIndex, c.squares);
        }
        if (c.stitches != -2) {
            EXPECT_EQ(cs.stitchesIndex, c.stitches);
            EXPECT_EQ(cs.rowsIndex, c.rows);
        }
        if (c.beadSize != -2) {
            EXPECT_EQ(cs.brickSizeIndex, c.beadSize);
            EXPECT_EQ(cs.brickOrientationIndex, c.brickOrientation);
        }
        EXPECT_GT(f.s.chart.cells.rows(), 0);
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST(ImportImage, ColourTextsReadAndWriteAsHex) {
    EXPECT_EQ(hexColourText(3018952), "#C8102E");
    EXPECT_EQ(parseHexColour("#C8102E"), std::optional<ColorValue>(3018952));
    EXPECT_EQ(parseHexColour("c8102e"), std::optional<ColorValue>(3018952));
    for (const char* bad : {"", "#", "#C8102", "#C8102E0", "#G8102E", "C8 10 2E", "#+8102E"})
        EXPECT_FALSE(parseHexColour(bad).has_value()) << bad;
}

} // namespace
} // namespace tess::test
