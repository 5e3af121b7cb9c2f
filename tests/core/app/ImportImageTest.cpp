// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image on the chart: where the picture lands on the grid,
// what each cell and bead takes from it, and the one edit that paints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <tuple>

#include "AppFixture.h"
#include "TestPictures.h"
#include "app/ImportImage.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "colour/LibraryCatalogue.h"
#include "sheet/SheetWindow.h"

namespace tess::test {
namespace {

// Maps a 1-based (row, column) pair to the flat index into an ImportSamples array, stored row by
// row with s.cols entries a row. For example, with 20 columns, (2, 3) gives 1 * 20 + 2 = 22. Both
// arguments must be at least 1.
size_t at(const ImportSamples& s, int r, int c) {
    return static_cast<size_t>(r - 1) * static_cast<size_t>(s.cols) + static_cast<size_t>(c - 1);
}

// Builds a width x height RGBA picture, four bytes a pixel, and sets every pixel to one colour.
// The alpha is opaque unless given, as with the alpha of 0 that makes the fully transparent
// picture in the no-cells test.
TestPicture flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    TestPicture p{"flat", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.set(x, y, r, g, b, a);
    return p;
}

// Every test starts on a fresh project. fileBytes encodes the active sheet's project data, so
// whole chart states can be compared byte for byte across undo and redo.
struct ImportFixture : AppFixture {
    ImportFixture() { newProject(); }
    std::vector<uint8_t> fileBytes() {
        // Needs an active sheet, which the constructor's newProject supplies.
        return encodeProjectFile(app.files().projectFileData(*app.sheets().activeSheet()));
    }
};

// Flat pictures of several shapes are sampled onto the default grid, checking both the fitted size
// in cells and that exactly the top-left usedRows x usedCols block is marked present.
TEST(ImportImage, ThePictureKeepsItsProportionsOrTakesTheColumnsAsked) {
    ImportFixture f;
    const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
    // The expected sizes below depend on this. A 400 x 200 picture spans every column and half as
    // many rows, while a 100 x 300 one spans every row and a third as many columns.
    ASSERT_GT(rows, cols) << "a portrait sheet of square cells";
    struct Case {
        const char* what;
        int width, height, columns;
        int usedCols, usedRows;
    };
    // A columns value of 0 asks for the natural fit, and a positive value asks for that many
    // columns, capped at the grid's width. For the capped 90 x 30 case this gives cols columns and
    // cols / 3 rows. Each size may be off by one cell for rounding.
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
                // The present block is anchored at row 1, column 1, so any cell past usedRows or
                // usedCols must be absent.
                const bool inside = r <= s.usedRows && col <= s.usedCols;
                EXPECT_EQ(s.present[at(s, r, col)] != 0, inside) << c.what << " at " << r << ", " << col;
                present += s.present[at(s, r, col)];
            }
        // Summing the flags also shows each is 0 or 1, since a larger value would overshoot
        // usedRows * usedCols.
        EXPECT_EQ(present, s.usedRows * s.usedCols) << c.what;
    }
}

