// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small PNG writer for pictures the core makes itself (a document's
// thumbnail): 8-bit RGB, deflate's stored blocks, no library needed. A
// thumbnail is a few hundred pixels a side, so leaving it uncompressed costs
// little, and every PNG reader reads it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess {

// rgb holds width x height pixels, row by row, three bytes each. Empty when
// either side is 0 or rgb is too short.
std::vector<uint8_t> encodePngRgb(int width, int height, const std::vector<uint8_t>& rgb);

// Width and height from a PNG's header; false when the bytes are no PNG.
bool pngSize(const uint8_t* bytes, size_t size, int& width, int& height);

} // namespace tess
