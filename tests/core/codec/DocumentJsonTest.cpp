// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of a document: what dump writes loads back as the same chart,
// a short hand-written chart loads with the defaults filled in, and anything
// else is refused with one sentence that says where the fault is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DocumentFixtures.h"
#include "codec/DocumentFile.h"
#include "codec/DocumentJson.h"
#include "codec/DocumentMeta.h"
#include "codec/JsonReader.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

using fixtures::expectSameChart;
using fixtures::sampleDocument;

// Collects everything writeDocumentJson writes for the chart into one string, so callers can
// compare two dumps byte for byte or search inside one.
std::string jsonOf(const Chart& chart) {
    std::ostringstream out;
    writeDocumentJson(chart, out);
    return out.str();
}

// Loads the text and returns the description of the ProcessError it throws. A load that succeeds
// returns "(loaded)", which matches no expected sentence, so a case that ought to be refused but
// loads shows up as a mismatch rather than passing.
std::string refusal(const std::string& json) {
    try {
        readDocumentJson(json);
    } catch (const ProcessError& e) {
        return e.description();
    }
    return "(loaded)";
}

// For each of the three grid kinds, a 9 x 14 sample with non-default settings goes out to JSON and
// back. The loaded chart must match field by field, encode to the same binary file and dump to the
// same text, so the writer and reader are each checked against the other.
TEST(DocumentJson, WhatIsDumpedLoadsBackAsTheSameChart) {
    for (GridKind kind : {GridKind::Squares, GridKind::Knitting, GridKind::Brick}) {
        // Tags any failure with the kind's integer value, so the failing pass of the loop can be
        // told apart.
        SCOPED_TRACE(int(kind));
        Chart c = sampleDocument(kind, 9, 14);
        // Values no default has, in every kind of meta field.
        c.settings.viewScale = 0.75;
        // The float sum has a long decimal expansion, so only a dump that writes enough digits
        // loads back the identical float.
        c.settings.lineWidthPixels = 0.1f + 1;
        c.settings.gridShown = false;
        c.settings.gridColorName = "red";
        c.settings.gridColor = 0x0000FF;
        c.settings.brickOrientationIndex = 1;
        c.projectInfo.programVersion = "1.0";
        // The note text holds a quote, a newline, a tab, a backslash and the control byte 0x01,
        // each of which JSON can only carry escaped. The two coordinates test number formatting at
        // a very small and a large magnitude.
        c.notes.push_back(ChartNote{"\"Quoted\"\n\ttab \\ \x01", 1e-7f, 123456.79f});
        const std::string json = jsonOf(c);
        const Chart back = readDocumentJson(json);
        expectSameChart(c, back);
        // And the chart's file is the same file.
        EXPECT_EQ(encodeDocument(back), encodeDocument(c));
        // Dumping the loaded chart must give the very same text, so write-then-read-then-write is
        // stable.
        EXPECT_EQ(jsonOf(back), json);
    }
}