// On a brick grid each bead samples the picture around its own centre, so beads in shifted rows,
// half a pitch across, average the two stripes they straddle.
TEST(ImportImage, EachBeadTakesThePictureAroundItsOwnCentreShiftedRowsIncluded) {
    ImportFixture f;
    // A horizontal brick chart at 8 a inch, which the next assertion ties to the first bead size.
    ASSERT_TRUE(newChartForImport(f.app, {GridKind::Brick, 8, false}));
    const CellGrid& cells = f.s.chart.cells;
    ASSERT_EQ(f.s.chart.settings.brickSizeIndex, 0);
    const int cols = cells.cols();
    // Stripes one bead pitch wide, black and white by turns, over the grid's
    // width: unshifted beads sit on one stripe each, shifted beads straddle two.
    const int k = 8; // pixels per stripe
    // Both pitches are measured from the grid's own cell positions: horizontal between
    // neighbouring columns, vertical between neighbouring rows.
    const double pitchX = cells(1, 2).left - cells(1, 1).left, pitchY = cells(2, 1).top - cells(1, 1).top;
    // Asking for cols columns over cols * k pixels makes one horizontal pitch equal to k pixels,
    // so one row pitch is pitchY / pitchX * k pixels. The picture covers six rows, enough for the
    // five checked. With equal pitches that is 6 * 8 = 48 pixels.
    const int height = static_cast<int>(std::floor(6 * pitchY / pitchX * k));
    TestPicture stripes = flat(cols * k, height, 0, 0, 0);
    // Odd stripe indices turn white. Stripe c - 1 lies under unshifted column c, so odd columns
    // see black and even columns see white.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < cols * k; ++x)
            if ((x / k) % 2 == 1)
                stripes.set(x, y, 255, 255, 255);
    const ImportSamples s = sampleChart(cells, stripes.view(), cols);
    ASSERT_EQ(s.usedCols, cols);
    const Lab black = srgbToLab(0, 0, 0), white = srgbToLab(255, 255, 255);
    // A shifted bead sees half black and half white. Its expected colour is the mean in linear
    // light, hence linearToLab rather than srgbToLab.
    const Lab grey = linearToLab(0.5, 0.5, 0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= cols; ++c) {
            // Here the even rows are the shifted ones and end one bead short. Their last cell
            // holds "skip" and must contribute no sample.
            if (r % 2 == 0 && c == cols) {
                EXPECT_EQ(cells(r, c).color, "skip");
                EXPECT_FALSE(s.present[at(s, r, c)]) << "a missing bead takes nothing";
                continue;
            }
            ASSERT_TRUE(s.present[at(s, r, c)]) << r << ", " << c;
            const Lab want = r % 2 == 0 ? grey : c % 2 == 1 ? black : white;
            // A CIEDE2000 difference under 0.5 allows for sampling round-off while still telling
            // grey from black or white.
            EXPECT_LT(deltaE2000(s.lab[at(s, r, c)], want), 0.5) << r << ", " << c;
        }

    // Painted, the shifted rows stay one bead short.
    ImportOptions options;
    // Three colours are enough to keep black, white and the grey of the shifted beads.
    options.colours = 3;
    importImageIntoChart(f.app, planImport(s, options));
    // Checked over every shifted row, not just the five sampled: painting must leave each "skip"
    // marker in place.
    for (int r = 2; r <= cells.rows(); r += 2)
        EXPECT_EQ(cells(r, cols).color, "skip") << r;
    EXPECT_EQ(f.s.chart.paletteColors[0].description.size(), 7u) << "free colours are described as #RRGGBB";
}

// A logo is imported into a project that already has a symbol-only cell and a coloured cell below
// the picture. The test checks the palette wells, the legend, the kept symbols, and that undo and
// redo each restore exact file bytes.
TEST(ImportImage, OneUndoableEditPaintsTheCellsSetsTheWellsAndListsThemInTheLegend) {
    ImportFixture f;
    f.paint(40, 2, "255", "circle"); // beyond the picture: its colour goes, its symbol stays
    // Cell (2, 2) has a symbol but no colour. It lies inside the picture, so it should gain a
    // colour while keeping "dash".
    f.paint(2, 2, "", "dash");
    const std::vector<uint8_t> before = f.fileBytes();
    const TestPicture logo = logoPicture(300, 300);
    ImportOptions options;
    options.colours = 5;
    // Thirty columns on a square logo give about thirty rows. Row 40 therefore lies below the
    // picture, while (2, 2) lies inside it.
    const ImportSamples samples = sampleChart(f.s.chart.cells, logo.view(), 30);
    const ImportPlan plan = planImport(samples, options);
    ASSERT_EQ(plan.palette.size(), 5u) << "the logo's five flat colours";

    importImageIntoChart(f.app, plan);
    // The undo caption names the import, which shows that the whole import was recorded as one
    // edit.
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo Import Image");
    const std::vector<LegendItem>& wells = f.s.chart.paletteColors;
    // The chart holds 19 wells in all. The first palette.size() of them take the plan's colours in
    // order and join the legend, and the rest stay out of it.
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
            // Cells store colours as decimal text, so each well's numeric colour goes through
            // to_string before being compared with the painted set.
            listed.insert(std::to_string(wells[i].color));
        } else {
            EXPECT_EQ(wells[i].inLegend, kFalse16) << i;
        }
    }
    EXPECT_EQ(painted, listed) << "the legend lists exactly the colours on the chart";
    EXPECT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), plan.palette.size());
    // plan.counts runs parallel to plan.palette, so the first well is the most used colour.
    EXPECT_GT(plan.counts.front(), plan.counts.back()) << "most used first";
    EXPECT_EQ(f.s.chart.cells(2, 2).symbol, "dash");
    EXPECT_FALSE(f.s.chart.cells(2, 2).color.empty());
    EXPECT_EQ(f.s.chart.cells(40, 2).color, "");
    EXPECT_EQ(f.s.chart.cells(40, 2).symbol, "circle");

    const std::vector<uint8_t> after = f.fileBytes();
    // Undo must give back the exact pre-import bytes and an empty legend, and redo the exact
    // post-import bytes. Every change the import makes, legend included, has to live inside the
    // one recorded edit.
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.fileBytes(), before);
    EXPECT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), 0u);
    f.app.undoRedo().mnuEditRedo_Click();
    EXPECT_EQ(f.fileBytes(), after);
    EXPECT_TRUE(f.prompter.done());
}

