// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/ColourScience.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tess {
namespace {

// One table row: two Lab colours and the difference expected between them.
struct Pair {
    Lab x, y;
    double expected;
};

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical
// observations", Table 1: all 34 pairs.
const Pair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// Each pair is checked in both orders, so the formula must be symmetric. The tolerance of 0.5e-4
// is half a unit in the fourth decimal the table gives. row counts from 1 to name the failing
// pair.
TEST(ColourScience, DeltaE2000MatchesThePublishedPairsBothWays) {
    int row = 0;
    for (const Pair& p : kSharmaPairs) {
        ++row;
        EXPECT_NEAR(deltaE2000(p.x, p.y), p.expected, 0.5e-4) << "pair " << row;
        EXPECT_NEAR(deltaE2000(p.y, p.x), p.expected, 0.5e-4) << "pair " << row << " reversed";
    }
    // A colour compared with itself must give exactly 0, not merely something near it.
    EXPECT_EQ(deltaE2000(kSharmaPairs[16].y, kSharmaPairs[16].y), 0.0);
}

// White must land within 1e-6 of L 100 with no chroma, and black within 1e-9 of L 0.
TEST(ColourScience, KnownColoursLandWhereTheyShould) {
    // White is L 100 with no chroma, black is L 0; sRGB red is the textbook
    // L 53.24, a 80.09, b 67.20 under D65.
    const Lab white = srgbToLab(255, 255, 255);
    EXPECT_NEAR(white.L, 100.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
    const Lab black = srgbToLab(0, 0, 0);
    EXPECT_NEAR(black.L, 0.0, 1e-9);
    const Lab red = srgbToLab(255, 0, 0);
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    // Grey 119 must sit within 0.1 of L 50 and carry no chroma, like every neutral grey.
    const Lab grey = srgbToLab(119, 119, 119);
    EXPECT_NEAR(grey.L, 50.0, 0.1);
    EXPECT_NEAR(grey.a, 0.0, 1e-6);
    EXPECT_NEAR(grey.b, 0.0, 1e-6);
}

// The sRGB code 0.5 decodes to about 0.214041 in linear light.
TEST(ColourScience, TransferCurveRoundTrips) {
    EXPECT_NEAR(srgbToLinear(0.5), 0.214041, 1e-6);
    // 0.04 lies on the straight segment at the foot of the curve, so it is only divided by 12.92.
    EXPECT_NEAR(srgbToLinear(0.04), 0.04 / 12.92, 1e-12);
    // 101 evenly spaced values from 0 to 1 must survive decoding and encoding to within 1e-12.
    for (int i = 0; i <= 100; ++i) {
        const double v = i / 100.0;
        EXPECT_NEAR(linearToSrgb(srgbToLinear(v)), v, 1e-12) << v;
    }
}

// 256 values × 4 companion pairs × 3 channel positions give 3072 colours. Each must return from
// Lab both as linear light and as a packed 8-bit colour.
TEST(ColourScience, EightBitColoursRoundTripThroughLab) {
    // Every 8-bit value on each channel, with the other two channels varied,
    // comes back exactly from Lab.
    for (int v = 0; v < 256; ++v) {
        // The pairs hold the other two channels at both extremes, moving against v, and at two
        // fixed middle values.
        const int others[][2] = {{0, 0}, {255, 255}, {v, 255 - v}, {37, 201}};
        for (const auto& o : others) {
            const int rgb[][3] = {{v, o[0], o[1]}, {o[0], v, o[1]}, {o[0], o[1], v}};
            for (const auto& c : rgb) {
                const Lab lab = srgbToLab(c[0], c[1], c[2]);
                double r = 0, g = 0, b = 0;
                // labToLinear writes its three results through the references.
                labToLinear(lab, r, g, b);
                // Encoding the linear value and scaling by 255 must recover the integer code to
                // within 1e-6.
                EXPECT_NEAR(linearToSrgb(r) * 255.0, c[0], 1e-6);
                EXPECT_NEAR(linearToSrgb(g) * 255.0, c[1], 1e-6);
                EXPECT_NEAR(linearToSrgb(b) * 255.0, c[2], 1e-6);
                const unsigned back = labToSrgb(lab);
                // labToSrgb packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7.
                // For example, (1,2,3) becomes 0x010203.
                EXPECT_EQ(back, (unsigned(c[0]) << 16) | (unsigned(c[1]) << 8) | unsigned(c[2]));
            }
        }
    }
}

// a = 120 at L 50 lies outside the sRGB gamut, so at least one linear channel falls outside 0 to
// 1.
TEST(ColourScience, LabOutsideTheGamutClampsToTheNearestByte) {
    // A chroma no screen shows leaves 0..1 in linear light; the 8-bit colour
    // is clamped channel by channel rather than wrapping.
    double r = 0, g = 0, b = 0;
    labToLinear(Lab{50, 120, 0}, r, g, b);
    EXPECT_TRUE(r > 1.0 || g < 0.0 || b < 0.0);
    const unsigned c = labToSrgb(Lab{50, 120, 0});
    // Red above 1 becomes 255 and green below 0 becomes 0, each channel clamped on its own.
    EXPECT_EQ(c >> 16, 255u);
    EXPECT_EQ((c >> 8) & 0xFF, 0u);
}

} // namespace
} // namespace tess
