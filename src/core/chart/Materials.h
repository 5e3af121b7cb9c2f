// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much to buy: for every colour the counts list, the library colour its
// description names, and the skeins of thread (cross stitch on a square
// chart) or the grams and tubes of beads (brick charts, and any chart whose
// colour is a bead library's) that its cells need.
#include <ostream>
#include <string>
#include <vector>

#include "chart/Counts.h"

namespace tess {

class LibraryCatalogue;

// A skein of stranded cotton: 8 m of six strands.
inline constexpr double kSkeinMetres = 8.0;
inline constexpr int kSkeinStrands = 6;
// The thread a cross stitch takes beyond its path over the cloth: 1.5 for the
// passes through the cloth and the lift of the top leg over the bottom one,
// then a fifth more for the tails left at starts and ends.
inline constexpr double kTakeUp = 1.5;
inline constexpr double kStartsAndEnds = 1.2;
inline constexpr int kDefaultStrands = 2;
inline constexpr int kDefaultFabricCount = 14;

struct MaterialOptions {
    int fabricCount = 0; // stitches per inch; 0 for the chart's squares per inch
    int strands = kDefaultStrands;
};

struct MaterialLine {
    enum class Figure { None, Skeins, Beads };
    // The library colour the description names; all empty when none.
    std::string library;
    std::string code;
    std::string name;
    Figure figure = Figure::None;
    double skeinsNeeded = 0; // Skeins: the exact share of skeins
    long skeins = 0;         // Skeins: whole skeins to buy
    double grams = 0;        // Beads: 0 when the library has no beads-per-gram figure
    long tubes = 0;          // Beads: 0 when the library has no tube size
    double beadsPerGram = 0;
    double tubeGrams = 0;
};

struct ChartMaterials {
    int fabricCount = kDefaultFabricCount;
    int strands = kDefaultStrands;
    std::vector<MaterialLine> colours; // one per ChartCounts::colours line
    bool anyFigure() const;
};

// Stitches per inch: a document's fabric count over the threads a stitch
// covers; a sheet's squares per inch (3..15), or 14 when its list has none
// chosen.
int chartFabricCount(const Chart& chart);

// Inches of working thread (all strands together) one full cross stitch
// takes on fabric of that count, starts and ends included.
double threadPerStitchInches(int fabricCount);
// Skeins for that many stitches with that many strands in the needle.
double skeinsForStitches(long stitches, int fabricCount, int strands);

ChartMaterials materialsFor(const Chart& chart, const ChartCounts& counts, LibraryCatalogue& libraries,
                            const MaterialOptions& options = {});

// What to buy for one line as the counts show it: "2 skeins", "3.2 g (200
// beads per gram), 1 tube of 7.5 g", or "" when nothing applies.
std::string toBuyText(const MaterialLine& line);

// The counts text with the materials: when any colour names a library colour
// or has a figure, the colour lines gain the columns Library, Code, Name and
// To buy, and a line says which fabric and strands the skeins assume. Else
// exactly countsText(counts).
std::string countsText(const ChartCounts& counts, const ChartMaterials& materials);

// The counts JSON with "library", "code", "name" and "skeins", or "grams" and
// "tubes", on the colour lines where they apply, and "fabricCount" and
// "strands" when any line has skeins.
void writeCountsJson(const ChartCounts& counts, const ChartMaterials& materials, std::ostream& out);

} // namespace tess
