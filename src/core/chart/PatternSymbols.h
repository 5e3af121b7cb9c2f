// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbols that mark colours on a pattern, and which colour gets which.
//
// Each symbol is one character of the Tessarine Symbols font (built from
// data/fonts/make-symbol-font.py), so a PDF carries every cell's symbol as
// text. The first kDesignedPatternSymbols are drawn to be told apart in a
// 2.5 mm cell in black and white; past them come pairs of small shapes, so
// that every colour of a 256-colour document still has one of its own.
//
// Squares and brick charts mark colours with these symbols; knitting charts
// keep their stitch symbols.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart/Chart.h"

namespace tess {

struct PatternSymbol {
    char32_t code = 0;
    std::string text; // the character as UTF-8
    std::string name; // "disc", "square.outline", "pair.disc.star"
};

// The family name of the font the symbols are characters of.
inline constexpr const char* kPatternSymbolFont = "Tessarine Symbols";
inline constexpr int kDesignedPatternSymbols = 64;
inline constexpr int kPatternSymbolCount = 256;

// Every symbol, the designed ones first, in the order colours take them.
std::span<const PatternSymbol> patternSymbols();

// The index of the symbol whose character is text; -1 when none is.
int findPatternSymbol(std::string_view text);

// How cells show a colour: by its fill, by its symbol, or both.
enum class CellDisplay { Colors, Symbols, Both };

// "colours", "symbols", "both": the command line's words. The parser takes
// "colors" too.
std::string_view cellDisplayWord(CellDisplay display);
bool parseCellDisplay(std::string_view word, CellDisplay& out);

// Whether the chart's cells mark their colours with pattern symbols: squares
// and brick charts do, knitting charts keep their stitch symbols.
bool marksColoursWithSymbols(const Chart& chart);

struct SymbolAssignment {
    ColorValue color = 0;
    int symbol = -1;     // index into patternSymbols(); -1 when the set ran out
    bool chosen = false; // the user's choice (LegendItem::patternSymbol)
};

// Which colour gets which symbol, the same way every time: first each
// colour's own choice, where the palette entry names a symbol of the set that
// no earlier colour chose; then, in palette order, every other palette colour
// takes the first symbol still free; then colours that only cells hold, in
// the order the rows first show them. A colour the palette lists twice is
// one colour, decided by its first entry.
std::vector<SymbolAssignment> assignPatternSymbols(const Chart& chart);

// The palette's choices (LegendItem::patternSymbol, one per entry) after
// entry `entry` takes symbol `symbol`, or goes back to an automatic one when
// symbol is -1. Every other colour keeps the symbol it shows, now as its
// choice, except the colour that showed that symbol: it takes the entry's
// old one. No two colours share a symbol and no third colour changes.
std::vector<std::string> withSymbolChosen(const Chart& chart, int entry, int symbol);

// The assignment as a look-up by colour value.
class SymbolTable {
  public:
    SymbolTable() = default;
    explicit SymbolTable(const Chart& chart);
    // The symbol index of a colour; -1 when it has none.
    int symbolOf(ColorValue color) const;
    const std::vector<SymbolAssignment>& assignments() const { return list_; }

  private:
    std::vector<SymbolAssignment> list_;
    std::unordered_map<ColorValue, int> byColor_;
};

// The screen's view of the assignment: cells look their colour's symbol up by
// the number of their colour text, and the table follows the palette.
class ColourSymbols {
  public:
    // Takes the palette's state; assigns again only when the colours or the
    // users' choices changed.
    void refresh(const Chart& chart);
    // The symbol of a cell's colour text; nullptr for no colour, "skip", or
    // when the set ran out. A colour the table does not know yet (painted
    // since the last refresh and not in the palette) assigns again once.
    const PatternSymbol* find(const Chart& chart, const CellText& color);

  private:
    void assign(const Chart& chart);

    std::vector<std::pair<ColorValue, std::string>> palette_;
    bool assigned_ = false;
    SymbolTable table_;
    std::unordered_map<uint32_t, int> byText_; // colour text id -> symbol, -1 none
};

} // namespace tess
