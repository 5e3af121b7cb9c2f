// SPDX-License-Identifier: GPL-3.0-or-later
// Area averages of a picture: every pixel by the part of it under the
// rectangle and by its alpha, in linear light.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestPictures.h"
#include "colour/ColourScience.h"
#include "colour/PictureSampling.h"

namespace tess::test {
namespace {

// A tiny picture from rows of "k" black, "w" white, "r" red, "." transparent.
TestPicture tiny(const std::vector<std::string>& rows) {
    // Width comes from the first row's length and height from the number of rows, with 4 bytes
    // (RGBA) per pixel. Every row is taken to be as long as the first.
    TestPicture p{"tiny", static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                  std::vector<uint8_t>(rows.size() * rows[0].size() * 4)};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            switch (rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
            case 'k':
                p.set(x, y, 0, 0, 0);
                break;
            case 'w':
                p.set(x, y, 255, 255, 255);
                break;
            case 'r':
                p.set(x, y, 255, 0, 0);
                break;
            // Any letter other than k, w or r, not only '.', gives a white pixel with alpha 0.
            default:
                p.set(x, y, 255, 255, 255, 0);
                break;
            }
    return p;
}

// A rect is given as left, top, right, bottom in pixels. For example, {0.75, 0, 1.75, 1} covers a
// quarter of the black pixel and three quarters of the white one, giving 0.75 in linear light. The
// colour is averaged over opaque area only: half transparent, half red still gives r = 1 with
// opacity 0.5. A rect covering nothing opaque gives zeros throughout.
TEST(PictureSampling, AveragesByCoveredAreaAndAlphaInLinearLight) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        PictureRect rect;
        double r, g, b, opacity;
    };
    const Case cases[] = {
        {"black and white checks make the grey of half the light",
         {"kw", "wk"},
         {0, 0, 2, 2},
         0.5,
         0.5,
         0.5,
         1},
        {"a rectangle over half of each of two pixels", {"kw"}, {0.5, 0, 1.5, 1}, 0.5, 0.5, 0.5, 1},
        {"a quarter of black, three quarters of white", {"kw"}, {0.75, 0, 1.75, 1}, 0.75, 0.75, 0.75, 1},
        {"inside one pixel", {"kr"}, {1.2, 0.1, 1.7, 0.9}, 1, 0, 0, 1},
        {"transparent pixels leave the colour alone and lower the opacity",
         {".r"},
         {0, 0, 2, 1},
         1,
         0,
         0,
         0.5},
        {"beyond the picture counts as transparent", {"w"}, {-1, 0, 1, 1}, 1, 1, 1, 0.5},
        {"wholly beyond the picture", {"w"}, {2, 2, 3, 3}, 0, 0, 0, 0},
        {"a rectangle of no area", {"w"}, {0.5, 0.5, 0.5, 0.9}, 0, 0, 0, 0},
        {"all transparent", {"..", ".."}, {0, 0, 2, 2}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TestPicture p = tiny(c.rows);
        // Results are compared in linear light, not as 8-bit codes.
        const AreaAverage a = averageArea(p.view(), c.rect);
        EXPECT_NEAR(a.r, c.r, 1e-9) << c.what;
        EXPECT_NEAR(a.g, c.g, 1e-9) << c.what;
        EXPECT_NEAR(a.b, c.b, 1e-9) << c.what;
        EXPECT_NEAR(a.opacity, c.opacity, 1e-9) << c.what;
    }
}

// Half black and half white average to 0.5 in linear light. That encodes to about 0.735, and × 255
// gives 187.5. Averaging the codes instead would give 127.5.
TEST(PictureSampling, CheckeredBlackAndWhiteLooksLikeCode188NotMidwayCode128) {
    const TestPicture p = tiny({"kwkw", "wkwk", "kwkw", "wkwk"});
    const AreaAverage a = averageArea(p.view(), {0, 0, 4, 4});
    const double code = linearToSrgb(a.g) * 255;
    EXPECT_NEAR(code, 187.5, 0.5);
    // The same grey in CIELAB is far from the grey of code 128.
    EXPECT_GT(deltaE2000(linearToLab(a.r, a.g, a.b), srgbToLab(128, 128, 128)), 15);
}

// Alpha 51 is 0.2 of 255, so the weights are black 1 and white 0.2. Then r = 0.2 / 1.2 = 1/6, and
// opacity = (1 + 0.2) / 2 = 0.6.
TEST(PictureSampling, HalfTransparentPixelsCountByTheirAlpha) {
    TestPicture p = tiny({"kw"});
    p.set(1, 0, 255, 255, 255, 51); // a fifth as opaque as the black pixel
    const AreaAverage a = averageArea(p.view(), {0, 0, 2, 1});
    EXPECT_NEAR(a.r, 1.0 / 6, 1e-9);
    EXPECT_NEAR(a.opacity, 0.6, 1e-9);
}

} // namespace
} // namespace tess::test
