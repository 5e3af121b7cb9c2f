// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FileToolFixture.h"
#include "ProjectFixtures.h"
#include "ProjectJson.h"
#include "TestDisk.h"
#include "codec/LegendFile.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------------------
// A strict JSON reader, enough to check the dump is well formed and to look
// values up. Numbers keep their text so float formatting can be checked.

struct Json {
    // Kind starts as Null, and the `null` branch of the parser never changes it.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    // For numbers this is the exact source text, so tests can see how each float was printed.
    std::string text; // number text or decoded string
    std::vector<Json> items;
    // Kept in order so tests can compare key order. Lookups return the first member with a
    // matching key.
    std::vector<std::pair<std::string, Json>> members; // in document order

    // Linear search; a missing key throws, which the tests use both to fail loudly and to prove a
    // key exists.
    const Json& operator[](const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key)
                return v;
        throw std::runtime_error("no key " + key);
    }
    // Uses `at`, so an index past the end throws `std::out_of_range` instead of reading past the
    // vector.
    const Json& operator[](size_t i) const { return items.at(i); }
    // Converts the kept text with `std::stod`; any kind other than Number throws.
    double num() const {
        if (kind != Number)
            throw std::runtime_error("not a number: " + text);
        return std::stod(text);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> k;
        for (const auto& m : members)
            k.push_back(m.first);
        return k;
    }
};

// A recursive descent reader. It walks `i_` forward through a string it holds by reference, so
// that string must outlive the parser, as it does inside `parseJson`.
class JsonParser {
  public:
    explicit JsonParser(const std::string& s) : s_(s) {}
    // Exactly one value, then only whitespace may follow; `{"a":1}x` is refused here.
    Json parseDocument() {
        Json v = value();
        ws();
        if (i_ != s_.size())
            fail("text after the value");
        return v;
    }

  private:
    // Every error becomes a `std::runtime_error` carrying the offset reached, which is what the
    // self-test expects.
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error(why + " at offset " + std::to_string(i_));
    }
    // Only the four whitespace characters JSON allows are skipped.
    void ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips whitespace first, then consumes `c` only if it is next; otherwise the position stays
    // past the whitespace.
    bool eat(char c) {
        ws();
        if (i_ < s_.size() && s_[i_] == c)
            return ++i_, true;
        return false;
    }
    void expect(char c) {
        if (!eat(c))
            fail(std::string("expected ") + c);
    }
    // The first character chooses the branch. Anything that is not an object, array, string, null
    // or bool is read as a number, and that branch fails on non-digits.
    Json value() {
        ws();
        if (i_ >= s_.size())
            fail("end of text");
        Json v;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = Json::Object;
            if (eat('}'))
                return v;
            // Keys must be strings. For `{"a":}` the value read meets `}`, falls into the number
            // branch and fails with "digits expected".
            do {
                ws();
                std::string key = string();
                expect(':');
                v.members.emplace_back(key, value());
            } while (eat(','));
            expect('}');
        } else if (c == '[') {
            ++i_;
            v.kind = Json::Array;
            if (eat(']'))
                return v;
            // After a comma another value is required, so `[1,]` fails when `]` reaches the number
            // branch.
            do
                v.items.push_back(value());
            while (eat(','));
            expect(']');
        } else if (c == '"') {
            v.kind = Json::String;
            v.text = string();
        } else if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
        } else if (s_.compare(i_, 4, "true") == 0 || s_.compare(i_, 5, "false") == 0) {
            v.kind = Json::Bool;
            // The first letter tells `true` (4 characters) from `false` (5).
            i_ += s_[i_] == 't' ? 4 : 5;
        } else {
            // JSON number grammar: an optional minus, then a lone 0 or a run of digits, then an
            // optional fraction and exponent, each needing at least one digit.
            v.kind = Json::Number;
            const size_t start = i_;
            if (s_[i_] == '-')
                ++i_;
            const auto digits = [&] {
                const size_t d = i_;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])))
                    ++i_;
                if (i_ == d)
                    fail("digits expected");
            };
            // A leading 0 is taken alone, so in `01` the `1` is left over and `parseDocument`
            // rejects it as text after the value.
            if (s_[i_] == '0')
                ++i_;
            else
                digits();
            // A dot must be followed by digits, so `1.` fails.
            if (i_ < s_.size() && s_[i_] == '.')
                ++i_, digits();
            if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
                ++i_;
                if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-'))
                    ++i_;
                digits();
            }
            // Keeps the exact characters matched, with no conversion.
            v.text = s_.substr(start, i_ - start);
        }
        return v;
    }
    // Reads a quoted string and decodes its escapes. Bytes of 0x80 and above pass through
    // unchanged, so UTF-8 text arrives as raw bytes.
    std::string string() {
        if (i_ >= s_.size() || s_[i_] != '"')
            fail("string expected");
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= s_.size())
                fail("unterminated string");
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"')
                return out;
            // Raw control characters are refused, so `"a\nb"` with a real newline fails.
            if (c < 0x20)
                fail("raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size())
                fail("cut escape");
            const char e = s_[i_++];
            // The two strings line up by position: the escape letter found at index k in the first
            // maps to the character at index k in the second.
            const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
            if (const size_t k = simple.find(e); k != std::string::npos) {
                out += meaning[k];
            } else if (e == 'u' && i_ + 4 <= s_.size()) {
                const unsigned cp = std::stoul(s_.substr(i_, 4), nullptr, 16);
                i_ += 4;
                if (cp >= 0x80)
                    fail("only control characters are escaped by the dump");
                out += static_cast<char>(cp);
            } else {
                fail("bad escape");
            }
        }
    }
    const std::string& s_;
    size_t i_ = 0;
};

