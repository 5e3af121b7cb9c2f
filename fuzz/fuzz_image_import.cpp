// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary pictures and import settings to the picture-to-chart path:
// area averages, the palette search, error diffusion and the plan. Whatever
// the pixels, every painted cell must hold one of the plan's colours, the
// plan may use no more colours than asked, and cells the picture does not
// cover (or covers with transparent pixels) stay empty.
//
// Input: width-1, height-1 (bytes 0 and 1, each taken modulo 48), colours
// (byte 2), flags (byte 3: 1 dither, 2 brick grid, 4 and 8 background mode),
// columns (byte 4, 0 fits), a background colour (bytes 5-7), then RGBA pixels
// row by row (missing pixels are transparent black).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "chart/ImageImport.h"
#include "sheet/GridGeometry.h"

namespace {

using namespace tess;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_image_import: %s\n", what);
    std::abort();
}

// A small grid as the sheets lay them out: square cells, or beads with gaps,
// every second row half a pitch over and one bead short.
CellGrid grid(bool brick) {
    CellGrid cells;
    const int rows = 15, cols = 20;
    cells.allocate(rows, cols);
    if (!brick) {
        layoutCells(cells, rows, cols, 720, 1420, 96, 96, 1, false);
        return cells;
    }
    const double w = 234, h = 180, g = 30;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const double shift = r % 2 == 0 ? (w + g) / 2 : 0;
            GridCell& cell = cells(r, c);
            cell.left = static_cast<float>(720 + (c - 1) * (w + g) + shift);
            cell.right = static_cast<float>(cell.left + w);
            cell.top = static_cast<float>(1420 + (r - 1) * (h + g));
            cell.bottom = static_cast<float>(cell.top + h);
            cell.color = r % 2 == 0 && c == cols ? "skip" : "";
        }
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8)
        return 0;
    const int width = data[0] % 48 + 1, height = data[1] % 48 + 1;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < pixels.size() && 8 + i < size; ++i)
        pixels[i] = data[8 + i];
    const PictureView picture{pixels.data(), width, height, static_cast<std::ptrdiff_t>(width) * 4};

    ImportOptions options;
    options.colours = data[2];
    // Dithering at none, half or full strength, and the tidy from off to its most.
    options.dither = (data[3] & 1) ? ((data[3] & 16) ? 100 : 50) : 0;
    options.tidy = (data[3] >> 5) % (kMaxTidy + 1);
    options.background = (data[3] & 12) == 4   ? ImportBackground::Border
                         : (data[3] & 12) == 8 ? ImportBackground::Colour
                                               : ImportBackground::None;
    options.backgroundColour = data[5] | data[6] << 8 | data[7] << 16;
    const CellGrid cells = grid(data[3] & 2);

    const ImportSamples samples = sampleChart(cells, picture, data[4]);
    for (const Lab& lab : samples.lab)
        if (!std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b))
            fail("a cell's average is not a number");
    const ImportPlan plan = planImport(samples, options);
    if (plan.palette.size() >
        static_cast<size_t>(std::clamp(options.colours, kImportMinColours, kImportMaxDocumentColours)))
        fail("more colours than asked");
    std::set<std::string> palette;
    for (const LegendItem& item : plan.palette)
        palette.insert(std::to_string(item.color));
    if (palette.size() != plan.palette.size())
        fail("a colour in two wells");
    size_t painted = 0;
    for (size_t i = 0; i < plan.cellColors.size(); ++i) {
        if (plan.cellColors[i].empty())
            continue;
        ++painted;
        if (!samples.present[i])
            fail("a cell without picture was painted");
        if (!palette.count(plan.cellColors[i]))
            fail("a cell holds a colour that is in no well");
    }
    size_t counted = 0;
    for (int n : plan.counts)
        counted += static_cast<size_t>(n);
    if (counted != painted)
        fail("the counts do not add up to the painted cells");
    return 0;
}
