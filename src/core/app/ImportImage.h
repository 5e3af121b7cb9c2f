// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image: the picture's plan painted on the open chart, or on a
// new chart made for it.
#include <string>
#include <vector>

#include "chart/ImageImport.h"

namespace tess {

class MainController;

// The kind and density of a chart made for a picture: cells (or stitches and
// rows) per inch, 3..15; a brick chart takes the bead size nearest to one
// bead per 1/perInch inch.
struct NewChartChoice {
    GridKind kind = GridKind::Squares;
    int perInch = 10;
    bool verticalBricks = false;
};

// The density list position for a per-inch count (0..12), and the bead size
// (0 "Grid .12", 1 "Grid .18", 2 "Grid .25") nearest to it.
int densityIndex(int perInch);
int beadSizeIndex(int perInch);

// File > Close (asking to save a changed chart), then File > New with these
// settings instead of the stored ones (they become the stored ones, as a
// chart of that kind made by hand would leave them). False when no chart was
// made: the user cancelled the save question, say.
bool newChartForImport(MainController& app, const NewChartChoice& choice);

// What an import did beyond the plan.
struct ImportOutcome {
    // Painted cells the legend box covers: 0 unless no place on the sheet
    // leaves the picture whole, when the box goes where it hides fewest.
    int hiddenCells = 0;
};

// The plan painted on the open chart in one edit ("Import Image"): cells,
// wells and legend, then the sheet repainted and its legend box rebuilt.
// Library colours whose full names ("DMC 350 Coral Medium") do not fit the
// legend box are named by their codes ("DMC 350", "DB0010"). The legend box
// moves to where it hides no painted cell, or the fewest.
ImportOutcome importImageIntoChart(MainController& app, const ImportPlan& plan);

// What the user is told when the legend box has to cover part of the picture.
std::string legendCoversText(int hiddenCells);

// A Tessarine document made from a picture's plan, sampled on
// documentSamplingGrid(shape, rows): the cells, the plan's colours (library
// colours with their library and code), the kind, fabric or gauge, and the
// standard symbols. name becomes the project's name.
Chart importedDocument(const DocumentShape& shape, const Fabric& fabric, const ImportPlan& plan,
                       const std::string& name);

// The fabric counts a squares document offers: Aida 6, 8, 11, 14, 16, 18
// and 22; evenweave 25, 28, 32, 36 and 40, over one thread or two.
const std::vector<int>& aidaCounts();
const std::vector<int>& evenweaveCounts();
// "" when kind, count and over make a fabric on offer, else why not.
std::string fabricProblem(const Fabric& fabric);

// The finished size of a chart, stitched: "7.1 x 5.0 in (18.1 x 12.7 cm)".
// Squares by the fabric's stitches per inch, knitting by its gauge, beads
// as Delica 11/0 lie in brick stitch (1.6 mm across a bead, 1.3 mm along it).
std::string finishedSizeText(const DocumentShape& shape, const Fabric& fabric, int rows);

} // namespace tess