// The text is passed by reference and the parser is a temporary, so the text outlives every use of
// it.
Json parseJson(const std::string& s) {
    return JsonParser(s).parseDocument();
}

// Checks the test reader itself, both what it refuses and what it decodes, before other tests
// trust it.
TEST(JsonReaderUsedByTheseTests, RejectsMalformedText) {
    for (const char* bad :
         {"", "{", "{\"a\":}", "[1,]", "\"a\nb\"", "{\"a\":1}x", "01", "1.", "nan", "\"\\x\""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseJson(bad), std::runtime_error);
    }
    const Json j = parseJson(R"({"a": [1, -2.5e3, null, "x\"\\\n\u0001"], "b": {}})");
    EXPECT_EQ(j["a"][1].num(), -2500);
    EXPECT_EQ(j["a"][2].kind, Json::Null);
    EXPECT_EQ(j["a"][3].text, "x\"\\\n\x01");
}

// ---------------------------------------------------------------------------

using FileTool = test::FileToolFixture;

// Values chosen to stress the dump: texts needing escapes, UTF-8, NaN, negative infinity, the
// smallest denormal, negative zero and the lowest 32-bit int.
ProjectFileData trickyProject() {
    ProjectFileData d;
    d.info = {"Quote \" back \\ slash",     "Tab\there", "Line\nbreak", "\x01\x1F",
              "caf\xC3\xA9 \xE2\x82\xAC 5", "Tessarine", "1.0"};
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    // `kTrue16` in a palette entry shows up as -1 in the dump.
    d.paletteColors[4].inLegend = kTrue16;
    d.legendShown = 0;
    // In top, left, height, width order, so the dump must give top -5 and width 30.
    d.legendBox = {-5, 10, 20, 30};
    // Fields in the order of the dump's `chartSetup` keys. The last two margins, NaN and negative
    // infinity, are expected as JSON null.
    d.setup = {1,
               0,
               "250",
               "3",
               "",
               "",
               2,
               "b",
               "v",
               0.1f,
               std::numeric_limits<float>::quiet_NaN(),
               -std::numeric_limits<float>::infinity()};
    // A chart of 1 row by 2 columns whose cells are indexed from 0 to `rows` and `cols`, which
    // gives (1+1)*(2+1) = 6 cells in the dump.
    d.cells.allocate(1, 2);
    // Fields are left, right, top, bottom, colour, symbol and layoutScale, the order the loop at
    // the cell test reads them back.
    d.cells(1, 1) = GridCell{720, 816.48f, 1420, 1516.48f, "255", "dash", 1};
    d.cells(1, 2) = GridCell{std::numeric_limits<float>::denorm_min(), 1e30f, -0.0f, 3, "skip", "", 0.75f};
    // The lowest int is written as `-2147483647 - 1` because 2147483648 does not fit an int
    // literal. The dump must print it as -2147483648.
    d.lines = {ChartLine{}, ChartLine{1, 1, 1, 1, 2, 3, 2, -2147483647 - 1}};
    d.notes = {ChartNote{}, ChartNote{"n\r\b\f", 12.5f, 99}};
    return d;
}

// Converts the printed text to float and requires that all of it was consumed. The caller then
// compares with the original, so each float's text must read back to the same float.
float parseFloat(const Json& j) {
    float f = 0;
    const auto res = std::from_chars(j.text.data(), j.text.data() + j.text.size(), f);
    EXPECT_EQ(res.ec, std::errc());
    EXPECT_EQ(res.ptr, j.text.data() + j.text.size()) << j.text;
    return f;
}

