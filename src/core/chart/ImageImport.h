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
#include "colour/CellRegions.h"
#include "colour/ColourLibrary.h"
#include "colour/ColourQuantiser.h"
#include "colour/PictureSampling.h"

namespace tess {

constexpr int kImportMinColours = 2;
// A .kgd sheet has its 19 wells; a Tessarine document takes up to 256 colours.
constexpr int kImportMaxColours = kPaletteColorCount;
constexpr int kImportMaxDocumentColours = kMaxDocumentColors;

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
    // How the cells touch: squares, or beads in shifted rows or columns.
    CellTouch touch = CellTouch::Squares;
};

// columns 0 fits the picture into the grid; more sets the picture's width in
// cell columns (never beyond what the grid holds: see fittedColumns).
// fill stretches the picture over the whole grid instead: a document's grid
// is made in the picture's proportions, short of at most half a cell, and
// its edge columns and rows must not be left empty by that half cell.
ImportSamples sampleChart(const CellGrid& cells, const PictureView& picture, int columns, bool fill = false);

// The most columns the whole picture spans on the grid: what fitting it
// gives. 0 when the grid has no cells or the picture no pixels.
int fittedColumns(const CellGrid& cells, int pictureWidth, int pictureHeight);

enum class ImportBackground {
    None,   // only transparent pixels leave cells empty
    Border, // and cells near the colour the picture's border mostly has
    Colour, // and cells near a colour the user chose
};

// A thread or bead the palette may take, with the name its legend gets.
struct PaletteCandidate {
    std::string name; // "DMC 321 Red"
    ColorValue color = 0;
    std::string library; // "DMC"; "" for a colour of no library
    std::string code;    // "321"
};

// Every colour of a library as the palette may take it, named as the library
// names it ("DMC 321 Red").
std::vector<PaletteCandidate> paletteCandidates(const ColourLibrary& library);

// Error diffusion onto a library: half strength keeps flat areas flat.
constexpr int kDefaultLibraryDither = 50;

struct ImportOptions {
    int colours = 8;         // kImportMinColours..kImportMaxColours (a document: ..kImportMaxDocumentColours)
    int dither = 0;          // error diffusion, 0 (none) to 100 (the whole error)
    int tidy = kDefaultTidy; // 0..kMaxTidy: lone stitches and regions below this size merged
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
    ConfettiCount confetti;  // lone stitches left
};

ImportPlan planImport(const ImportSamples& samples, const ImportOptions& options);

// Why the plan paints no cell, in words for the user ("every pixel of the
// picture is transparent"); "" when it paints some.
std::string noCellsReason(const PictureView& picture, const ImportSamples& samples, const ImportPlan& plan);

// The cells of a Tessarine document made from a picture: as many columns as
// asked and as many rows as keep the picture's proportions. Squares are
// square, knitting cells a stitch wide and a row high, beads as the brick
// sheet lays them (every second row, or column, shifted half a bead and one
// bead short).
struct DocumentShape {
    GridKind kind = GridKind::Squares;
    int columns = 100;
    double stitchesPerInch = 5, rowsPerInch = 7; // knitting
    bool verticalBricks = false;                 // brick
};

// The rows the picture takes at shape.columns; 0 for an empty picture.
int documentRowsFor(const DocumentShape& shape, int pictureWidth, int pictureHeight);
// The most columns, up to shape.columns, at which the picture takes at most
// maxRows rows.
int documentColumnsWithin(const DocumentShape& shape, int pictureWidth, int pictureHeight, int maxRows);
// The grid to sample for a document of rows x shape.columns cells, laid out
// in twips the way a sheet lays out its cells.
CellGrid documentSamplingGrid(const DocumentShape& shape, int rows);

// Paints every cell of the chart as the plan says (missing beads stay as they
// are), puts the plan's colours in the first wells and lists exactly those in
// the legend, all in one edit. The plan must be made for this chart's grid.
void applyImport(ChartDoor& door, const ImportPlan& plan);

// "#RRGGBB" of a colour value, the free colours' description.
std::string hexColourText(ColorValue color);
// A "#RRGGBB" or "RRGGBB" text, or nothing.
std::optional<ColorValue> parseHexColour(const std::string& text);

} // namespace tess
