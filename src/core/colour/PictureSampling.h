// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A decoded picture as the importer sees it, and the area average of any
// rectangle of it. Averages are taken in linear light: a cell that covers a
// fine black-and-white pattern must come out the grey the eye sees from a
// step back, not the darker grey that averaging sRGB codes would give.
#include <cstddef>
#include <cstdint>

namespace tess {

// Rows of 8-bit red, green, blue, alpha, not premultiplied. The pixels belong
// to whoever decoded the picture.
struct PictureView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
};

// A rectangle in picture pixels; pixel (x, y) spans [x, x + 1) x [y, y + 1).
struct PictureRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct AreaAverage {
    // Linear-light red, green and blue, 0..1, of the opaque part; zero when
    // nothing opaque is under the rectangle.
    double r = 0, g = 0, b = 0;
    // The share of the rectangle covered by opaque picture, 0..1. What lies
    // outside the picture counts as transparent.
    double opacity = 0;
};

// Every pixel counts by the part of it inside the rectangle and by its alpha.
AreaAverage averageArea(const PictureView& picture, const PictureRect& rect);

// The linear-light value of an 8-bit sRGB code, from a table.
double linearFromCode(uint8_t code);

} // namespace tess
