// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Match Palette to Library...": every palette colour becomes its nearest
// colour in one library (CIEDE2000), the cells painted with the old colours
// take the new ones and the descriptions name the library colours, all as
// one edit. Two palette colours that would land on the same library colour
// are kept apart: the closer one takes it, the other its nearest colour not
// taken, and the report says so.
#include <map>
#include <string>
#include <vector>

#include "colour/LibraryCatalogue.h"
#include "model/Records.h"

namespace tess {

class ChartDoor;

struct SlotMatch {
    int slot = 0;           // palette entry 0..18
    ColorValue before = 0;  // the palette colour
    size_t index = 0;       // the library colour it takes
    size_t firstChoice = 0; // its nearest library colour
    double deltaE = 0;      // to the colour it takes
};

struct PaletteMatch {
    std::vector<SlotMatch> entries; // one per palette entry
    // One sentence per library colour two palette colours came nearest to.
    std::vector<std::string> clashes;
};

// What the match would do, without doing it.
PaletteMatch planPaletteMatch(const std::vector<LegendItem>& palette, const LoadedLibrary& library);

// The description a matched slot gets: the library colour's, with the
// user's own words kept after " - " ("DMC 321 Red - Roses"); a description
// with no words of the user's (a colour name, a hex code, a library colour)
// is replaced whole.
std::string matchedDescription(LibraryCatalogue& catalogue, const std::string& before,
                               const std::string& libraryDescription);

// The description a slot gets when the user picks one library colour for it:
// as a match gives it, except that words all of the user's own stay as they
// are ("Roses" stays "Roses").
std::string pickedDescription(LibraryCatalogue& catalogue, const std::string& before,
                              const std::string& libraryDescription);

// The palette as the plan leaves it: each slot's library colour and its
// matched description; everything else as it was.
std::vector<LegendItem> matchedPalette(const std::vector<LegendItem>& palette, const PaletteMatch& plan,
                                       const LoadedLibrary& library, LibraryCatalogue& catalogue);

// Cell colour texts and the texts that replace them ("255" -> "3877831").
using CellRecolour = std::map<std::string, std::string>;

// Every palette colour the plan changes, and what it becomes.
CellRecolour planRecolour(const PaletteMatch& plan, const LoadedLibrary& library);

// The cells holding a colour of the map take its new colour, through the door.
void recolourCells(ChartDoor& door, const CellRecolour& recolour);

// Runs the match as one edit "Match Palette to Library" on the door's chart.
// Returns the plan it carried out.
PaletteMatch matchPaletteToLibrary(ChartDoor& door, const LoadedLibrary& library,
                                   LibraryCatalogue& catalogue);

// The text that reports a match: what changed, then the clashes. A match in
// the Customize dialog (waitsForApply) says what "Apply to Project" will do.
std::string paletteMatchReport(const PaletteMatch& match, const LoadedLibrary& library,
                               bool waitsForApply = false);

} // namespace tess
