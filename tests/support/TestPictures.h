// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures made by code for the import tests and benchmarks: smooth
// gradients, a sharp-edged logo in a few flat colours, and a photo-like
// scene with soft light, texture and noise. The same size gives the same
// pixels every time.
#include <cstdint>
#include <string>
#include <vector>

#include "colour/PictureSampling.h"

namespace tess::test {

struct TestPicture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows of red, green, blue, alpha

    PictureView view() const { return {rgba.data(), width, height, static_cast<std::ptrdiff_t>(width) * 4}; }
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

TestPicture gradientPicture(int width, int height);
TestPicture logoPicture(int width, int height);
TestPicture scenePicture(int width, int height);
// All three at one size.
std::vector<TestPicture> testPictures(int width, int height);

} // namespace tess::test
