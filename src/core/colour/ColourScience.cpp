// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/ColourScience.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tess {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Linear sRGB to CIE XYZ (IEC 61966-2-1). The reference white is the image
// of RGB white under the same matrix, so that grey has a = b = 0 exactly.
constexpr double kM[3][3] = {
    {0.4124564, 0.3575761, 0.1804375},
    {0.2126729, 0.7151522, 0.0721750},
    {0.0193339, 0.1191920, 0.9503041},
};
// Each entry is a row sum of kM, which is the XYZ of linear RGB (1, 1, 1). For white, x/Xw = y/Yw
// = z/Zw = 1, so labF gives 1 for all three and L = 116 - 16 = 100.
constexpr double kWhite[3] = {
    kM[0][0] + kM[0][1] + kM[0][2],
    kM[1][0] + kM[1][1] + kM[1][2],
    kM[2][0] + kM[2][1] + kM[2][2],
};

struct Inverse {
    double m[3][3];
};

// Inverts kM by the adjugate: each entry is the cofactor of the transposed position, divided by
// the determinant expanded along the first row. The cyclic indexes (j+1)%3 and (j+2)%3 pick the
// 2x2 minor with its sign built in, so no separate (-1)^(i+j) factor is needed.
Inverse invert() {
    Inverse r{};
    const double det = kM[0][0] * (kM[1][1] * kM[2][2] - kM[1][2] * kM[2][1]) -
                       kM[0][1] * (kM[1][0] * kM[2][2] - kM[1][2] * kM[2][0]) +
                       kM[0][2] * (kM[1][0] * kM[2][1] - kM[1][1] * kM[2][0]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of (j, i) over the determinant.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r.m[i][j] = (kM[r0][c0] * kM[r1][c1] - kM[r0][c1] * kM[r1][c0]) / det;
        }
    return r;
}

// The inverse is computed on first use and kept in a function-local static, so labToLinear never
// repeats the nine cofactors.
const Inverse& inverseMatrix() {
    static const Inverse inv = invert();
    return inv;
}

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// The cube root is used above kEpsilon and a straight line below it. The two branches meet at t =
// kEpsilon, so very dark colours get a finite slope instead of the unbounded slope of the cube
// root near 0.
double labF(double t) {
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// Inverts labF branch by branch, choosing the branch by f cubed, so values that labF put on the
// linear part come back along it.
double labFInverse(double f) {
    const double f3 = f * f * f;
    return f3 > kEpsilon ? f3 : (116.0 * f - 16.0) / kKappa;
}

// Holds one linear value per 8-bit code and is built once, so srgbToLab looks components up here
// instead of calling pow for every sample.
const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = srgbToLinear(i / 255.0);
        return t;
    }();
    return table;
}

double deg(double rad) {
    return rad * 180.0 / kPi;
}
double rad(double deg) {
    return deg * kPi / 180.0;
}

} // namespace

double srgbToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double linearToSrgb(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

Lab linearToLab(double r, double g, double b) {
    const double x = kM[0][0] * r + kM[0][1] * g + kM[0][2] * b;
    const double y = kM[1][0] * r + kM[1][1] * g + kM[1][2] * b;
    const double z = kM[2][0] * r + kM[2][1] * g + kM[2][2] * b;
    const double fx = labF(x / kWhite[0]), fy = labF(y / kWhite[1]), fz = labF(z / kWhite[2]);
    return Lab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab srgbToLab(int r, int g, int b) {
    const auto& t = linearTable();
    // Out-of-range components are clamped to 0..255 before the lookup, so srgbToLab(300, -5, 0)
    // reads as (255, 0, 0) instead of indexing past the table.
    auto lin = [&](int v) { return t[static_cast<std::size_t>(std::clamp(v, 0, 255))]; };
    return linearToLab(lin(r), lin(g), lin(b));
}

// Undoes linearToLab step by step: f values from L, a and b, then XYZ relative to kWhite, then the
// inverse matrix. Nothing is clamped here, so colours outside the sRGB gamut come out below 0 or
// above 1.
void labToLinear(const Lab& lab, double& r, double& g, double& b) {
    const double fy = (lab.L + 16.0) / 116.0;
    const double fx = fy + lab.a / 500.0;
    const double fz = fy - lab.b / 200.0;
    const double x = labFInverse(fx) * kWhite[0];
    const double y = labFInverse(fy) * kWhite[1];
    const double z = labFInverse(fz) * kWhite[2];
    const auto& m = inverseMatrix().m;
    r = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    g = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    b = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

unsigned labToSrgb(const Lab& lab) {
    double r = 0, g = 0, b = 0;
    labToLinear(lab, r, g, b);
    // Clamps before linearToSrgb because pow of a negative base gives NaN, and again afterwards so
    // rounding can only give 0..255. The three bytes are packed as 0xRRGGBB.
    auto byte = [](double v) {
        const double s = linearToSrgb(std::clamp(v, 0.0, 1.0));
        return static_cast<unsigned>(std::lround(std::clamp(s, 0.0, 1.0) * 255.0));
    };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

double deltaE2000(const Lab& x, const Lab& y) {
    // Sharma, Wu and Dalal (2005), equations (1)-(25).
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2.0;
    const double cMean7 = std::pow(cMean, 7.0);
    // gFactor stretches the a axis by up to 1.5 when the mean chroma is near 0. For high chroma,
    // where cMean^7 dwarfs 25^7, it stretches it by almost nothing.
    const double gFactor = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + gFactor) * x.a, a2 = (1.0 + gFactor) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    // Gives hue in degrees, 0..360. A colour with a' = b = 0 gets 0, and the checks on c1p * c2p
    // below then leave its hue out.
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1p = hue(x.b, a1), h2p = hue(y.b, a2);

    const double dLp = y.L - x.L;
    const double dCp = c2p - c1p;
    double dhp = 0.0;
    // The hue difference only counts when both chromas are non-zero, and it is wrapped into
    // -180..180. For example, h1p = 350 and h2p = 10 give 10 - 350 = -340, then +360 = 20.
    if (c1p * c2p != 0.0) {
        dhp = h2p - h1p;
        if (dhp > 180.0)
            dhp -= 360.0;
        else if (dhp < -180.0)
            dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dhp / 2.0));

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (c1p + c2p) / 2.0;
    double hpMean = h1p + h2p;
    // Takes the mean hue across the 0/360 seam. For 350 and 10 the gap is 340 > 180 and the sum
    // 360 is not below 360, so the mean is (360 - 360) / 2 = 0, not 180. With a zero chroma on
    // either side the sum is kept, which is the other colour's hue.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0)
            hpMean /= 2.0;
        else if (h1p + h2p < 360.0)
            hpMean = (hpMean + 360.0) / 2.0;
        else
            hpMean = (hpMean - 360.0) / 2.0;
    }

    const double t = 1.0 - 0.17 * std::cos(rad(hpMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hpMean)) +
                     0.32 * std::cos(rad(3.0 * hpMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hpMean - 63.0));
    // dTheta peaks at 30 degrees at a mean hue of 275 and fades within about 50 degrees of it.
    // Together with rc it forms the rotation term rt, which couples the chroma and hue
    // differences.
    const double dTheta = 30.0 * std::exp(-((hpMean - 275.0) / 25.0) * ((hpMean - 275.0) / 25.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;

    const double tl = dLp / sl, tc = dCp / sc, th = dHp / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

} // namespace tess
