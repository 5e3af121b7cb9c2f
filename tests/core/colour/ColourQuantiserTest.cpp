// SPDX-License-Identifier: GPL-3.0-or-later
// The palette a picture's colours reduce to, and how samples map onto it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "colour/ColourQuantiser.h"

namespace tess::test {
namespace {

using Rgb = std::tuple<int, int, int>;

// Packs a palette entry's three channels into a tuple. Tuples order lexicographically, so palettes
// can be gathered into a std::set and compared as wholes.
Rgb rgbOf(const PaletteColour& p) {
    return {p.r, p.g, p.b};
}

// Samples of a few colours, each many times, in a shuffled order.
std::vector<Lab> samplesOf(const std::vector<std::pair<Rgb, int>>& colours, unsigned seed) {
    // Each colour is converted to Lab once per repetition, so a count of 0 adds nothing and the
    // result holds the sum of the counts.
    std::vector<Lab> out;
    for (const auto& [rgb, count] : colours)
        for (int i = 0; i < count; ++i)
            out.push_back(srgbToLab(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb)));
    // A seeded std::mt19937 makes the order repeat from run to run for one seed, while two seeds
    // give two orders of the same samples.
    std::shuffle(out.begin(), out.end(), std::mt19937(seed));
    return out;
}

// 1747 samples of five colours, one of them only 7 strong. The palette must hold exactly those
// five, so a rare colour is not merged away and a k above the number of colours adds nothing.
TEST(ColourQuantiser, FindsTheExactColoursOfAPictureThatHasNoMoreThanK) {
    const std::vector<std::pair<Rgb, int>> colours = {{{200, 16, 46}, 500},
                                                      {{0, 82, 155}, 300},
                                                      {{255, 199, 44}, 40},
                                                      {{20, 20, 20}, 7},
                                                      {{255, 255, 255}, 900}};
    const std::set<Rgb> expected = {
        {200, 16, 46}, {0, 82, 155}, {255, 199, 44}, {20, 20, 20}, {255, 255, 255}};
    // 5 equals the number of colours; 8 and 19 exceed it.
    for (int k : {5, 8, 19}) {
        const std::vector<PaletteColour> palette = choosePalette(samplesOf(colours, 5), k);
        std::set<Rgb> got;
        for (const PaletteColour& p : palette)
            got.insert(rgbOf(p));
        EXPECT_EQ(got, expected) << "k = " << k << ": no colour twice, none missing, even the rare one";
        // The size check catches a duplicate colour that the set would silently fold into one.
        EXPECT_EQ(palette.size(), expected.size()) << "k = " << k;
    }
}

// The palette is compared index by index, so both the colours and their order in the palette must
// not depend on the order of the samples.
TEST(ColourQuantiser, TheSameSamplesGiveTheSamePaletteWhateverTheirOrder) {
    std::vector<std::pair<Rgb, int>> colours;
    // 37 is odd, so i*37 % 256 differs for every i below 256 and all 60 colours are distinct. For
    // example, i = 3 gives (111, 17, 159) repeated 1 + 3 % 7 = 4 times.
    for (int i = 0; i < 60; ++i)
        colours.push_back({{(i * 37) % 256, (i * 91) % 256, (i * 53) % 256}, 1 + i % 7});
    const std::vector<PaletteColour> a = choosePalette(samplesOf(colours, 1), 8);
    const std::vector<PaletteColour> b = choosePalette(samplesOf(colours, 2), 8);
    // With 60 distinct colours, k = 8 is the limit on the size.
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(rgbOf(a[i]), rgbOf(b[i])) << i;
}

// 256 samples reduced to 16 colours. The worst sample's CIEDE2000 distance to the palette entry
// nearestColour picks must stay below 100 / 16 = 6.25.
TEST(ColourQuantiser, EverySampleFindsAColourCloseToItWhenKIsLarge) {
    // A smooth ramp of 256 greys at 16 colours: no sample is more than one
    // step of the ramp's sixteenth from its colour.
    std::vector<std::pair<Rgb, int>> ramp;
    for (int v = 0; v < 256; ++v)
        ramp.push_back({{v, v, v}, 1});
    const std::vector<Lab> samples = samplesOf(ramp, 3);
    const std::vector<PaletteColour> palette = choosePalette(samples, 16);
    ASSERT_EQ(palette.size(), 16u);
    double worst = 0;
    for (const Lab& s : samples)
        worst = std::max(worst, deltaE2000(s, palette[static_cast<size_t>(nearestColour(s, palette))].lab));
    EXPECT_LT(worst, 100.0 / 16);
}

// Five library colours are passed through roundToSrgb so each is a PaletteColour. The picture
// holds white, black and two reds (200,20,40 and 210,30,50), 50 samples each, to be reduced to 4
// colours.
TEST(ColourQuantiser, LibraryColoursAreTakenEachAtMostOnce) {
    std::vector<PaletteColour> library;
    for (const Rgb& rgb :
         std::vector<Rgb>{{250, 250, 250}, {10, 10, 10}, {190, 30, 40}, {30, 60, 170}, {200, 40, 60}})
        library.push_back(roundToSrgb(srgbToLab(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb))));
    const std::vector<Lab> samples =
        samplesOf({{{255, 255, 255}, 50}, {{0, 0, 0}, 50}, {{200, 20, 40}, 50}, {{210, 30, 50}, 50}}, 9);
    const std::vector<PaletteColour> palette = choosePalette(samples, 4, library);
    ASSERT_EQ(palette.size(), 4u);
    std::set<int> used;
    for (const PaletteColour& p : palette) {
        // With a library, candidate is the index of the library entry a palette colour came from.
        // It must be non-negative, and the colour must equal that entry exactly.
        ASSERT_GE(p.candidate, 0);
        EXPECT_EQ(rgbOf(p), rgbOf(library[static_cast<size_t>(p.candidate)]));
        used.insert(p.candidate);
    }
    // Four palette colours with four distinct indices means no entry served twice, even though
    // both reds are closest to the same library red.
    EXPECT_EQ(used.size(), 4u) << "no library colour twice";
    EXPECT_TRUE(used.count(0) && used.count(1) && used.count(2)) << "white, black and the nearest red";
    // Of five indices, four are used, 0 to 2 are present and 3 is absent, so the fourth must be
    // index 4 (200,40,60), the second red.
    EXPECT_EQ(used.count(3), 0u) << "the blue matches nothing in the picture";
    // Four colours in the picture take four threads, whatever k allows.
    EXPECT_EQ(choosePalette(samples, 12, library).size(), 4u);
    // A picture of many colours and a large k: the library is the limit.
    std::vector<std::pair<Rgb, int>> many;
    // The same 60 distinct colours as above. Against 12 slots and 5 library colours, the library's
    // size is what caps the palette.
    for (int i = 0; i < 60; ++i)
        many.push_back({{(i * 37) % 256, (i * 91) % 256, (i * 53) % 256}, 1});
    EXPECT_EQ(choosePalette(samplesOf(many, 2), 12, library).size(), library.size());
}

