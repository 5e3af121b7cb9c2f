// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image: a picture made into the chart's cells and palette.
//
//   ImportSamples samples = sampleChart(chart.cells, picture, 0); // once per picture and layout
//   ImportPlan plan = planImport(samples, options);               // again for every change of options
//   applyImport(door, plan);                                      // one edit, "Import Image"
//
// The picture keeps its proportions: it is fitted into the grid, or given a
// number of columns, from the grid's top-left corner. Every cell takes the
// area average of the picture under it; a brick bead takes the average
// around its own centre, one bead pitch wide and high, so shifted rows sample
// the picture half a bead further on, as they are stitched.
#include <optional>
#include <string>
#include <vector>

#include "chart/ChartDoor.h"
#include "colour/ColourLibrary.h"
#include "colour/ColourQuantiser.h"
#include "colour/PictureSampling.h"

namespace tess {

constexpr int kImportMinColours = 2;
constexpr int kImportMaxColours = kPaletteColorCount;

// What the picture gives the cells, measured once per picture and layout.
struct ImportSamples {
    int rows = 0, cols = 0; // the chart's cells 1..rows, 1..cols, stored from (1, 1) at index 0
    std::vector<Lab> lab;   // the area average of each cell, in CIELAB
    // 1 where the picture covers at least half the cell with opaque pixels;
    // 0 for cells beyond the picture, transparent cells and missing beads.
    std::vector<uint8_t> present;
    // The colour the picture's border mostly has, when one colour has most of it.
    std::optional<Lab> borderColour;
    // Where the picture lies on the sheet, in twips, and how many cells it spans.
    double left = 0, top = 0, width = 0, height = 0;
    int usedCols = 0, usedRows = 0;
};

// columns 0 fits the picture into the grid; more sets the picture's width in
// cell columns (never beyond what the grid holds).
ImportSamples sampleChart(const CellGrid& cells, const PictureView& picture, int columns);

enum class ImportBackground {
    None,   // only transparent pixels leave cells empty
    Border, // and cells near the colour the picture's border mostly has
    Colour, // and cells near a colour the user chose
};

// A thread or bead the palette may take, with the name its legend gets.
struct PaletteCandidate {
    std::string name;
    ColorValue color = 0;
};

// Every colour of a library as the palette may take it, named as the library
// names it ("DMC 321 Red").
std::vector<PaletteCandidate> paletteCandidates(const ColourLibrary& library);

struct ImportOptions {
    int colours = 8; // kImportMinColours..kImportMaxColours
    bool dither = false;
    ImportBackground background = ImportBackground::None;
    ColorValue backgroundColour = 0;       // for ImportBackground::Colour
    std::vector<PaletteCandidate> library; // empty: free colours from the picture
};

// Cells this close to the background colour (CIEDE2000) stay empty.
constexpr double kBackgroundDeltaE = 6.0;

struct ImportPlan {
    int rows = 0, cols = 0;
    std::vector<std::string> cellColors; // per cell as ImportSamples, "" for an empty cell
    // The palette entries the picture uses, most used first, each marked for the legend.
    std::vector<LegendItem> palette;
    std::vector<int> counts; // cells per palette entry
};

ImportPlan planImport(const ImportSamples& samples, const ImportOptions& options);

// Paints every cell of the chart as the plan says (missing beads stay as they
// are), puts the plan's colours in the first wells and lists exactly those in
// the legend, all in one edit. The plan must be made for this chart's grid.
void applyImport(ChartDoor& door, const ImportPlan& plan);

// "#RRGGBB" of a colour value, the free colours' description.
std::string hexColourText(ColorValue color);
// A "#RRGGBB" or "RRGGBB" text, or nothing.
std::optional<ColorValue> parseHexColour(const std::string& text);

} // namespace tess
