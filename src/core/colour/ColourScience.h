// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colour science for matching palette colours to real threads and beads:
// the sRGB transfer curve, CIELAB under a D65 white and the CIEDE2000
// colour difference.

namespace tess {

struct Lab {
    double L = 0, a = 0, b = 0;
};

double srgbToLinear(double v);                                     // sRGB component 0..1 -> linear 0..1
double linearToSrgb(double v);                                     // inverse
Lab linearToLab(double r, double g, double b);                     // linear sRGB 0..1, D65 reference white
Lab srgbToLab(int r, int g, int b);                                // 8-bit sRGB 0..255
void labToLinear(const Lab& lab, double& r, double& g, double& b); // inverse of linearToLab (may leave 0..1)
double deltaE2000(const Lab& x, const Lab& y);                     // CIEDE2000, kL = kC = kH = 1

// The 8-bit sRGB colour nearest to a CIELAB colour (clamped into the gamut
// channel by channel), as 0xRRGGBB.
unsigned labToSrgb(const Lab& lab);

} // namespace tess