TEST_F(FileTool, DumpPrintsEveryBlockUnderItsFieldNames) {
    const ProjectFileData d = trickyProject();
    ASSERT_EQ(run({"dump", save("t.kgd", encodeProjectFile(d))}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    const Json j = parseJson(out_.str());

    // Top-level keys must appear in exactly this order.
    EXPECT_EQ(j.keys(), (std::vector<std::string>{"projectInfo", "paletteColors", "paletteSymbols",
                                                  "legendShown", "legendBox", "chartSetup", "rows", "cols",
                                                  "cells", "lines", "notes"}));
    EXPECT_EQ(j["projectInfo"].keys(),
              (std::vector<std::string>{"projectName", "designer", "created", "revised", "description",
                                        "programName", "programVersion"}));
    // Texts come back exactly, whatever needed escaping.
    EXPECT_EQ(j["projectInfo"]["projectName"].text, d.info.projectName);
    EXPECT_EQ(j["projectInfo"]["designer"].text, d.info.designer);
    EXPECT_EQ(j["projectInfo"]["created"].text, d.info.created);
    EXPECT_EQ(j["projectInfo"]["revised"].text, d.info.revised);
    EXPECT_EQ(j["projectInfo"]["description"].text, d.info.description);
    EXPECT_EQ(j["notes"][1]["text"].text, "n\r\b\f");

    // 19 colours and 25 symbols: the sizes of the default palettes used to build the project.
    ASSERT_EQ(j["paletteColors"].items.size(), 19u);
    EXPECT_EQ(j["paletteColors"][4].keys(), (std::vector<std::string>{"inLegend", "description", "color"}));
    EXPECT_EQ(j["paletteColors"][4]["inLegend"].num(), -1);
    EXPECT_EQ(j["paletteColors"][1]["description"].text, "Red");
    EXPECT_EQ(j["paletteColors"][1]["color"].num(), 255);
    ASSERT_EQ(j["paletteSymbols"].items.size(), 25u);
    EXPECT_EQ(j["paletteSymbols"][0].keys(),
              (std::vector<std::string>{"span", "inLegend", "description", "symbolKey"}));
    EXPECT_EQ(j["paletteSymbols"][7]["symbolKey"].text, d.paletteSymbols[7].symbolKey);
    EXPECT_EQ(j["legendShown"].num(), 0);
    EXPECT_EQ(j["legendBox"].keys(), (std::vector<std::string>{"top", "left", "height", "width"}));
    EXPECT_EQ(j["legendBox"]["top"].num(), -5);
    EXPECT_EQ(j["legendBox"]["width"].num(), 30);

    const Json& s = j["chartSetup"];
    EXPECT_EQ(s.keys(),
              (std::vector<std::string>{"scaleIndex", "orientationIndex", "cellSize", "squaresIndex",
                                        "stitchesIndex", "rowsIndex", "lineWidthIndex", "gridType",
                                        "brickOrientation", "marginTop", "marginBottom", "marginLeftRight"}));
    EXPECT_EQ(s["scaleIndex"].num(), 1);
    EXPECT_EQ(s["cellSize"].text, "250");
    EXPECT_EQ(s["gridType"].text, "b");
    EXPECT_EQ(s["lineWidthIndex"].num(), 2);
    EXPECT_EQ(parseFloat(s["marginTop"]), 0.1f);
    // A NaN or infinite margin is printed as null, since JSON has no literal for it.
    EXPECT_EQ(s["marginBottom"].kind, Json::Null);
    EXPECT_EQ(s["marginLeftRight"].kind, Json::Null);

    const Json& l = j["lines"];
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_EQ(l[1].keys(), (std::vector<std::string>{"startRow", "startCol", "startCorner", "endRow",
                                                     "endCol", "endCorner", "width", "color"}));
    EXPECT_EQ(l[0]["color"].num(), 0);
    EXPECT_EQ(l[1]["endCol"].num(), 2);
    EXPECT_EQ(l[1]["endCorner"].num(), 3);
    // The lowest int must survive printing without wrapping or losing its sign.
    EXPECT_EQ(l[1]["color"].num(), -2147483648.0);
    ASSERT_EQ(j["notes"].items.size(), 2u);
    EXPECT_EQ(j["notes"][1].keys(), (std::vector<std::string>{"text", "left", "top"}));
    EXPECT_EQ(j["notes"][0]["text"].text, "");
    EXPECT_EQ(parseFloat(j["notes"][1]["left"]), 12.5f);
}

TEST_F(FileTool, DumpListsCellsInFileOrderWithRoundTrippingFloats) {
    const ProjectFileData d = trickyProject();
    ASSERT_EQ(run({"dump", save("t.kgd", encodeProjectFile(d))}), 0) << err_.str();
    const Json j = parseJson(out_.str());
    EXPECT_EQ(j["rows"].num(), 1);
    EXPECT_EQ(j["cols"].num(), 2);
    const Json& cells = j["cells"];
    ASSERT_EQ(cells.items.size(), 6u);
    size_t k = 0;
    // Cells come column by column, with the row varying fastest and both starting at 0. The
    // counter k walks the JSON array alongside.
    for (int c = 0; c <= 2; ++c)
        for (int r = 0; r <= 1; ++r, ++k) {
            SCOPED_TRACE(k);
            const Json& cell = cells[k];
            EXPECT_EQ(cell["row"].num(), r);
            EXPECT_EQ(cell["col"].num(), c);
            const GridCell& g = d.cells(r, c);
            for (auto [key, value] : {std::pair{"left", g.left},
                                      {"right", g.right},
                                      {"top", g.top},
                                      {"bottom", g.bottom},
                                      {"layoutScale", g.layoutScale}}) {
                const float back = parseFloat(cell[key]);
                EXPECT_EQ(back, value) << key;
                // Equality alone cannot tell -0.0 from 0.0, so the sign bit is compared as well.
                EXPECT_EQ(std::signbit(back), std::signbit(value)) << key;
            }
            EXPECT_EQ(cell["color"].text, g.color);
            EXPECT_EQ(cell["symbol"].text, g.symbol);
        }
    // Every cell key, including the row and column indices, is present on the first cell.
    for (const char* key : {"left", "right", "top", "bottom", "color", "symbol", "layoutScale", "row", "col"})
        EXPECT_NO_THROW(cells[0][key]) << key;
}

TEST_F(FileTool, DumpOfTheDensestChart) {
    const ProjectFileData d = fixtures::densestProject();
    ASSERT_EQ(run({"dump", save("d.kgd", encodeProjectFile(d))}), 0) << err_.str();
    const Json j = parseJson(out_.str());
    EXPECT_EQ(j["rows"].num(), d.cells.rows());
    EXPECT_EQ(j["cols"].num(), d.cells.cols());
    // The dump holds one cell for each row and column index from 0 up to the count, both ends
    // included.
    EXPECT_EQ(j["cells"].items.size(), static_cast<size_t>(d.cells.rows() + 1) * (d.cells.cols() + 1));
    EXPECT_EQ(j["lines"].items.size(), 21u);
    EXPECT_EQ(j["notes"].items.size(), 11u);
    const Json& last = j["cells"].items.back();
    EXPECT_EQ(last["row"].num(), d.cells.rows());
    EXPECT_EQ(last["col"].num(), d.cells.cols());
    EXPECT_EQ(last["symbol"].text, d.cells(d.cells.rows(), d.cells.cols()).symbol);
}

// Bytes after the last block (four here) are dropped on output, and the input file is left as it
// was.
TEST_F(FileTool, RoundtripWritesTheSameBytesUpToTheNotes) {
    const Bytes file = encodeProjectFile(trickyProject());
    Bytes withTail = file;
    withTail.insert(withTail.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    for (const Bytes& in : {file, withTail}) {
        const std::string inPath = save("in.kgd", in);
        ASSERT_EQ(run({"roundtrip", inPath, path("out.kgd")}), 0) << err_.str();
        EXPECT_EQ(out_.str(), "");
        EXPECT_EQ(readWholeFile(path("out.kgd")), file);
        EXPECT_EQ(readWholeFile(inPath), in);
    }
}

// Missing, cut and unwritable files each fail with status 1, print nothing to stdout, and write
// one line to stderr that names the file at fault.
TEST_F(FileTool, UnreadableFilesFailWithOneLine) {
    Bytes cut = encodeProjectFile(trickyProject());
    cut.resize(cut.size() - 3);
    const std::string cutPath = save("cut.kgd", cut);
    const std::string good = save("good.kgd", encodeProjectFile(trickyProject()));
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"dump", path("missing.kgd")}, "missing.kgd"},
        {{"dump", cutPath}, "cut.kgd"},
        {{"roundtrip", cutPath, path("out.kgd")}, "cut.kgd"},
        {{"roundtrip", good, path("no-folder/out.kgd")}, "out.kgd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(run(c.args), 1);
        EXPECT_EQ(out_.str(), "");
        const std::string e = err_.str();
        ASSERT_FALSE(e.empty());
        // The first newline is the last character, so the message is exactly one line.
        EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
        EXPECT_NE(e.find(c.mentions), std::string::npos) << e;
    }
    // Neither roundtrip case may leave a partial `out.kgd`.
    EXPECT_FALSE(fs::exists(path("out.kgd")));
}

// A legend with a text outside ASCII, marks, a changed colour and changed keys.
LegendFileData trickyLegend() {
    // Starts from the dialog defaults, whose first colour is named "White"; a colour, a symbol
    // description and two symbol keys are then changed.
    LegendFileData d{dialogDefaultColors(), defaultSymbols()};
    d.paletteColors[2] = {kTrue16, "Moss \"green\" caf\xC3\xA9", 0x204080};
    d.paletteSymbols[9] = {2, kTrue16, "", "imagecable2leftright"};
    d.paletteSymbols[24] = {1, kTrue16, "tab\there", "LBLSYMB9"};
    return d;
}

TEST_F(FileTool, DumpOfALegendFilePrintsItsTwoLists) {
    const LegendFileData d = trickyLegend();
    // A legend is recognised with its extension in lower case and in upper case alike.
    for (const char* name : {"autumn.kgl", "AUTUMN.KGL"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run({"dump", save(name, encodeLegendFile(d.paletteColors, d.paletteSymbols))}), 0)
            << err_.str();
        const Json j = parseJson(out_.str());
        EXPECT_EQ(j.keys(), (std::vector<std::string>{"paletteColors", "paletteSymbols"}));
        ASSERT_EQ(j["paletteColors"].items.size(), 19u);
        ASSERT_EQ(j["paletteSymbols"].items.size(), 25u);
        EXPECT_EQ(j["paletteColors"][2].keys(),
                  (std::vector<std::string>{"inLegend", "description", "color"}));
        EXPECT_EQ(j["paletteColors"][2]["inLegend"].num(), -1);
        EXPECT_EQ(j["paletteColors"][2]["description"].text, d.paletteColors[2].description);
        // The colour prints as a plain number: 0x204080 is 2113664.
        EXPECT_EQ(j["paletteColors"][2]["color"].num(), 0x204080);
        EXPECT_EQ(j["paletteColors"][0]["description"].text, "White");
        EXPECT_EQ(j["paletteSymbols"][24].keys(),
                  (std::vector<std::string>{"span", "inLegend", "description", "symbolKey"}));
        EXPECT_EQ(j["paletteSymbols"][24]["description"].text, "tab\there");
        EXPECT_EQ(j["paletteSymbols"][24]["symbolKey"].text, "LBLSYMB9");
        // An entry left at its default keeps a span of 3, so unchanged entries come through too.
        EXPECT_EQ(j["paletteSymbols"][12]["span"].num(), 3);
    }
}

// Extra trailing bytes are dropped on the way out, while a legend one byte short is refused
// outright.
TEST_F(FileTool, RoundtripOfALegendFileGivesItsBytesBack) {
    const LegendFileData d = trickyLegend();
    const Bytes file = encodeLegendFile(d.paletteColors, d.paletteSymbols);
    Bytes withTail = file;
    withTail.insert(withTail.end(), {0x01, 0x02, 0x03});
    for (const Bytes& in : {file, withTail}) {
        const std::string inPath = save("in.kgl", in);
        ASSERT_EQ(run({"roundtrip", inPath, path("out.kgl")}), 0) << err_.str();
        EXPECT_EQ(readWholeFile(path("out.kgl")), file);
    }
    // A cut legend is refused with one line, and nothing is written.
    Bytes cut = file;
    cut.resize(cut.size() - 1);
    EXPECT_EQ(run({"roundtrip", save("cut.kgl", cut), path("cut-out.kgl")}), 1);
    EXPECT_NE(err_.str().find("cut.kgl"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("cut-out.kgl")));
    // The cut legend that roundtrip refused also fails to dump, printing nothing.
    EXPECT_EQ(run({"dump", path("cut.kgl")}), 1);
    EXPECT_EQ(out_.str(), "");
}

// No arguments, missing or extra ones, an unknown command and `--help` all return 2 with a usage
// message on stderr and nothing on stdout.
TEST_F(FileTool, UsageErrors) {
    const std::string good = save("good.kgd", encodeProjectFile(trickyProject()));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"dump"},
        {"dump", good, "extra"},
        {"roundtrip", good},
        {"roundtrip", good, path("o"), "x"},
        {"print", good},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("usage"), std::string::npos);
    }
}

} // namespace
} // namespace tess
