// SPDX-License-Identifier: GPL-3.0-or-later
// A .kgd chart made a document and back without losing a byte, and a document
// refused by a .kgd with every reason named.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectFixtures.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "convert/ChartConversion.h"
#include "legend/DefaultLegend.h"
#include "model/FileIO.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A .kgd's bytes through a document file and back to a .kgd's bytes.
Bytes throughDocument(const Bytes& kgd) {
    // Decode the .kgd into a sheet, make it a document, encode and decode the document, turn it
    // back into a sheet, and encode that. Every field must survive each step for the bytes to
    // match. documentToSheet returns an empty string on success and a reason otherwise. The check
    // only records a failure, so the bytes are still returned and compared.
    const Chart sheet = chartFromProjectFile(decodeProjectFile(kgd.data(), kgd.size()));
    const Bytes file = encodeDocument(sheetToDocument(sheet));
    const Chart doc = decodeDocument(file.data(), file.size());
    Chart back;
    const std::string problem = documentToSheet(doc, back);
    EXPECT_EQ(problem, "");
    return encodeProjectFile(projectFileFromChart(back));
}

TEST(ChartConversion, EveryGuideSampleComesBackByteForByte) {
    int samples = 0;
    // TESSARINE_GUIDE_SAMPLES_DIR names the folder of sample charts. Files without the .kgd
    // extension are skipped, and SCOPED_TRACE names the file in any failure.
    for (const auto& entry : fs::directory_iterator(TESSARINE_GUIDE_SAMPLES_DIR)) {
        if (entry.path().extension() != ".kgd")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++samples;
        const Bytes original = readWholeFile(entry.path().string());
        EXPECT_EQ(throughDocument(original), original);
    }
    // The three kinds of chart are among them.
    EXPECT_GE(samples, 3);
}

TEST(ChartConversion, TheDensestSheetComesBackByteForByte) {
    // The fixture is encoded first, so the round trip starts from bytes the codec itself writes.
    const Bytes original = encodeProjectFile(fixtures::densestProject());
    EXPECT_EQ(throughDocument(original), original);
}

// Cells are numbered from 1. The loops check the first, an inner and the last row and column, so
// an off-by-one at either edge shows.
TEST(ChartConversion, ADocumentKeepsWhatTheSheetHeldAndMeasuresNotesFromTheGrid) {
    const ProjectFileData d = fixtures::densestProject();
    const Chart sheet = chartFromProjectFile(d);
    const Chart doc = sheetToDocument(sheet);
    EXPECT_TRUE(doc.isDocument());
    EXPECT_EQ(doc.document.rows, d.cells.rows());
    EXPECT_EQ(doc.document.cols, d.cells.cols());
    // 15 squares per inch is the fabric's count.
    EXPECT_EQ(doc.document.fabric.stitchesPerInch(), 15);
    EXPECT_EQ(doc.paletteColors, d.paletteColors);
    EXPECT_EQ(doc.lines, d.lines);
    EXPECT_EQ(doc.projectInfo, d.info);
    for (int r : {1, 17, d.cells.rows()})
        for (int c : {1, 40, d.cells.cols()}) {
            EXPECT_EQ(doc.cells(r, c).color, d.cells(r, c).color);
            EXPECT_EQ(doc.cells(r, c).symbol, d.cells(r, c).symbol);
        }
    // A note stands as far from the grid's corner as it stood on the sheet.
    const float left = d.cells(1, 1).left, top = d.cells(1, 1).top;
    EXPECT_EQ(doc.notes[3].left, d.notes[3].left - left);
    EXPECT_EQ(doc.notes[3].top, d.notes[3].top - top);
}

