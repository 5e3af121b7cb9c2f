// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern to work from, laid out once as plain data: the cover, the key
// pages, the chart split into pages that overlap, and for knitting charts the
// written instructions. The painter (PatternPainter.h) paints any page of it
// on any DrawSurface, so the printer and a PDF show the same pages.
//
// A document is worked whole; a .kgd sheet by the area its cells use. Rows
// and columns are numbered from the area's corner a stitcher starts from: a
// squares or brick chart from the top left, a knitting chart from the bottom
// right, as its written rows are.
#include <string>
#include <vector>

#include "chart/ChartDoor.h"
#include "chart/PatternSymbols.h"
#include "model/DocumentRecords.h"
#include "render/DrawSurface.h"
#include "render/PageLayout.h"

namespace tess {

class LibraryCatalogue;

inline constexpr double kDefaultCellsPerInch = 10;
inline constexpr double kMinCellsPerInch = 4;
inline constexpr double kMaxCellsPerInch = 25;
inline constexpr int kDefaultOverlap = 2;
inline constexpr int kMaxOverlap = 10;
inline constexpr double kMinMarginInches = 0.2;
inline constexpr double kMaxMarginInches = 2;

struct PatternOptions {
    // Paper, orientation and margins (inches).
    PageSetup page;
    // Cells across an inch of paper: a square's side, a knitted stitch's
    // width (its height follows the gauge), a bead's height with its gap.
    double cellsPerInch = kDefaultCellsPerInch;
    // Rows and columns each chart page repeats of its neighbours.
    int overlap = kDefaultOverlap;
    // Squares and brick charts: colour fills, symbols, or both.
    CellDisplay show = CellDisplay::Both;
    bool operator==(const PatternOptions&) const = default;
};

// A document's own page setup; Letter portrait with half-inch margins for a
// sheet.
PatternOptions defaultPatternOptions(const Chart& chart);

// Why the options cannot make a pattern ("" when they can): the cell size,
// the overlap or the margins out of range.
std::string patternOptionsProblem(const PatternOptions& options);

enum class PatternPageKind { Cover, Key, Chart, Instructions };

// One chart page's part of the chart: sheet rows and columns, inclusive.
struct ChartPiece {
    CellRange cells;
    int mapRow = 0; // its place in the page map, from 0
    int mapCol = 0;
    // Rows and columns at each edge that a neighbouring page repeats.
    int overlapTop = 0, overlapLeft = 0, overlapBottom = 0, overlapRight = 0;
};

// A row of the key. A colour row: its symbol, swatch, library and code, name,
// stitches and what to buy. A stitch row (knitting): the stitch's glyph, its
// abbreviations, its meaning and count.
struct KeyRow {
    enum class Kind { Colour, Stitch };
    Kind kind = Kind::Colour;
    std::string symbol;    // colour: the pattern symbol's character, "" for none
    std::string stitchKey; // stitch: the symbol key the glyph is drawn from
    int stitchSpan = 1;    // stitch: the cells its glyph covers (cables: 2 or 3)
    bool hasColor = false; // colour: whether there is a swatch
    ColorValue color = 0;  // colour: the swatch
    std::string code;      // "DMC 310"; stitch: "k2tog / p2tog"; "" when none
    std::string name;      // the full name, never cut
    long count = 0;        // stitches (cells) of it
    std::string toBuy;     // "2 skeins", "3.2 g ..., 1 tube of 7.5 g"; "" when none
    // Laid out: the lines each text wraps into in its column, and the row's
    // height on the page (twips).
    std::vector<std::string> codeLines;
    std::vector<std::string> nameLines;
    std::vector<std::string> toBuyLines;
    double height = 0;
};

// The key's columns, left to right: where each starts (twips from the body's
// left edge) and how wide it is.
enum KeyColumn { kKeySymbol, kKeySwatch, kKeyCode, kKeyName, kKeyCount, kKeyToBuy, kKeyColumns };

struct PatternPage {
    PatternPageKind kind = PatternPageKind::Cover;
    int number = 1;    // within its kind, from 1
    std::string label; // "Cover", "Key 1", "Chart 3", "Instructions 1"
    int piece = -1;    // chart pages: index into pieces
    // Key pages: rows [first, first + count); instruction and cover pages:
    // lines [first, first + count).
    int first = 0;
    int count = 0;
};

// The cover's texts and what the chart comes to.
struct PatternCover {
    std::string title;
    std::string designer;
    std::string copyright;
    std::vector<std::string> facts; // size, finished size, fabric, colours
    // The notes, wrapped; the cover holds the first notesOnCover lines and
    // pages of their own the rest.
    std::vector<std::string> notesLines;
    int notesOnCover = 0;
    TwipRect picture; // where the chart's picture goes, twips from the paper's corner
    double factsTop = 0;
};

struct PatternLayout {
    PatternOptions options;
    const Chart* chart = nullptr;
    // The paper and the area inside its margins, twips.
    double pageWidth = 0;
    double pageHeight = 0;
    TwipRect body;

