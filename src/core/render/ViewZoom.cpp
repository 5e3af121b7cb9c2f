// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ViewZoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tess {

namespace {

constexpr std::array<double, 13> kLadder = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0, 1.25,
                                            1.5,  2.0,     3.0, 4.0,     6.0,  8.0};
// Zooms this close count as the same step.
constexpr double kSame = 1e-6;

} // namespace

double clampZoom(double zoom) {
    if (!std::isfinite(zoom))
        return 1;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double zoomInStep(double zoom) {
    const double z = clampZoom(zoom);
    for (const double step : kLadder)
        if (step > z + kSame)
            return step;
    return kMaxZoom;
}

double zoomOutStep(double zoom) {
    const double z = clampZoom(zoom);
    for (auto it = kLadder.rbegin(); it != kLadder.rend(); ++it)
        if (*it < z - kSame)
            return *it;
    return kMinZoom;
}

double fitPageZoom(double pageWidth, double pageHeight, double viewWidth, double viewHeight,
                   double baseTwipsPerPixel) {
    if (pageWidth <= 0 || pageHeight <= 0 || viewWidth <= 0 || viewHeight <= 0 || baseTwipsPerPixel <= 0)
        return 1;
    const double zx = viewWidth * baseTwipsPerPixel / pageWidth;
    const double zy = viewHeight * baseTwipsPerPixel / pageHeight;
    return clampZoom(std::min(zx, zy));
}

double fitWidthZoom(double pageWidth, double viewWidth, double baseTwipsPerPixel) {
    if (pageWidth <= 0 || viewWidth <= 0 || baseTwipsPerPixel <= 0)
        return 1;
    return clampZoom(viewWidth * baseTwipsPerPixel / pageWidth);
}

double scrollKeepingPoint(double scroll, double pointer, double oldZoom, double newZoom) {
    // The sheet point under the pointer, in logical pixels at 100 %.
    const double at100 = (scroll + pointer) / oldZoom;
    return at100 * newZoom - pointer;
}

} // namespace tess