// A small document a letter sheet at 10 squares per inch holds.
Chart smallDocument() {
    // 20 rows by 30 columns on a fabric of 10 per inch. squaresIndex is set to 2 here, yet the
    // converted sheet takes its own index from the fabric.
    Chart c;
    c.format = ChartFormat::Document;
    c.document.rows = 20;
    c.document.cols = 30;
    c.document.fabric = Fabric{"Aida", 10, 1, 2};
    c.paletteColors = startupDefaultColors();
    c.paletteSymbols = defaultSymbols();
    c.settings.squaresIndex = 2;
    c.cells.allocate(20, 30);
    // A colour in the last cell and symbols in the first two cells of row 1 show the cells are
    // carried with their indices intact.
    c.cells(20, 30).color = "255";
    c.cells(1, 1).symbol = "cable2leftleft_cell1";
    c.cells(1, 2).symbol = "cable2leftleft_cell2";
    c.lines.assign(1, ChartLine{});
    c.lines.push_back(ChartLine{1, 1, 1, 20, 30, 3, 2, 0});
    c.notes.assign(1, ChartNote{});
    // The note at index 1 sits 30 to the right of the grid corner and 200 above it.
    c.notes.push_back(ChartNote{"start here", 30, -200});
    return c;
}

TEST(ChartConversion, ADocumentThatFitsBecomesASheetAtItsDensity) {
    const Chart doc = smallDocument();
    Chart sheet;
    ASSERT_EQ(documentToSheet(doc, sheet), "");
    EXPECT_FALSE(sheet.isDocument());
    // The sheet's own grid is larger than the document's, so cells past the document, such as row
    // 21, stay empty.
    EXPECT_EQ(sheet.settings.squaresIndex, 7); // 10 squares per inch
    // The sheet's own grid: 75 x 95 cells on a portrait page at 10 per inch.
    EXPECT_EQ(sheet.cells.cols(), 75);
    EXPECT_EQ(sheet.cells.rows(), 95);
    EXPECT_EQ(sheet.cells(20, 30).color, "255");
    EXPECT_EQ(sheet.cells(1, 2).symbol, "cable2leftleft_cell2");
    EXPECT_TRUE(sheet.cells(21, 30).color.empty());
    // Palettes are padded to the fixed sizes a sheet holds.
    EXPECT_EQ(sheet.paletteColors.size(), size_t{kPaletteColorCount});
    EXPECT_EQ(sheet.paletteSymbols.size(), size_t{kPaletteSymbolCount});
    EXPECT_EQ(sheet.lines, doc.lines);
    // Here the offset is added back onto the corner of the sheet's cell (1,1), the reverse of the
    // sheet-to-document direction.
    EXPECT_EQ(sheet.notes[1].left, sheet.cells(1, 1).left + 30);
    EXPECT_EQ(sheet.notes[1].top, sheet.cells(1, 1).top - 200);
    // A document made in the program gets the legend box a new sheet has.
    EXPECT_GT(sheet.legendBox.width, 0);
    // And it is a .kgd the codec writes and reads.
    const Bytes bytes = encodeProjectFile(projectFileFromChart(sheet));
    // Decoding the written bytes must still find the colour in cell (20,30).
    EXPECT_EQ(decodeProjectFile(bytes.data(), bytes.size()).cells(20, 30).color, "255");
}