// The head of the dump is fixed text: form name, version, then meta opening with kind, rows and
// cols in that order and indentation. Colours appear as "#RRGGBB" although cells hold them as
// decimal strings.
TEST(DocumentJson, TheDumpNamesItsFormAndShowsColorsAsHex) {
    Chart c = sampleDocument(GridKind::Squares, 6, 6);
    // Cell colours are the decimal form of an integer with red in the low byte. 255 therefore
    // dumps as "#FF0000" and 16711680 (0xFF0000) as "#0000FF".
    c.cells(1, 1).color = "255"; // red in the low byte
    c.cells(1, 2).color = "16711680";
    const std::string json = jsonOf(c);
    // rfind with start position 0 can only match at offset 0, so it returns 0 exactly when the
    // dump begins with this text and npos otherwise.
    EXPECT_EQ(
        json.rfind("{\n  \"format\": \"tessarine-chart\",\n  \"version\": 1,\n  \"meta\": {\n    \"kind\": "
                   "\"squares\",\n    \"rows\": 6,\n    \"cols\": 6,",
                   0),
        0u)
        << json;
    // Every meta key is there once.
    for (const MetaField& f : documentMetaFields())
        EXPECT_NE(json.find(std::string("\n    \"") + f.key + "\": "), std::string::npos) << f.key;
    // Entry 0 of the cell key is the empty object that stands for an empty cell. The next entry
    // carries cell (1,1)'s red together with a symbol.
    EXPECT_NE(json.find("\"key\": [\n      {},\n      {\"color\": \"#FF0000\", \"symbol\": \"dash\"},\n"),
              std::string::npos)
        << json;
    // The 16711680 cell appears as blue paired with its symbol, which confirms the byte order of
    // the conversion.
    EXPECT_NE(json.find("{\"color\": \"#0000FF\", \"symbol\": \"twistright_cell1\"}"), std::string::npos)
        << json;
    // The grid colour setting is written as hex in the same red-in-the-low-byte order.
    EXPECT_NE(json.find("\"grid_color\": \"#FF0000\""), std::string::npos);
    // A colour of 400000 is 0x061A80: blue 6, green 26, red 128.
    EXPECT_NE(json.find("{\"color\": \"#801A06\", \"description\": \"Color 1\", \"in_legend\": true, "
                        "\"library\": \"DMC\", \"code\": \"301\", \"pattern_symbol\": \"\"}"),
              std::string::npos);
    // Cell rows are written as lists of indexes into the key, and the first cell of the first row
    // uses index 1.
    EXPECT_NE(json.find("\"rows\": [\n      [1,"), std::string::npos);
    // It is valid JSON.
    JsonReader j(json);
    EXPECT_NO_THROW(j.skipValue());
    EXPECT_NO_THROW(j.expectEnd());
}

// A minimal file names the kind, the size, one project field, a key and the rows. Every meta
// field, setting, palette, line list and note list it leaves out must come back at its default.
TEST(DocumentJson, AShortHandWrittenChartTakesTheDefaults) {
    const Chart c = readDocumentJson(R"({
      "format": "tessarine-chart", "version": 1,
      "meta": {"kind": "knitting", "rows": 2, "cols": 3, "project_name": "Swatch"},
      "cells": {
        "key": [{}, {"color": "#ff0000"}, {"color": "#0000FF", "symbol": "dash"}, {"symbol": "cable2leftleft_cell1"},
                {"symbol": "cable2leftleft_cell2"}],
        "rows": [[1, 0, 2],
                 [3, 4, 1]]
      }
    })");
    // The loader marks the result as a document chart even though the text never states it.
    EXPECT_TRUE(c.isDocument());
    EXPECT_EQ(c.settings.gridKind, GridKind::Knitting);
    EXPECT_EQ(c.projectInfo.projectName, "Swatch");
    EXPECT_EQ(c.document.rows, 2);
    EXPECT_EQ(c.document.cols, 3);
    const DocumentSetup defaults;
    EXPECT_EQ(c.document.fabric, defaults.fabric);
    EXPECT_EQ(c.document.boldEvery, defaults.boldEvery);
    EXPECT_EQ(c.document.page, defaults.page);
    // Settings built from the grid kind alone are the knitting defaults, and the loaded settings
    // must equal them whole, not just in the fields checked above.
    EXPECT_EQ(c.settings, ChartSettings{GridKind::Knitting});
    ASSERT_EQ(c.cells.rows(), 2);
    ASSERT_EQ(c.cells.cols(), 3);
    // Row and column indexes are 1-based. rows[0][0] is key 1, the lowercase "#ff0000", which is
    // stored as "255". Key 0 ({}) leaves cell (1,2) with no colour.
    EXPECT_EQ(c.cells(1, 1).color, "255");
    EXPECT_EQ(c.cells(1, 2).color, "");
    EXPECT_EQ(c.cells(1, 3).color, "16711680");
    // A key entry with both a colour and a symbol gives both to its cell.
    EXPECT_EQ(c.cells(1, 3).symbol, "dash");
    EXPECT_EQ(c.cells(2, 1).symbol, "cable2leftleft_cell1");
    EXPECT_EQ(c.cells(2, 2).symbol, "cable2leftleft_cell2");
    // Cell (2,3) reuses key 1, so it is red again.
    EXPECT_EQ(c.cells(2, 3).color, "255");
    // Without a palette, the colours the cells use, in the order they appear.
    ASSERT_EQ(c.paletteColors.size(), 2u);
    // Red comes first because it is met first, at (1,1), and blue second, at (1,3). The second use
    // of red, at (2,3), adds nothing, which gives two entries.
    EXPECT_EQ(c.paletteColors[0].color, 255);
    EXPECT_EQ(c.paletteColors[1].color, 16711680);
    // Palette entries built from the cells are shown in the legend.
    EXPECT_EQ(c.paletteColors[0].inLegend, kTrue16);
    EXPECT_TRUE(c.paletteSymbols.empty());
    // Lines and notes each keep only their entry 0, since the text gives neither.
    EXPECT_EQ(c.lines.size(), 1u); // entry 0 only
    EXPECT_EQ(c.notes.size(), 1u);

    // Without cells, every cell is empty; a palette given stays as given.
    const Chart empty = readDocumentJson(
        R"({"version": 1, "format": "tessarine-chart", "palette_colors": [], "meta": {"cols": 1000, "rows": 1000, "kind": "brick"}})");
    EXPECT_EQ(empty.cells.rows(), 1000);
    // The far corner exists and is empty, so a grid given without cells is still allocated at full
    // size.
    EXPECT_TRUE(empty.cells(1000, 1000).color.empty());
    EXPECT_TRUE(empty.paletteColors.empty());
}