// Cells under transparent pixels never get a colour, and the chosen background, whether none, the
// border's colour or a picked colour, drops one more colour from the cells and the palette.
TEST(ImportImage, TransparentPixelsAndTheChosenBackgroundStayEmpty) {
    ImportFixture f;
    // Red on white with a transparent top band.
    TestPicture p = flat(40, 40, 255, 255, 255);
    // Pixel rows 0 to 9 are fully transparent. A red square covers x 10 to 29 and y 20 to 29 on a
    // white ground.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (y < 10)
                p.set(x, y, 0, 0, 0, 0);
            else if (x >= 10 && x < 30 && y >= 20 && y < 30)
                p.set(x, y, 200, 16, 46);
    // Twenty columns over 40 pixels give two pixels a cell. The transparent band therefore falls
    // on cell rows 1 to 5, and the red square on rows 11 to 15, columns 6 to 15.
    const ImportSamples s = sampleChart(f.s.chart.cells, p.view(), 20);
    ASSERT_EQ(s.usedCols, 20);
    ASSERT_TRUE(s.borderColour.has_value());
    // The border colour must come out white: the only opaque colour along the picture's edge is
    // white.
    EXPECT_LT(deltaE2000(*s.borderColour, srgbToLab(255, 255, 255)), 0.5);

    const std::string red = "3018952", white = "16777215"; // 200 + 16*256 + 46*65536
    struct Case {
        const char* what;
        ImportBackground background;
        ColorValue colour;
        std::set<std::string> colours; // what the cells under the picture hold
    };
    // Each set keeps "" for the transparent rows. Border removes white, and picking 3018952, the
    // red in the comment above, removes red.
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
                    // Whatever the background, the transparent band's cells, rows 1 to 5, stay
                    // empty.
                    EXPECT_EQ(plan.cellColors[at(s, r, col)], "") << c.what << ": transparent at " << r;
                }
            }
        EXPECT_EQ(got, c.colours) << c.what;
        // The empty text is not a palette colour, so the palette has one entry fewer than the set.
        EXPECT_EQ(plan.palette.size(), c.colours.size() - 1) << c.what;
    }
}

