// SPDX-License-Identifier: GPL-3.0-or-later
// The window's zoom: the ladder of steps, fitting the page, and the one
// mapping between the view's pixels and sheet twips that keeps the point under
// the pointer when the zoom changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/ViewZoom.h"

namespace tess {
namespace {

TEST(ViewZoom, StepsClimbAndDescendTheLadderAndStopAtItsEnds) {
    struct Case {
        double from, in, out;
    };
    const Case cases[] = {
        {1.0, 1.25, 0.75}, {0.25, 1.0 / 3, 0.25},   {8.0, 8.0, 6.0},
        {4.0, 6.0, 3.0},   {1.1, 1.25, 1.0},        {0.1, 1.0 / 3, 0.25}, // below the range counts as 25 %
        {50.0, 8.0, 6.0},  {0.5, 2.0 / 3, 1.0 / 3},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(zoomInStep(c.from), c.in) << c.from;
        EXPECT_DOUBLE_EQ(zoomOutStep(c.from), c.out) << c.from;
    }
    // In and out again comes back to every step of the ladder.
    for (double z = 0.25; z < 8; z = zoomInStep(z))
        EXPECT_DOUBLE_EQ(zoomOutStep(zoomInStep(z)), z);
    EXPECT_DOUBLE_EQ(clampZoom(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_DOUBLE_EQ(clampZoom(100), 8);
}

TEST(ViewZoom, FitShowsTheWholePageOrItsWidth) {
    // A portrait letter page, 12240 x 15840 twips, at 15 twips per pixel.
    EXPECT_DOUBLE_EQ(fitPageZoom(12240, 15840, 816, 1056, 15), 1);
    EXPECT_DOUBLE_EQ(fitPageZoom(12240, 15840, 1632, 528, 15), 0.5) << "the height decides";
    EXPECT_DOUBLE_EQ(fitWidthZoom(12240, 1632, 15), 2);
    EXPECT_DOUBLE_EQ(fitWidthZoom(12240, 100000, 15), 8) << "clamped to 800 %";
    EXPECT_DOUBLE_EQ(fitPageZoom(12240, 15840, 0, 0, 15), 1) << "no view yet";
}

TEST(ViewZoom, OneMappingFromPixelsToTwipsAtEveryZoom) {
    for (const double zoom : {0.25, 0.5, 1.0, 1.5, 4.0, 8.0})
        for (const double ratio : {1.0, 1.25, 2.0}) {
            const ViewMapping m{zoom, ratio, 15};
            // A cell edge 1440 twips in (one inch) is zoom inches of the screen in.
            EXPECT_DOUBLE_EQ(m.toLogical(1440), 96 * zoom);
            EXPECT_DOUBLE_EQ(m.toTwips(m.toLogical(1234.5)), 1234.5);
            // Device pixels: zoom x ratio of them per pixel at 100 %.
            EXPECT_DOUBLE_EQ(1440 / m.twipsPerDevicePixel(), 96 * zoom * ratio);
        }
}

TEST(ViewZoom, ZoomingKeepsThePointUnderThePointer) {
    for (const double oldZoom : {0.25, 1.0, 3.0})
        for (const double newZoom : {0.5, 1.25, 8.0}) {
            const double scroll = 300, pointer = 212;
            const ViewMapping before{oldZoom, 1, 15}, after{newZoom, 1, 15};
            const double twipsUnder = before.toTwips(scroll + pointer);
            const double newScroll = scrollKeepingPoint(scroll, pointer, oldZoom, newZoom);
            EXPECT_NEAR(after.toTwips(newScroll + pointer), twipsUnder, 1e-9) << oldZoom << " -> " << newZoom;
        }
}

} // namespace
} // namespace tess