// Each case pairs a fault with the exact sentence expected. After the fixed opening, the sentence
// names the place of the fault as a path such as meta.rows or cells.rows[1][1].
TEST(DocumentJson, AnythingElseIsRefusedWithOneSentenceSayingWhere) {
    const std::string head = R"({"format": "tessarine-chart", "version": 1, )";
    const std::string meta = R"("meta": {"kind": "squares", "rows": 2, "cols": 2})";
    const std::string cant = "This chart cannot be loaded: ";
    // Any text that parses but lacks the format marker or a numeric version gets this single
    // sentence, whatever else is wrong with it.
    const std::string notOurs =
        "This JSON is not a Tessarine chart: it needs \"format\": \"tessarine-chart\" and a \"version\".";
    // 257 entries, one more than the 256 allowed. The loop puts a comma before every entry except
    // the first.
    std::string tooManyColors = head + meta + ", \"palette_colors\": [";
    for (int i = 0; i < 257; ++i)
        tooManyColors += std::string(i ? "," : "") + "{\"color\": \"#000000\"}";
    tooManyColors += "]}";
    const struct {
        const char* what;
        std::string json;
        std::string refusal;
    } cases[] = {
        {"not JSON", "{\"format\": \"tessarine-chart\",\n \"version\": 1,,}",
         "This is not valid JSON: line 2, column 15: expected a key in double quotes."},
        {"a list", "[1, 2]", notOurs},
        {"another program's JSON", R"({"format": "other", "version": 1})", notOurs},
        {"no version", R"({"format": "tessarine-chart"})", notOurs},
        {"a version in words", R"({"format": "tessarine-chart", "version": "1"})", notOurs},
        {"a newer version", R"({"format": "tessarine-chart", "version": 2, "meta": {"sheets": 4}})",
         "This chart was written by a newer version of Tessarine (JSON form 2). This version reads JSON "
         "forms "
         "up to 1."},
        {"no size", head + R"("meta": {"kind": "squares", "rows": 2}})", cant + "meta needs \"cols\"."},
        {"no meta", head + R"("cells": {}})", cant + "meta needs \"kind\"."},
        {"too many rows", head + R"("meta": {"kind": "squares", "rows": 1001, "cols": 2}})",
         cant + "meta.rows must be a whole number from 1 to 1000."},
        {"half a row", head + R"("meta": {"kind": "squares", "rows": 2.5, "cols": 2}})",
         cant + "meta.rows must be a whole number from 1 to 1000."},
        {"an unknown kind", head + R"("meta": {"kind": "lace", "rows": 2, "cols": 2}})",
         cant + "meta.kind must be one of \"squares\", \"knitting\", \"brick\"."},
        {"a fabric count past the limits",
         head + meta.substr(0, meta.size() - 1) + R"(, "fabric_count": 41}})",
         cant + "meta.fabric_count must be a whole number from 6 to 40."},
        {"a misspelt key", head + meta.substr(0, meta.size() - 1) + R"(, "colour": 1}})",
         cant + "meta.colour is not a key this version knows."},
        {"a key given twice", head + meta + ", " + meta + "}", cant + "meta is given twice."},
        {"a flag as a number", head + meta.substr(0, meta.size() - 1) + R"(, "landscape": 1}})",
         cant + "meta.landscape must be true or false."},
        {"too many colors", tooManyColors, cant + "palette_colors has more than 256 entries."},
        {"a color that is no color", head + meta + R"(, "palette_colors": [{"color": "red"}]})",
         cant + "palette_colors[0].color must be a color written \"#RRGGBB\", not \"red\"."},
        {"a palette color without its color", head + meta + R"(, "palette_colors": [{"code": "310"}]})",
         cant + "palette_colors[0] needs a \"color\"."},
        {"a short row", head + meta + R"(, "cells": {"key": [{}], "rows": [[0, 0], [0]]}})",
         cant + "cells.rows[1] has 1 cells; the chart has 2 columns."},
        {"a missing row", head + meta + R"(, "cells": {"key": [{}], "rows": [[0, 0]]}})",
         cant + "cells.rows has 1 rows; the chart has 2."},
        {"a cell past the key", head + meta + R"(, "cells": {"key": [{}], "rows": [[0, 0], [0, 1]]}})",
         cant + "cells.rows[1][1] is 1, past the end of cells.key."},
        {"an unknown symbol",
         head + meta + R"(, "cells": {"key": [{"symbol": "dragon"}], "rows": [[0, 0], [0, 0]]}})",
         cant + "cells.key[0].symbol \"dragon\" is no symbol of the stitch table or of the chart's own "
                "stitches."},
        {"a stitch taking a known key", head + meta + R"(, "stitches": [{"key": "dash"}]})",
         cant + "stitches[0].key must be 1 to 64 bytes, name no stitch the program knows and hold no "
                "\"_cell\"."},
        {"two stitches of one key", head + meta + R"(, "stitches": [{"key": "tw"}, {"key": "tw"}]})",
         cant + "stitches[1].key \"tw\" is the key of another stitch."},
        {"a repeat outside the chart", head + meta + R"(, "repeats": [{"first_row": 1, "last_row": 3}]})",
         cant + "repeats[0] lies outside the chart's 2 rows and 2 columns."},
        {"a line outside the chart",
         head + meta +
             R"(, "lines": [{"start_row": 1, "start_col": 1, "start_corner": 1, "end_row": 2, "end_col": 3, "end_corner": 3}]})",
         cant + "lines[0] lies outside the chart's 2 rows and 2 columns."},
        {"a line without its end",
         head + meta + R"(, "lines": [{"start_row": 1, "start_col": 1, "start_corner": 1}]})",
         cant + "lines[0] needs start_row, start_col, start_corner, end_row, end_col and end_corner."},
        {"a note far away", head + meta + R"(, "notes": [{"text": "x", "x": 1e10}]})",
         cant + "notes[0].x must be a number from -1e+09 to 1e+09."},
        {"an unknown part", head + meta + R"(, "thumbnail": "abc"})",
         cant + "thumbnail is not a key this version knows."},
    };
    // Each case's label goes into the trace, so a mismatch says which fault was being fed in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.json), c.refusal);
    }
}

} // namespace
} // namespace tess
