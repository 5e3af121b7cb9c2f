// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPictures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tess::test {
namespace {

uint8_t code(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A smooth pseudo-random field: a few sine waves at odd angles.
double waves(double x, double y) {
    return 0.5 * std::sin(x * 0.071 + y * 0.033) + 0.3 * std::sin(x * 0.023 - y * 0.057 + 1.3) +
           0.2 * std::sin(x * 0.131 + y * 0.117 + 2.1);
}

} // namespace

void TestPicture::set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

TestPicture gradientPicture(int width, int height) {
    TestPicture p{"gradients", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / std::max(1, width - 1), v = double(y) / std::max(1, height - 1);
            // Hue round the circle across, from full colour at the top to dark below.
            const double hue = u * 6.0;
            const double r = std::clamp(std::fabs(hue - 3.0) - 1.0, 0.0, 1.0);
            const double g = std::clamp(2.0 - std::fabs(hue - 2.0), 0.0, 1.0);
            const double b = std::clamp(2.0 - std::fabs(hue - 4.0), 0.0, 1.0);
            const double light = 1.0 - 0.85 * v;
            p.set(x, y, code(255 * r * light), code(255 * g * light), code(255 * b * light));
        }
    return p;
}

TestPicture logoPicture(int width, int height) {
    TestPicture p{"logo", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const double s = std::min(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / s, v = (y + 0.5) / s;
            uint8_t r = 255, g = 255, b = 255; // white ground
            if (u > 0.1 && u < 0.55 && v > 0.1 && v < 0.45) {
                r = 200, g = 16, b = 46; // red square
            }
            if (std::hypot(u - 0.62, v - 0.6) < 0.28) {
                r = 0, g = 82, b = 155; // blue disc over it
            }
            if (v > 0.7 && v < 0.9 && u > 0.15 + (0.9 - v) && u < 0.95 - (0.9 - v)) {
                r = 255, g = 199, b = 44; // yellow band
            }
            if (std::fabs(u - v) < 0.03) {
                r = 20, g = 20, b = 20; // black stroke
            }
            p.set(x, y, r, g, b);
        }
    return p;
}

TestPicture scenePicture(int width, int height) {
    TestPicture p{"scene", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::mt19937 rng(27);
    std::normal_distribution<double> grain(0.0, 6.0);
    const double s = std::min(width, height) / 400.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double hill = 0.55 + 0.08 * std::sin(u * 7.0) + 0.04 * std::sin(u * 19.0 + 1.0);
            double r, g, b;
            if (v < hill) {
                // Sky: deep blue above, pale and warm near the horizon, with a sun.
                const double t = v / hill;
                r = 70 + 170 * t, g = 120 + 110 * t, b = 200 + 30 * t;
                const double sun = std::hypot(u - 0.75, v - 0.22) * width / std::max(width, height);
                if (sun < 0.07) {
                    r = 255, g = 236, b = 170;
                } else if (sun < 0.2) {
                    const double glow = (0.2 - sun) / 0.13;
                    r += (255 - r) * glow * 0.6, g += (220 - g) * glow * 0.5, b += (150 - b) * glow * 0.3;
                }
            } else {
                // Fields: greens and ochres in soft patches, darker towards the front.
                const double patch = waves(x / s, y / s);
                const double depth = (v - hill) / (1 - hill);
                r = 90 + 70 * patch + 40 * (1 - depth), g = 120 + 40 * patch + 30 * (1 - depth),
                b = 40 + 20 * patch;
                // A red-roofed house.
                if (u > 0.2 && u < 0.3 && v > hill + 0.05 && v < hill + 0.15) {
                    r = 225, g = 215, b = 190;
                    if (v < hill + 0.08)
                        r = 170, g = 50, b = 40;
                }
            }
            p.set(x, y, code(r + grain(rng)), code(g + grain(rng)), code(b + grain(rng)));
        }
    return p;
}

std::vector<TestPicture> testPictures(int width, int height) {
    return {gradientPicture(width, height), logoPicture(width, height), scenePicture(width, height)};
}

} // namespace tess::test