    // The cells the pattern shows, and how they are numbered.
    CellRange area;
    bool knitting = false;
    bool brick = false;
    bool brickVertical = false;
    bool inTheRound = false;
    bool symbolsForColours = false; // cells carry their colours' pattern symbols
    int boldEvery = 10;

    // A chart page: the header band (title, page map), the numbers around
    // the grid, the grid. Twips.
    double cellWidth = 0;  // the pitch across: one cell, or a bead and its gap
    double cellHeight = 0; // the pitch down
    double headerHeight = 0;
    double rowNumberWidth = 0;     // each side
    double columnNumberHeight = 0; // above and below
    double numberPoints = 6;
    int rowsPerPage = 0;
    int colsPerPage = 0;
    int mapRows = 0;
    int mapCols = 0;
    std::vector<ChartPiece> pieces; // map row by map row

    SymbolTable symbols;
    std::vector<KeyRow> keyRows;
    double keyColumnLeft[kKeyColumns] = {};
    double keyColumnWidth[kKeyColumns] = {};
    double keyHeaderHeight = 0; // the title and the column headings
    double keyLineHeight = 0;
    // A colour row's symbol box, and how far below the row's padding its
    // texts start: their first baseline is the symbol's, so a reader of the
    // PDF's text finds symbol, code, name and count on one line.
    double keySymbolSide = 0;
    double keyTextDrop = 0;
    std::vector<std::string> instructionLines;
    double textTitleHeight = 0; // the title band of key, notes and instruction pages
    double lineHeight = 0;      // instruction and notes lines
    PatternCover cover;

    std::vector<PatternPage> pages;

    // The number a sheet row or column carries on the pattern (from 1).
    int rowNumber(int sheetRow) const;
    int columnNumber(int sheetCol) const;
    // The sheet row or column that carries a pattern number.
    int sheetRowOf(int number) const;
    int sheetColOf(int number) const;
    int rows() const { return area.bottom - area.top + 1; }
    int cols() const { return area.right - area.left + 1; }
    // A cell's box on its chart page, twips from the grid's top-left corner.
    TwipRect cellBox(const ChartPiece& piece, int sheetRow, int sheetCol) const;
    // The grid's size on a page holding this piece.
    double gridWidth(const ChartPiece& piece) const;
    double gridHeight(const ChartPiece& piece) const;
    // Where a chart page's grid starts, twips from the paper's top-left.
    double gridLeft(const ChartPiece& piece) const;
    double gridTop() const;
    // The first page of a kind, or -1.
    int firstPageOf(PatternPageKind kind) const;
};

// What the layout needs besides the chart: text measures (Arial in the
// point sizes the painter uses) and the colour libraries that name the key's
// colours and say what to buy.
struct PatternInputs {
    DrawSurface& measure;
    LibraryCatalogue* libraries = nullptr;
};

// Lays the pattern out. Throws ProcessError (invalid property value) with a
// sentence for the user when the options cannot make one, or the chart has
// no cells.
PatternLayout layoutPattern(const Chart& chart, const PatternOptions& options, PatternInputs inputs);

// The cells a pattern of this chart shows: a document whole; on a sheet the
// smallest rectangle holding every cell with a colour or a symbol (the whole
// sheet when none has).
CellRange patternArea(const Chart& chart);

// Text sizes and the fonts the pages use.
inline constexpr const char* kPatternTextFont = "Arial";

// Splits text into lines no wider than width twips at the surface's current
// font, breaking at blanks and, inside a word longer than a line, between
// characters; nothing is ever left out. Line breaks in the text start new lines.
std::vector<std::string> wrapText(DrawSurface& measure, const std::string& text, double width);

} // namespace tess
