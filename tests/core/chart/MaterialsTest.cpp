// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "colour/LibraryCatalogue.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

// Two small libraries with figures chosen for the test: a thread range and a
// bead range of 200 beads a gram sold in 7.5 g tubes.
void addLibraries(LibraryCatalogue& cat) {
    cat.setFolders({}, "");
    cat.add({"DMC", LibraryKind::Thread, 0, 0, {{"321", "Red", 199, 43, 59}, {"310", "Black", 0, 0, 0}}});
    cat.add({"Test Beads", LibraryKind::Bead, 200, 7.5, {{"DB-0010", "Black", 10, 10, 10}}});
}

// A chart of one kind whose first cells hold `counts[k]` cells of palette
// slot k's colour; slot k is described as `descriptions[k]`.
Chart fixture(GridKind kind, const std::vector<long>& counts, const std::vector<std::string>& descriptions) {
    Chart chart;
    chart.settings.gridKind = kind;
    chart.settings.squaresIndex = 11; // 14 per inch
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    long total = 0;
    for (long n : counts)
        total += n;
    const int cols = 100;
    chart.cells.allocate(static_cast<int>(total / cols + 1), cols);
    long at = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
        chart.paletteColors[k].color = static_cast<ColorValue>(1000 + k); // distinct colours
        chart.paletteColors[k].description = descriptions[k];
        for (long n = 0; n < counts[k]; ++n, ++at)
            chart.cells(static_cast<int>(at / cols) + 1, static_cast<int>(at % cols) + 1).color =
                std::to_string(1000 + k);
    }
    return chart;
}

TEST(Materials, ThreadPerStitchAgreesWithTheRuleOfThumb) {
    // About 1,500 full cross stitches from one skein on 14-count with two
    // strands (the rule of thumb the guide cites).
    const double perSkein = 1.0 / skeinsForStitches(1, 14, 2);
    EXPECT_GT(perSkein, 1450);
    EXPECT_LT(perSkein, 1600);
    // Finer fabric takes less thread a stitch, more strands use a skein up
    // sooner: both in proportion.
    EXPECT_NEAR(skeinsForStitches(1000, 28, 2) * 2, skeinsForStitches(1000, 14, 2), 1e-12);
    EXPECT_NEAR(skeinsForStitches(1000, 14, 1) * 3, skeinsForStitches(1000, 14, 3), 1e-12);
    EXPECT_NEAR(threadPerStitchInches(14), (2 * std::sqrt(2.0) + 2) / 14 * 1.8, 1e-12);
}

TEST(Materials, SquareChartGetsSkeinsAndBeadColoursGrams) {
    LibraryCatalogue cat;
    addLibraries(cat);
    // 1,600 stitches are just over one skein at 14-count and 2 strands; 300
    // are a fraction of one; 500 beads are 2.5 g, one tube.
    const Chart chart =
        fixture(GridKind::Squares, {1600, 300, 500}, {"DMC 321 Red", "Roses", "Test Beads DB-0010 Black"});
    const ChartCounts counts = countChart(chart);
    const ChartMaterials m = materialsFor(chart, counts, cat);
    ASSERT_EQ(m.colours.size(), 3u);
    EXPECT_EQ(m.fabricCount, 14);
    EXPECT_EQ(m.strands, 2);
    EXPECT_EQ(m.colours[0].library, "DMC");
    EXPECT_EQ(m.colours[0].code, "321");
    EXPECT_EQ(m.colours[0].name, "Red");
    EXPECT_EQ(m.colours[0].skeins, 2);
    EXPECT_EQ(m.colours[1].library, "");
    EXPECT_EQ(m.colours[1].skeins, 1);
    EXPECT_EQ(m.colours[2].figure, MaterialLine::Figure::Beads);
    EXPECT_DOUBLE_EQ(m.colours[2].grams, 2.5);
    EXPECT_EQ(m.colours[2].tubes, 1);

    EXPECT_EQ(
        countsText(counts, m),
        "Kind\tItem\tDescription\tCount\tLibrary\tCode\tName\tTo buy\n"
        "Color\t#E80300\tDMC 321 Red\t1600\tDMC\t321\tRed\t2 skeins\n"
        "Color\t#E90300\tRoses\t300\t\t\t\t1 skein\n"
        "Color\t#EA0300\tTest Beads DB-0010 Black\t500\tTest Beads\tDB-0010\tBlack\t2.5 g (200 beads per "
        "gram), 1 tube of 7.5 g\n"
        "Color total\t\t\t2400\n"
        "Symbol total\t\t\t0\n"
        "Skeins for 14-count fabric, 2 strands, 8 m skeins of 6 strands\n");

    std::ostringstream json;
    writeCountsJson(counts, m, json);
    EXPECT_EQ(
        json.str(),
        "{\n  \"colours\": [\n"
        "    {\"key\": \"1000\", \"item\": \"#E80300\", \"description\": \"DMC 321 Red\", \"count\": 1600, "
        "\"library\": \"DMC\", \"code\": \"321\", \"name\": \"Red\", \"skeins\": 2},\n"
        "    {\"key\": \"1001\", \"item\": \"#E90300\", \"description\": \"Roses\", \"count\": 300, "
        "\"skeins\": "
        "1},\n"
        "    {\"key\": \"1002\", \"item\": \"#EA0300\", \"description\": \"Test Beads DB-0010 Black\", "
        "\"count\": 500, \"library\": \"Test Beads\", \"code\": \"DB-0010\", \"name\": \"Black\", \"grams\": "
        "2.5, \"beadsPerGram\": 200, \"tubes\": 1, \"tubeGrams\": 7.5}\n"
        "  ],\n  \"colourTotal\": 2400,\n  \"symbols\": [],\n  \"symbolTotal\": 0,\n"
        "  \"fabricCount\": 14,\n  \"strands\": 2\n}\n");

    // Coarser fabric and more strands: 1,600 stitches on 11-count with three
    // strands need just over two skeins (2.007), so 3.
    const ChartMaterials coarse = materialsFor(chart, counts, cat, {11, 3});
    EXPECT_EQ(coarse.colours[0].skeins, 3);
    EXPECT_NEAR(coarse.colours[0].skeinsNeeded, m.colours[0].skeinsNeeded * 14.0 / 11.0 * 1.5, 1e-9);
}

