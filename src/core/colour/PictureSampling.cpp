// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/PictureSampling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "colour/ColourScience.h"

namespace tess {
namespace {

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = srgbToLinear(i / 255.0);
        return t;
    }();
    return table;
}

// How much of pixel i, spanning [i, i + 1), lies in [lo, hi).
double overlap(int i, double lo, double hi) {
    return std::max(0.0, std::min(hi, i + 1.0) - std::max(lo, static_cast<double>(i)));
}

} // namespace

double linearFromCode(uint8_t code) {
    return linearTable()[code];
}

AreaAverage averageArea(const PictureView& picture, const PictureRect& rect) {
    AreaAverage out;
    const double area = (rect.right - rect.left) * (rect.bottom - rect.top);
    if (!(area > 0) || !picture.pixels || picture.width <= 0 || picture.height <= 0)
        return out;
    const double left = std::max(0.0, rect.left), right = std::min<double>(picture.width, rect.right);
    const double top = std::max(0.0, rect.top), bottom = std::min<double>(picture.height, rect.bottom);
    if (!(left < right) || !(top < bottom))
        return out;
    const auto& lin = linearTable();
    const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right));
    const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
    double sumR = 0, sumG = 0, sumB = 0, sumW = 0;
    for (int y = y0; y < y1; ++y) {
        const double wy = overlap(y, top, bottom);
        const uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        double rowR = 0, rowG = 0, rowB = 0, rowW = 0;
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            if (p[3] == 0)
                continue;
            // Interior pixels count whole; only the rectangle's edges are cut.
            const double wx = (x == x0 || x == x1 - 1) ? overlap(x, left, right) : 1.0;
            const double w = wx * p[3];
            rowR += w * lin[p[0]];
            rowG += w * lin[p[1]];
            rowB += w * lin[p[2]];
            rowW += w;
        }
        sumR += wy * rowR;
        sumG += wy * rowG;
        sumB += wy * rowB;
        sumW += wy * rowW;
    }
    if (sumW <= 0)
        return out;
    out.r = sumR / sumW;
    out.g = sumG / sumW;
    out.b = sumB / sumW;
    out.opacity = std::min(1.0, sumW / 255.0 / area);
    return out;
}

} // namespace tess
