// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reducing many colours to a few, in CIELAB. The palette is found by k-means
// on the samples (started from a variance split, so the same samples always
// give the same palette), each colour is rounded to what an 8-bit sRGB well
// can show, and samples are mapped to the nearest colour by CIEDE2000,
// optionally with error diffusion.
#include <cstdint>
#include <vector>

#include "colour/ColourScience.h"

namespace tess {

struct PaletteColour {
    uint8_t r = 0, g = 0, b = 0; // what the well shows
    Lab lab;                     // the same colour in CIELAB
    int candidate = -1;          // index into the candidates it came from, or -1 for a free colour
};

// At most k colours for the samples; fewer when the samples hold fewer
// distinct colours. With candidates (a thread or bead library) every colour
// is one of them, each used at most once; without, colours are free.
std::vector<PaletteColour> choosePalette(const std::vector<Lab>& samples, int k,
                                         const std::vector<PaletteColour>& candidates = {});

// The index of the palette colour nearest by CIEDE2000; -1 for an empty palette.
int nearestColour(const Lab& colour, const std::vector<PaletteColour>& palette);

// Samples on a rows x cols grid, row by row; cells without a sample are
// left out of the mapping and of the error diffusion.
struct SampleGrid {
    int rows = 0, cols = 0;
    std::vector<Lab> lab;
    std::vector<uint8_t> present;
};

// A palette index per grid cell, -1 where there is no sample. With a
// dither strength above 0 the error of every choice is spread to the
// unvisited neighbours (Floyd-Steinberg, serpentine), so areas between two
// palette colours come out as a mix of both. Strength 1 spreads the whole
// error. Below 1 only what exceeds a dead zone is spread, and that at the
// given share: a flat area whose colour is near one palette colour stays that
// colour instead of being sprinkled with dots of its neighbours; only colours
// far from every palette colour are mixed.
std::vector<int> mapToPalette(const SampleGrid& grid, const std::vector<PaletteColour>& palette,
                              double ditherStrength);

// The CIELAB distance below which strength 0 spreads no error; the dead zone
// shrinks in proportion as the strength rises to 1.
constexpr double kDitherDeadZone = 12.0;

// The nearest 8-bit sRGB colour of a CIELAB colour, with its own CIELAB value.
PaletteColour roundToSrgb(const Lab& lab);

} // namespace tess