// A new chart for import takes the asked grid kind and, by density, the matching setting index.
// Each case also checks that the grid has rows and that the fixture's prompter reports done.
TEST(ImportImage, ANewChartHasTheKindAndDensityAsked) {
    struct Case {
        GridKind kind;
        int perInch;
        bool vertical;
        int squares, stitches, rows, beadSize, brickOrientation;
    };
    // A value of -2 marks an index the case does not check. For example, bricks at 5 a inch with
    // vertical set give size index 1 and orientation 1.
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

// A grainy scene is planned with and without the default tidy. Tidying must cut the share of lone
// stitches to under a third while raising the mean colour error by at most 0.3.
TEST(ImportImage, TheDefaultTidyLeavesFewLoneStitchesAndStaysCloseToThePicture) {
    ImportFixture f;
    ASSERT_TRUE(newChartForImport(f.app, {GridKind::Squares, 15, false}));
    // About one pixel a cell, with a coarse grain, as a photo of grass or
    // cloth has: tones that fall either side of a palette colour's edge.
    TestPicture scene = scenePicture(120, 90);
    // A fixed seed keeps the grain, and so the counts compared, the same on every run.
    std::mt19937 rng(5);
    std::normal_distribution<double> grain(0.0, 12.0);
    // Every fourth byte is alpha, so only red, green and blue get the Gaussian grain, clamped to 0
    // to 255.
    for (size_t i = 0; i < scene.rgba.size(); ++i)
        if (i % 4 != 3) // alpha stays opaque
            scene.rgba[i] = static_cast<uint8_t>(std::clamp(scene.rgba[i] + grain(rng), 0.0, 255.0));
    const ImportSamples s = sampleChart(f.s.chart.cells, scene.view(), 0);
    // Mean CIEDE2000 error over the present cells. Each cell's decimal colour text is split with
    // the low byte as red, the next as green and the third as blue.
    auto meanError = [&](const ImportPlan& plan) {
        double sum = 0;
        int n = 0;
        for (size_t i = 0; i < s.present.size(); ++i)
            if (s.present[i]) {
                const int v = std::stoi(plan.cellColors[i]);
                sum += deltaE2000(s.lab[i], srgbToLab(v & 255, (v >> 8) & 255, v >> 16));
                ++n;
            }
        return sum / n;
    };
    for (int colours : {8, 16}) {
        ImportOptions untidy;
        untidy.colours = colours;
        untidy.tidy = 0;
        ImportOptions tidy = untidy;
        tidy.tidy = kDefaultTidy;
        const ImportPlan rough = planImport(s, untidy), tidied = planImport(s, tidy);
        // Rebuilds a per-cell palette index from the rough plan's colour texts, in first-seen
        // order, with -1 for empty cells. The index is read before push_back, so a new text gets
        // texts.size() as its number.
        const std::vector<int> before = [&] {
            std::vector<int> chosen(s.present.size(), -1);
            std::vector<std::string> texts;
            for (size_t i = 0; i < chosen.size(); ++i)
                if (!rough.cellColors[i].empty()) {
                    auto it = std::find(texts.begin(), texts.end(), rough.cellColors[i]);
                    chosen[i] = static_cast<int>(it - texts.begin());
                    if (it == texts.end())
                        texts.push_back(rough.cellColors[i]);
                }
            return chosen;
        }();
        // countConfetti, fed the same cells on a square grid, must find as many lone stitches as
        // the plan reports.
        EXPECT_EQ(rough.confetti.lone, countConfetti(before, s.rows, s.cols, CellTouch::Squares).lone)
            << "the plan counts what it paints";
        EXPECT_GT(rough.confetti.share(), 0.01) << colours << ": the grain leaves lone stitches untidied";
        EXPECT_LT(tidied.confetti.share(), rough.confetti.share() / 3) << colours;
        EXPECT_LE(meanError(tidied), meanError(rough) + 0.3) << colours;
    }
}

// noCellsReason gives a message for each way a picture can paint nothing, and an empty text when
// some cell gets a colour.
TEST(ImportImage, APictureThatGivesNoCellsSaysWhy) {
    ImportFixture f;
    const CellGrid& cells = f.s.chart.cells;
    struct Case {
        const char* what;
        TestPicture picture;
        ImportBackground background;
        std::string reason;
    };
    // The 4 x 4000 sliver fits the grid by height, which leaves it under one cell wide. In the
    // Border case the flat picture's only colour is its border, so every cell becomes background.
    const Case cases[] = {
        {"transparent", flat(30, 20, 9, 9, 9, 0), ImportBackground::None,
         "every pixel of the picture is transparent"},
        {"a sliver", flat(4, 4000, 200, 16, 46), ImportBackground::None,
         "the picture is 4 x 4000 pixels: fitted to the grid it is less than one cell wide"},
        {"all background", flat(30, 20, 200, 16, 46), ImportBackground::Border,
         "every cell is transparent or the background color"},
        {"a picture that paints", flat(30, 20, 200, 16, 46), ImportBackground::None, ""},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.background = c.background;
        const ImportSamples s = sampleChart(cells, c.picture.view(), 0);
        EXPECT_EQ(noCellsReason(c.picture.view(), s, planImport(s, options)), c.reason) << c.what;
    }
}

TEST(ImportImage, TheLegendBoxMovesOffThePictureOrCoversTheFewestCellsAndSaysSo) {
    struct Case {
        const char* what;
        int width, height, columns;
        bool covers;
    };
    const Case cases[] = {
        {"a picture on the top half leaves the lower half free", 400, 200, 0, false},
        {"a narrow picture leaves the right free", 100, 300, 30, false},
        {"a picture of the grid's own proportions fills it", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        ImportFixture f;
        const TestPicture picture =
            c.width > 0 ? scenePicture(c.width, c.height)
                        : scenePicture(f.s.chart.cells.cols() * 4, f.s.chart.cells.rows() * 4);
        ImportOptions options;
        options.colours = 4;
        const ImportPlan plan = planImport(sampleChart(f.s.chart.cells, picture.view(), c.columns), options);
        const ImportOutcome outcome = importImageIntoChart(f.app, plan);
        const SheetWindow& sheet = *f.app.sheets().activeSheet();
        const TwipRect box = sheet.legend.rect;
        int covered = 0;
        for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
            for (int col = 1; col <= f.s.chart.cells.cols(); ++col) {
                const GridCell& cell = f.s.chart.cells(r, col);
                // A cell counts when it is painted and its rectangle overlaps the box, with
                // touching edges not counting.
                covered += !cell.color.empty() && cell.left < box.right() && cell.right > box.left &&
                           cell.top < box.bottom() && cell.bottom > box.top;
            }
        EXPECT_EQ(outcome.hiddenCells, covered) << c.what;
        EXPECT_EQ(covered > 0, c.covers) << c.what;
        // Within the limits the mouse keeps it in.
        const ChartSettings& cs = f.s.chart.settings;
        // The box must stay at least 50 below the header and inside the bottom, left and right
        // margins.
        EXPECT_GE(box.top, sheet.headerBottom() + 50) << c.what;
        EXPECT_LE(box.bottom(), sheet.height() - cs.marginBottom) << c.what;
        EXPECT_GE(box.left, cs.marginLeft) << c.what;
        EXPECT_LE(box.right(), sheet.width() - cs.marginRight) << c.what;
        // The chart's saved legendBox must match the sheet's box, so the new place survives in the
        // file.
        EXPECT_EQ(f.s.chart.legendBox, sheet.legendBoxRect()) << c.what << ": the chart keeps the new place";
        if (c.covers) {
            // Nowhere else along the sheet covers fewer.
            TwipRect elsewhere = box;
            // Keeping the box's left edge and size, this steps its top down the sheet by 500 twips
            // while it fits above the bottom margin. No such spot may cover fewer painted cells.
            for (elsewhere.top = sheet.headerBottom() + 50;
                 elsewhere.bottom() <= sheet.height() - cs.marginBottom; elsewhere.top += 500) {
                int n = 0;
                for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
                    for (int col = 1; col <= f.s.chart.cells.cols(); ++col) {
                        const GridCell& cell = f.s.chart.cells(r, col);
                        n += !cell.color.empty() && cell.left < elsewhere.right() &&
                             cell.right > elsewhere.left && cell.top < elsewhere.bottom() &&
                             cell.bottom > elsewhere.top;
                    }
                EXPECT_GE(n, covered) << c.what << " at " << elsewhere.top;
            }
            // The message quotes the same count as the overlap check.
            EXPECT_EQ(legendCoversText(outcome.hiddenCells),
                      "The picture fills the sheet, so the legend box covers " + std::to_string(covered) +
                          " painted cells. Drag it aside, or hide it with Options > Hide Legend.");
        }
        f.app.undoRedo().mnuEditUndo_Click();
        // Undo returns the box to headerBottom() + 250, where a new project has it.
        EXPECT_EQ(f.app.sheets().activeSheet()->legend.rect.top, sheet.headerBottom() + 250)
            << c.what << ": undo puts the box back";
    }
}

// Library colours chosen for an import are described with the library name and code, and the
// colour's name only when the whole text fits the legend's text column. Short names from
// libraryColourShortName also look up their library colours in the catalogue.
TEST(ImportImage, LibraryColoursAreNamedSoThatTheyFitTheLegend) {
    ImportFixture f;
    ASSERT_TRUE(newChartForImport(f.app, {GridKind::Squares, 10, false}));
    const TestPicture logo = logoPicture(200, 200);
    ColourLibrary dmc{"DMC",
                      LibraryKind::Thread,
                      0,
                      0,
                      {{"321", "Red", 200, 16, 46},
                       {"820", "Royal Blue Very Dark Extra Long Name", 0, 82, 155},
                       {"Blanc", "White", 255, 255, 255},
                       {"972", "Canary Deep", 255, 199, 44},
                       {"310", "Black", 20, 20, 20}}};
    ImportOptions options;
    options.colours = 5;
    options.library = paletteCandidates(dmc);
    importImageIntoChart(f.app, planImport(sampleChart(f.s.chart.cells, logo.view(), 40), options));
    // Only wells shown in the legend are collected. "DMC 972 Canary Deep" would be 19 characters,
    // over 16, so it keeps just "DMC 972". "DMC Blanc White", at 15 characters, keeps its name.
    std::set<std::string> names;
    for (const LegendItem& well : f.s.chart.paletteColors)
        if (well.inLegend)
            names.insert(well.description);
    // The recording surface measures 12 twips a point a character: 8 point
    // text in the 1565 twips of the legend's text column holds 16 characters.
    EXPECT_EQ(names, (std::set<std::string>{"DMC 321 Red", "DMC 820", "DMC Blanc White", "DMC 972",
                                            "DMC 310 Black"}));
    EXPECT_TRUE(f.prompter.done());

    // Short names still name their library colours.
    LibraryCatalogue catalogue;
    // The catalogue is loaded from the libraries folder given at build time.
    catalogue.setFolders({TESSARINE_LIBRARIES_DIR}, "");
    // The lookup takes a library name with a code, and a Miyuki Delica code on its own in either
    // case, with or without its hyphen.
    for (const auto& [name, library, code] : {std::tuple{"DMC 820", "DMC", "820"},
                                              {"DB0010", "Miyuki Delica", "DB-0010"},
                                              {"db-0010", "Miyuki Delica", "DB-0010"}}) {
        const auto named = catalogue.colourNamedBy(name);
        ASSERT_TRUE(named.has_value()) << name;
        EXPECT_EQ(named->library->library.name, library) << name;
        EXPECT_EQ(named->colour().code, code) << name;
    }
    // A Delica code stands alone with its hyphen removed, while other libraries' codes are
    // prefixed with the library name.
    EXPECT_EQ(libraryColourShortName("Miyuki Delica", "DB-0010"), "DB0010");
    EXPECT_EQ(libraryColourShortName("DMC", "Blanc"), "DMC Blanc");
    EXPECT_EQ(libraryColourShortName("Anchor", "403"), "Anchor 403");
}

// A standalone document gets its rows from its columns and the picture's proportions. It reports
// its finished size on the given fabric, and after an encode and decode round trip it keeps its
// rows, kind, name, library codes and cell colours.
TEST(ImportImage, ADocumentTakesThePicturesProportionsFabricAndLibraryCodes) {
    const TestPicture logo = logoPicture(300, 200);
    struct Case {
        DocumentShape shape;
        int rows;
        std::string size;
    };
    // For squares, 150 columns on a 300 x 200 picture give 100 rows, and at 14 count 150 / 14 =
    // 10.7 in by 100 / 14 = 7.1 in. Knitting and brick shapes give fewer rows for the same
    // columns.
    const Case cases[] = {
        {{GridKind::Squares, 150, 5, 7, false}, 100, "10.7 x 7.1 in (27.2 x 18.1 cm)"},
        {{GridKind::Knitting, 50, 5, 7, false}, 47, "10.0 x 6.7 in (25.4 x 17.1 cm)"},
        {{GridKind::Brick, 40, 5, 7, false}, 34, "2.6 x 1.7 in (6.5 x 4.4 cm)"},
        {{GridKind::Brick, 40, 5, 7, true}, 21, "2.0 x 1.4 in (5.2 x 3.4 cm)"},
    };
    Fabric aida;
    aida.count = 14;
    for (const Case& c : cases) {
        const int rows = documentRowsFor(c.shape, logo.width, logo.height);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(finishedSizeText(c.shape, aida, rows), c.size);
        const CellGrid grid = documentSamplingGrid(c.shape, rows);
        ImportOptions options;
        options.colours = 5;
        // Each candidate holds a description, a numeric colour, a library and a code. 3018952 is
        // the red worked out in the background test.
        options.library = {{"DMC 321 Red", 3018952, "DMC", "321"},
                           {"DMC 820 Royal Blue", 10244608, "DMC", "820"},
                           {"DMC Blanc White", 16777215, "DMC", "Blanc"},
                           {"DMC 972 Canary", 2934783, "DMC", "972"},
                           {"DMC 310 Black", 1315860, "DMC", "310"}};
        // With the trailing true the picture is stretched over the whole grid, as the 360 x 239
        // check below shows, so usedCols equals the asked columns.
        const ImportSamples s = sampleChart(grid, logo.view(), 0, true);
        EXPECT_EQ(s.usedCols, c.shape.columns);
        // Square and knitting grids sample as squares. Brick grids sample by rows or columns as
        // the bricks lie.
        EXPECT_EQ(s.touch, c.shape.kind != GridKind::Brick ? CellTouch::Squares
                           : c.shape.verticalBricks        ? CellTouch::BrickColumns
                                                           : CellTouch::BrickRows);
        const Chart chart = importedDocument(c.shape, aida, planImport(s, options), "logo");
        const std::vector<uint8_t> bytes = encodeDocument(chart);
        const Chart back = decodeDocument(bytes.data(), bytes.size());
        EXPECT_EQ(back.document.rows, rows);
        EXPECT_EQ(back.document.cols, c.shape.columns);
        EXPECT_EQ(back.settings.gridKind, c.shape.kind);
        EXPECT_EQ(back.projectInfo.projectName, "logo");
        ASSERT_EQ(back.paletteColors.size(), 5u);
        for (const LegendItem& well : back.paletteColors) {
            EXPECT_EQ(well.library, "DMC");
            // rfind with position 0 acts as a starts-with test: each description must begin with
            // "DMC " and the well's code.
            EXPECT_EQ(well.description.rfind("DMC " + well.code, 0), 0u) << well.description;
        }
        for (int r = 1; r <= rows; ++r)
            for (int col = 1; col <= c.shape.columns; ++col)
                EXPECT_EQ(back.cells(r, col).color, chart.cells(r, col).color);
    }
    // A picture whose proportions whole rows cannot match still covers every
    // cell, the last column and row too.
    const DocumentShape odd{GridKind::Squares, 100, 5, 7, false};
    const TestPicture cat = logoPicture(360, 239);
    // 100 columns at 239 / 360 of that height is 66.4, so whole rows give 66, which cannot match
    // the picture exactly.
    ASSERT_EQ(documentRowsFor(odd, 360, 239), 66);
    const ImportSamples all = sampleChart(documentSamplingGrid(odd, 66), cat.view(), 0, true);
    // Stretched, every one of the 100 x 66 cells is present.
    EXPECT_EQ(std::count(all.present.begin(), all.present.end(), 1), 100 * 66);
    EXPECT_LT(sampleChart(documentSamplingGrid(odd, 66), cat.view(), 0).usedCols, 100)
        << "fitted without stretching, the last column would stay empty";

    // Fabrics on offer.
    for (const auto& [kind, count, over, problem] :
         {std::tuple{"Aida", 16, 1, ""},
          {"Aida", 22, 1, ""},
          {"Aida", 15, 1, "Aida comes in 6, 8, 11, 14, 16, 18 or 22 count"},
          {"Aida", 14, 2, "a stitch on Aida covers one block"},
          {"Evenweave", 28, 2, ""},
          {"Evenweave", 40, 1, ""},
          {"Evenweave", 30, 2, "evenweave comes in 25, 28, 32, 36 or 40 count"},
          {"Linen", 28, 2, "the fabric is Aida or evenweave"}}) {
        Fabric fabric;
        fabric.kind = kind;
        fabric.count = count;
        fabric.over = over;
        EXPECT_EQ(fabricProblem(fabric), problem) << kind << " " << count;
    }
}

// The low byte is red, so 3018952 writes as #C8102E. Parsing accepts the text with or without '#'
// and in either case, and rejects wrong lengths, non-hex digits, spaces and a sign.
TEST(ImportImage, ColourTextsReadAndWriteAsHex) {
    EXPECT_EQ(hexColourText(3018952), "#C8102E");
    EXPECT_EQ(parseHexColour("#C8102E"), std::optional<ColorValue>(3018952));
    EXPECT_EQ(parseHexColour("c8102e"), std::optional<ColorValue>(3018952));
    for (const char* bad : {"", "#", "#C8102", "#C8102E0", "#G8102E", "C8 10 2E", "#+8102E"})
        EXPECT_FALSE(parseHexColour(bad).has_value()) << bad;
}

} // namespace
} // namespace tess::test
