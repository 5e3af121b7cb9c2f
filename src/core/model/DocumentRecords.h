// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records only a Tessarine document (.tessarine) holds: its own size, the
// fabric or gauge it is worked at, the page setup its pattern prints on, the
// repeat boxes drawn on it and the stitches its user defined. A .kgd sheet has
// none of these; its size follows from the printed page.
#include <string>
#include <vector>

namespace tess {

// A document is 1..kMaxDocumentSide cells each way and holds at most
// kMaxDocumentColors palette colours.
inline constexpr int kMaxDocumentSide = 1000;
inline constexpr int kMaxDocumentColors = 256;

enum class PaperSize { Letter, A4 };

// The paper a pattern prints on. Margins in inches.
struct PageSetup {
    PaperSize paper = PaperSize::Letter;
    bool landscape = false;
    double marginTop = 0.5;
    double marginBottom = 0.5;
    double marginLeft = 0.5;
    double marginRight = 0.5;
    bool operator==(const PageSetup&) const = default;
};

// The cloth a squares chart is stitched on: Aida counts its blocks per inch,
// evenweave its threads, and a stitch on evenweave usually covers two.
struct Fabric {
    std::string kind = "Aida"; // "Aida" or "Evenweave"
    int count = 14;            // 6..40 per inch
    int over = 1;              // threads each stitch covers: 1 or 2
    int strands = 2;           // strands of floss a cross stitch takes
    double stitchesPerInch() const { return over > 0 ? double(count) / over : double(count); }
    bool operator==(const Fabric&) const = default;
};

inline constexpr int kMinFabricCount = 6;
inline constexpr int kMaxFabricCount = 40;

// A repeat box drawn on the chart: a range of columns, a range of rows, or
// both. Cell indexes as the chart holds them (row 1 at the top, column 1 at
// the left); 0 and 0 for no range in that direction.
struct RepeatBox {
    int firstRow = 0;
    int lastRow = 0;
    int firstCol = 0;
    int lastCol = 0;
    // Vertical repeats: how many times the rows are worked in all; 0 when
    // they are repeated for as long as the pattern goes on.
    int times = 0;
    bool hasRows() const { return firstRow > 0 && lastRow >= firstRow; }
    bool hasCols() const { return firstCol > 0 && lastCol >= firstCol; }
    bool operator==(const RepeatBox&) const = default;
};

// A stitch the user defined for a document: cells hold its key, the chart
// draws its glyph text, and the written rows use its right-side or
// wrong-side text.
struct UserStitch {
    std::string key;   // what cells hold: "user1", "user2", ...
    std::string glyph; // a short text drawn in the cell
    std::string name;
    std::string rs; // as written on a right-side row ("k1 tbl")
    std::string ws; // as written on a wrong-side row
    int takes = 1;  // stitches taken from the left needle
    int makes = 1;  // stitches made on the right needle
    bool operator==(const UserStitch&) const = default;
};

struct DocumentSetup {
    int rows = 0; // 1..kMaxDocumentSide
    int cols = 0;
    // Squares: the fabric. Knitting: stitches and rows per inch.
    Fabric fabric;
    double stitchesPerInch = 5;
    double rowsPerInch = 7;
    // Knitting: worked in the round, every row read from the right.
    bool inTheRound = false;
    // A bolder grid line every this many cells.
    int boldEvery = 10;
    PageSetup page;
    std::vector<RepeatBox> repeats;
    std::vector<UserStitch> stitches;
    bool operator==(const DocumentSetup&) const = default;
};

} // namespace tess