TEST(Materials, BrickChartsCountBeadsAndKnittingChartsBuyNothing) {
    LibraryCatalogue cat;
    addLibraries(cat);
    struct Case {
        const char* name;
        GridKind kind;
        long beads;
        const char* description;
        MaterialLine::Figure figure;
        double grams;
        long tubes;
        const char* buy;
    };
    const Case cases[] = {
        {"brick, bead library", GridKind::Brick, 1600, "Test Beads DB-0010 Black",
         MaterialLine::Figure::Beads, 8.0, 2, "8.0 g (200 beads per gram), 2 tubes of 7.5 g"},
        {"brick, exactly one tube", GridKind::Brick, 1500, "Test Beads DB-0010", MaterialLine::Figure::Beads,
         7.5, 1, "7.5 g (200 beads per gram), 1 tube of 7.5 g"},
        {"brick, no library: the count is all", GridKind::Brick, 40, "Sky", MaterialLine::Figure::None, 0, 0,
         ""},
        {"brick, thread library named", GridKind::Brick, 40, "DMC 310 Black", MaterialLine::Figure::None, 0,
         0, ""},
        {"knitting, thread library named", GridKind::Knitting, 40, "DMC 310 Black",
         MaterialLine::Figure::None, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Chart chart = fixture(c.kind, {c.beads}, {c.description});
        const ChartCounts counts = countChart(chart);
        const ChartMaterials m = materialsFor(chart, counts, cat);
        ASSERT_EQ(m.colours.size(), 1u);
        EXPECT_EQ(m.colours[0].figure, c.figure);
        EXPECT_DOUBLE_EQ(m.colours[0].grams, c.grams);
        EXPECT_EQ(m.colours[0].tubes, c.tubes);
        EXPECT_EQ(toBuyText(m.colours[0]), c.buy);
    }
    // Nothing named and nothing to buy: the counts text is today's.
    const Chart plain = fixture(GridKind::Knitting, {5}, {"Sky"});
    const ChartCounts counts = countChart(plain);
    EXPECT_EQ(countsText(counts, materialsFor(plain, counts, cat)), countsText(counts));
}

TEST(Materials, FabricCountFollowsTheChartUnlessGiven) {
    LibraryCatalogue cat;
    addLibraries(cat);
    Chart chart = fixture(GridKind::Squares, {10}, {""});
    chart.settings.squaresIndex = 0;
    EXPECT_EQ(materialsFor(chart, countChart(chart), cat).fabricCount, 3);
    chart.settings.squaresIndex = -1;
    EXPECT_EQ(materialsFor(chart, countChart(chart), cat).fabricCount, 14);
    EXPECT_EQ(materialsFor(chart, countChart(chart), cat, {18, 1}).fabricCount, 18);
    EXPECT_EQ(materialsFor(chart, countChart(chart), cat, {18, 9}).strands, 6);
}

} // namespace
} // namespace tess