// 400 cells of grey 119, about L 50 in the colour science tests, against a black-and-white
// palette. The third argument switches error diffusion off, then on.
TEST(ColourQuantiser, ErrorDiffusionMixesTwoColoursWhereNoDitherPicksOne) {
    const std::vector<PaletteColour> blackWhite = {roundToSrgb(srgbToLab(0, 0, 0)),
                                                   roundToSrgb(srgbToLab(255, 255, 255))};
    SampleGrid grid{20, 20, std::vector<Lab>(400, srgbToLab(119, 119, 119)), std::vector<uint8_t>(400, 1)};
    // Cells 0 and 57 are marked absent, leaving 398 cells with a sample. Both modes must map
    // absent cells to -1.
    grid.present[0] = grid.present[57] = 0; // two cells without a sample
    // Cell 1 is present, and every present cell holds the same grey.
    const double lightness = grid.lab[1].L;

    const std::vector<int> plain = mapToPalette(grid, blackWhite, false);
    const std::vector<int> mixed = mapToPalette(grid, blackWhite, true);
    for (const std::vector<int>* m : {&plain, &mixed}) {
        EXPECT_EQ((*m)[0], -1);
        EXPECT_EQ((*m)[57], -1);
    }
    // Index 1 in the palette is white.
    const auto whites = [](const std::vector<int>& m) { return std::count(m.begin(), m.end(), 1); };
    // Without dither, every present cell takes the one nearest colour, so white covers either none
    // or all 398.
    EXPECT_TRUE(whites(plain) == 0 || whites(plain) == 398) << "one colour everywhere";
    // The share of white follows the grey's lightness.
    EXPECT_NEAR(whites(mixed) / 398.0, lightness / 100, 0.05);
}

// Black, the grey of code 128 and white. Each area is a uniform 20 × 20 block of one grey, and the
// third argument here is a strength from 0 to 1.
TEST(ColourQuantiser, HalfStrengthLeavesNoDotsInAnAreaNearOnePaletteColour) {
    const std::vector<PaletteColour> greys = {roundToSrgb(srgbToLab(0, 0, 0)),
                                              roundToSrgb(srgbToLab(128, 128, 128)),
                                              roundToSrgb(srgbToLab(255, 255, 255))};
    const auto area = [](int v) {
        return SampleGrid{20, 20, std::vector<Lab>(400, srgbToLab(v, v, v)), std::vector<uint8_t>(400, 1)};
    };
    const auto cellsOf = [](const std::vector<int>& m, int index) {
        return std::count(m.begin(), m.end(), index);
    };
    // A grey a little lighter than the middle one: full strength sprinkles
    // white into it, half strength keeps it one colour.
    EXPECT_GT(cellsOf(mapToPalette(area(158), greys, 1.0), 2), 0);
    // At half strength, grey 158 stays on index 1, the middle grey, in all 400 cells.
    EXPECT_EQ(cellsOf(mapToPalette(area(158), greys, 0.5), 1), 400);
    // A grey halfway between two palette colours is still mixed at half strength.
    const std::vector<int> between = mapToPalette(area(64), greys, 0.5);
    // Grey 64 lies between black and the middle grey. Each must take more than a tenth of the 400
    // cells.
    EXPECT_GT(cellsOf(between, 0), 40);
    EXPECT_GT(cellsOf(between, 1), 40);
}

// No samples or k = 0 give no palette. An empty palette gives -1 from nearestColour and -1 for
// every cell of the 1 × 2 grid, even though both cells are present.
TEST(ColourQuantiser, EmptyInputsGiveEmptyResults) {
    EXPECT_TRUE(choosePalette({}, 8).empty());
    EXPECT_TRUE(choosePalette({srgbToLab(1, 2, 3)}, 0).empty());
    EXPECT_EQ(nearestColour(srgbToLab(1, 2, 3), {}), -1);
    const SampleGrid grid{1, 2, {srgbToLab(1, 2, 3), srgbToLab(1, 2, 3)}, {1, 1}};
    EXPECT_EQ(mapToPalette(grid, {}, true), (std::vector<int>{-1, -1}));
}

} // namespace
} // namespace tess::test