// Each case changes a fresh small document. The refusal must start with the fixed heading and name
// every listed reason. It must also leave the target sheet untouched, so a refused conversion
// writes nothing to it.
TEST(ChartConversion, ADocumentThatDoesNotFitIsRefusedWithEveryReason) {
    struct Case {
        const char* what;
        void (*change)(Chart&);
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"too many colors",
         [](Chart& c) {
             // resize pads the palette from its default size to 40 with copies of one extra item.
             c.paletteColors.resize(40, LegendItem{0, "Extra", 123});
         },
         {"It has 40 colors; a .kgd file holds 19."}},
        {"a stitch of its own in a cell",
         [](Chart& c) {
             // A stitch defined in the document and used in cell (5,5) has no symbol in a .kgd.
             c.document.stitches.push_back(UserStitch{"user1", "T", "Twist", "tw", "tw", 1, 1});
             c.cells(5, 5).symbol = "user1";
         },
         {"It uses symbols a .kgd file does not have: user1"}},
        {"a fabric finer than any sheet",
         [](Chart& c) {
             c.document.fabric = Fabric{"Aida", 18, 1, 2};
         },
         {"It is stitched at 18 stitches per inch; a sheet has 3 to 15 squares per inch."}},
        {"a gauge in fractions",
         [](Chart& c) {
             // A knitting grid whose gauge is 5.5 stitches per inch, not a whole number.
             c.settings.gridKind = GridKind::Knitting;
             c.document.stitchesPerInch = 5.5;
         },
         {"Its gauge is 5.5 stitches and 7 rows per inch"}},
        {"wider than the sheet",
         [](Chart& c) {
             c.document.cols = 200;
             // The cells are reallocated so the grid matches the new width.
             c.cells.allocate(20, 200);
         },
         {"It is 200 columns wide and 20 rows high; one portrait sheet at 10 squares per inch and its "
          "margins "
          "holds 75 columns and 95 rows."}},
        {"colors and size at once",
         [](Chart& c) {
             // Two faults at once: 25 colours and 300 rows. Both must be named in the one message.
             c.paletteColors.resize(25, LegendItem{0, "Extra", 123});
             c.document.rows = 300;
             c.cells.allocate(300, 30);
         },
         {"It has 25 colors", "It is 30 columns wide and 300 rows high"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chart doc = smallDocument();
        k.change(doc);
        Chart sheet;
        sheet.projectInfo.projectName = "untouched";
        const std::string problem = documentToSheet(doc, sheet);
        // rfind from position 0 returns 0 only when the message begins with the heading.
        EXPECT_EQ(problem.rfind("This chart does not fit in a .kgd file.", 0), 0u) << problem;
        for (const std::string& n : k.named)
            EXPECT_NE(problem.find(n), std::string::npos) << problem;
        EXPECT_EQ(sheet.projectInfo.projectName, "untouched");
    }
}

// A brick grid with size and orientation index 0. The same sheet object is reused for the second
// conversion.
TEST(ChartConversion, ABrickDocumentFitsOnlyWhereTheSheetHasBeads) {
    Chart doc = smallDocument();
    doc.settings.gridKind = GridKind::Brick;
    doc.settings.brickSizeIndex = 0;
    doc.settings.brickOrientationIndex = 0;
    doc.cells.allocate(20, 30);
    doc.cells(2, 1).color = "255";
    Chart sheet;
    ASSERT_EQ(documentToSheet(doc, sheet), "");
    EXPECT_EQ(sheet.cells(2, 1).color, "255");
    // The sheet's second row is one bead short: its last bead has no place.
    ASSERT_EQ(sheet.cells(2, sheet.cells.cols()).color, "skip");
    // The document is made as wide as the sheet, and a bead is placed in that missing spot, which
    // must be refused with its row named.
    doc.document.cols = sheet.cells.cols();
    doc.cells.allocate(20, doc.document.cols);
    doc.cells(2, doc.document.cols).color = "255";
    const std::string problem = documentToSheet(doc, sheet);
    EXPECT_NE(problem.find("Row 2 has a bead where the sheet's row is one bead short."), std::string::npos)
        << problem;
}

// documentOnlyParts lists what a .kgd would drop, in a fixed order. A plain small document drops
// nothing.
TEST(ChartConversion, WhatAKgdLeavesOutIsNamed) {
    Chart doc = smallDocument();
    EXPECT_TRUE(documentOnlyParts(doc).empty());
    doc.paletteColors[3].library = "DMC";
    doc.paletteColors[3].code = "321";
    doc.document.repeats.push_back(RepeatBox{1, 4, 0, 0, 2});
    doc.document.boldEvery = 5;
    EXPECT_EQ(documentOnlyParts(doc),
              (std::vector<std::string>{"the colors' libraries and codes", "the repeat boxes",
                                        "the bold line spacing"}));
}

} // namespace
} // namespace tess
