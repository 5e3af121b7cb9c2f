// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ProjectFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ProjectFixtures.h"
#include "TestDisk.h"
#include "legend/DefaultLegend.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Little-endian bytes put together by hand, independent of the writer under
// test. Strings are given as Windows-1252 bytes.
struct Le {
    // The bytes built so far, in the order they were put.
    Bytes b;
    // Negative values go through uint32 as two's complement, so i16(-1) writes FF FF.
    Le& i16(int v) { return put(static_cast<uint32_t>(v), 2); }
    // Takes a 64-bit value so that both INT32_MIN and 0xFFFFFFFF can be passed; only the low four
    // bytes are kept.
    Le& i32(int64_t v) { return put(static_cast<uint32_t>(v), 4); }
    // Copies the float's IEEE bits unchanged, so NaN payloads and -0 keep their exact bytes.
    Le& f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return put(bits, 4);
    }
    // A 16-bit length followed by the raw bytes, with no terminator.
    Le& str(const std::string& win1252) {
        i16(static_cast<int>(win1252.size()));
        b.insert(b.end(), win1252.begin(), win1252.end());
        return *this;
    }
    Le& raw(std::initializer_list<uint8_t> bytes) {
        b.insert(b.end(), bytes);
        return *this;
    }
    // Lowest byte first: put(0x1234, 2) writes 34 12.
    Le& put(uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            b.push_back(static_cast<uint8_t>(v >> (8 * k)));
        return *this;
    }
    size_t size() const { return b.size(); }
};

// A 2 x 3 chart with two painted cells, one line and one note. The rectangles
// are simple numbers so every cell record differs from its neighbours.
ProjectFileData smallProject() {
    ProjectFileData d;
    // Texts are held as UTF-8. The em dash and the é each become one Windows-1252 byte in the
    // file.
    d.info = {"Project1",  "Ann", "Jan 02, 2024", "Feb 03, 2024", "Cables \xE2\x80\x94 caf\xC3\xA9",
              "Tessarine", "1.0"};
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    // Legend flags set here appear as -1 in the hand-built colour and symbol records.
    d.paletteColors[2].inLegend = kTrue16;
    d.paletteSymbols[3].inLegend = kTrue16;
    d.legendShown = 0;
    d.legendBox = {100, 200, 300, 400};
    d.setup = {1, 1, "187", "15", "5", "7", 2, "k", "v", 720.0f, 360.0f, 1080.5f};
    // Cells are addressed from 1, but the file also holds row 0 and column 0, which gives
    // (2+1)(3+1) = 12 records.
    d.cells.allocate(2, 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            GridCell& g = d.cells(r, c);
            g.left = 100.0f * c;
            g.right = 100.0f * c + 100;
            g.top = 1000.0f + 50 * r;
            g.bottom = 1050.0f + 50 * r;
            g.layoutScale = 0.75f;
        }
    d.cells(1, 1).color = "255";
    d.cells(1, 1).symbol = "dash";
    d.cells(2, 3).color = "skip";
    d.cells(2, 3).symbol = "cable2leftright_cell2";
    // Entry 0 of lines and of notes is an empty placeholder, so one real entry makes a list of
    // two.
    d.lines = {ChartLine{}, ChartLine{1, 1, 1, 2, 3, 3, 2, 255}};
    d.notes = {ChartNote{}, ChartNote{"Row 2: \xE2\x82\xAC", 150.5f, 1020.25f}};
    return d;
}

struct Block {
    const char* name;
    Bytes bytes;
};

// The expected bytes of smallProject, built by hand block by block, so the writer is compared with
// an independent encoding and the reader gets input that the writer did not produce.
std::vector<Block> smallProjectBlocks() {
    std::vector<Block> blocks;
    Le info;
    info.raw({0x08, 0x00, 0x50, 0x72, 0x6F, 0x6A, 0x65, 0x63, 0x74, 0x31}) // "Project1"
        .str("Ann")
        .str("Jan 02, 2024")
        .str("Feb 03, 2024")
        .str("Cables \x97 caf\xE9")
        .str("Tessarine")
        .str("1.0");
    blocks.push_back({"1 project texts", info.b});

    Le colors;
    // A colour record is a 16-bit legend flag, the description as a string, then the colour as a
    // 32-bit integer.
    colors.i16(0).str("Black").i32(0);
    colors.raw(
        {0x00, 0x00, 0x03, 0x00, 0x52, 0x65, 0x64, 0xFF, 0x00, 0x00, 0x00}); // not in legend, "Red", 255
    // Entry 2 carries flag -1, matching inLegend set in smallProject.
    colors.i16(-1).str("Orange").i32(8438015);
    for (size_t k = 3; k < startupDefaultColors().size(); ++k) {
        const LegendItem c = startupDefaultColors()[k];
        colors.i16(0).str(c.description).i32(c.color);
    }
    blocks.push_back({"2 colour palette", colors.b});

    Le symbols;
    const std::vector<SymbolItem> defaults = defaultSymbols();
    // A symbol record is span, legend flag, description, then key. Only entry 3 has flag -1.
    for (size_t k = 0; k < defaults.size(); ++k)
        symbols.i16(defaults[k].span)
            .i16(k == 3 ? -1 : 0)
            .str(defaults[k].description)
            .str(defaults[k].symbolKey);
    blocks.push_back({"3 symbol palette", symbols.b});

    // legendShown 0 as a 16-bit value.
    blocks.push_back({"4 legend shown", {0x00, 0x00}});
    blocks.push_back({"5 legend box", Le().i32(100).i32(200).i32(300).i32(400).b});

    Le setup;
    setup.i16(1).i16(1).str("187").str("15").str("5").str("7").i16(2).str("k").str("v");
    setup.raw({0x00, 0x00, 0x34, 0x44}); // 720 twips
    setup.f32(360.0f).f32(1080.5f);
    blocks.push_back({"6 chart settings", setup.b});

    blocks.push_back({"7 grid size", Le().i32(2).i32(3).b});

    Le cells;
    // Records run column by column, the outer loop over columns 0..3 and the inner over rows 0..2.
    // Cell (1,1) is therefore the fifth record, after the three of column 0 and row 0 of column 1.
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 2; ++r) {
            if (r == 0 || c == 0) {
                // Row 0 and column 0 records are all zero: four zero floats, two empty strings and
                // a zero scale.
                cells.f32(0).f32(0).f32(0).f32(0).str("").str("").f32(0);
                continue;
            }
            cells.f32(100.0f * c).f32(100.0f * c + 100).f32(1000.0f + 50 * r).f32(1050.0f + 50 * r);
            cells.str(r == 1 && c == 1 ? "255" : r == 2 && c == 3 ? "skip" : "");
            cells.str(r == 1 && c == 1 ? "dash" : r == 2 && c == 3 ? "cable2leftright_cell2" : "");
            cells.raw({0x00, 0x00, 0x40, 0x3F}); // 0.75
        }
    blocks.push_back({"8 cells", cells.b});

    // The file stores the highest line index rather than a count, so 1 means two line records of
    // eight 32-bit fields each.
    blocks.push_back({"9 highest line", Le().i32(1).b});
    Le lines;
    for (int k = 0; k < 8; ++k)
        lines.i32(0);
    // The fields in the same order as ChartLine{1, 1, 1, 2, 3, 3, 2, 255}.
    lines.i32(1).i32(1).i32(1).i32(2).i32(3).i32(3).i32(2).i32(255);
    blocks.push_back({"10 lines", lines.b});
    blocks.push_back({"11 note count", Le().i32(1).b});
    // Note 0 is empty; note 1's euro sign is the single Windows-1252 byte 0x80.
    blocks.push_back({"12 notes", Le().str("").f32(0).f32(0).str("Row 2: \x80").f32(150.5f).f32(1020.25f).b});
    return blocks;
}

Bytes concat(const std::vector<Block>& blocks) {
    Bytes all;
    for (const Block& b : blocks)
        all.insert(all.end(), b.bytes.begin(), b.bytes.end());
    return all;
}

ProjectFileData decode(const Bytes& b) {
    return decodeProjectFile(b.data(), b.size());
}

// Compares every part of the data; cells are compared whole with == after checking both
// dimensions.
void expectSameProject(const ProjectFileData& a, const ProjectFileData& b) {
    EXPECT_EQ(a.info, b.info);
    EXPECT_EQ(a.paletteColors, b.paletteColors);
    EXPECT_EQ(a.paletteSymbols, b.paletteSymbols);
    EXPECT_EQ(a.legendShown, b.legendShown);
    EXPECT_EQ(a.legendBox, b.legendBox);
    EXPECT_EQ(a.setup, b.setup);
    EXPECT_EQ(a.cells.rows(), b.cells.rows());
    EXPECT_EQ(a.cells.cols(), b.cells.cols());
    EXPECT_TRUE(a.cells == b.cells);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.notes, b.notes);
}

// ---------------------------------------------------------------------------
// Writer

TEST(ProjectFileWriter, WritesEveryBlockOfASmallChart) {
    const Bytes written = encodeProjectFile(smallProject());
    size_t at = 0;
    for (const Block& block : smallProjectBlocks()) {
        SCOPED_TRACE(block.name);
        ASSERT_LE(at + block.bytes.size(), written.size());
        EXPECT_EQ(Bytes(written.begin() + at, written.begin() + at + block.bytes.size()), block.bytes);
        at += block.bytes.size();
    }
    EXPECT_EQ(at, written.size()) << "nothing follows the notes";
}

// The last cell record ends eight bytes before a tail of one empty line and
// one empty note (4 + 32 + 4 + 10 bytes).
TEST(ProjectFileWriter, EmptyCellEndsWithTwoEmptyStringsAndItsScale) {
    struct Case {
        float scale;
        Bytes tail;
    };
    // The last eight bytes of the only cell: two empty-string lengths and then the scale's float
    // bits, which are 00 00 80 3F for 1.0 and 00 00 40 3F for 0.75.
    const Case cases[] = {
        {1.0f, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F}},
        {0.75f, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ProjectFileData d;
        d.cells.allocate(1, 1);
        // With a 1 x 1 grid, cell (1,1) is the last of the four records, so its bytes end right
        // where the 50-byte tail begins.
        d.cells(1, 1) = GridCell{10, 20, 30, 40, "", "", c.scale};
        const Bytes b = encodeProjectFile(d);
        ASSERT_GE(b.size(), 58u);
        EXPECT_EQ(Bytes(b.end() - 58, b.end() - 50), c.tail);
    }
}

TEST(ProjectFileWriter, ProjectWithoutLinesAndNotesStillWritesEntryZero) {
    ProjectFileData d;
    d.cells.allocate(3, 4);
    const Bytes b = encodeProjectFile(d);
    // Highest line index 0, entry 0's eight zero fields, note count 0, then entry 0's empty note.
    const Bytes tail =
        Le().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).str("").f32(0).f32(0).b;
    ASSERT_GE(b.size(), tail.size());
    EXPECT_EQ(Bytes(b.end() - static_cast<long>(tail.size()), b.end()), tail);
    // 7 empty texts, no palettes, shown flag, box, settings, R and C, 4 x 5 cells.
    const size_t head = 7 * 2 + 2 + 16 + (2 + 2 + 4 * 2 + 2 + 2 * 2 + 3 * 4) + 8;
    // (3+1)(4+1) = 20 records of four floats, two empty strings and a float, 24 bytes each.
    EXPECT_EQ(b.size(), head + 4 * 5 * (4 * 4 + 2 + 2 + 4) + tail.size());
}

ProjectFileData withDefaultPalettes() {
    ProjectFileData d;
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    return d;
}

// Without allocate the grid has zero rows and columns, and it reads back that way.
TEST(ProjectFileWriter, UnallocatedGridIsWrittenAsCellZeroAlone) {
    const Bytes b = encodeProjectFile(withDefaultPalettes());
    const ProjectFileData d = decode(b);
    EXPECT_EQ(d.cells.rows(), 0);
    EXPECT_EQ(d.cells.cols(), 0);
}

// A string's 16-bit length holds at most 32767, so longer texts are cut there and shorter ones
// pass whole.
TEST(ProjectFileWriter, CutsTextsToTheLongestAFileStringHolds) {
    ProjectFileData d = withDefaultPalettes();
    d.info.projectName = std::string(40000, 'x');
    d.info.designer = std::string(32767, 'y');
    const Bytes b = encodeProjectFile(d);
    ASSERT_GE(b.size(), 4u + 32767 * 2);
    // The first two bytes are the name's length, read little-endian.
    EXPECT_EQ(b[0] | b[1] << 8, 32767);
    // The designer's length follows the name's 2 + 32767 bytes.
    EXPECT_EQ(b[2 + 32767] | b[3 + 32767] << 8, 32767);
    const ProjectFileData back = decode(b);
    EXPECT_EQ(back.info.projectName, std::string(32767, 'x'));
    EXPECT_EQ(back.info.designer, d.info.designer);
}

// Cells hold any text a file may bring: each is written in the code page, cut
// to what a file string holds, and a loss is reported whichever cell has it.
TEST(ProjectFileWriter, CellTextsGoInTheCodePageAndTheirLossesAreReported) {
    struct Case {
        const char* name;
        std::string text;     // UTF-8, as a cell holds it
        std::string file;     // Windows-1252, as the file holds it
        std::string readBack; // UTF-8
        bool lost;
    };
    const std::string longText(40000, 'x');
    // U+0081 has no Windows-1252 character, yet it is kept as byte 0x81 and read back, so nothing
    // is lost. The snowman has no byte at all and becomes '?', and the 40000-byte text is cut to
    // 32767; both report a loss.
    const std::vector<Case> cases = {
        {"plain", "16777215", "16777215", "16777215", false},
        {"accented", "caf\xC3\xA9", "caf\xE9", "caf\xC3\xA9", false},
        {"euro sign",
         "\xE2\x82\xAC"
         "5",
         "\x80"
         "5",
         "\xE2\x82\xAC"
         "5",
         false},
        {"undefined byte kept", "\xC2\x81", "\x81", "\xC2\x81", false},
        {"outside the code page", "sn\xE2\x98\x83w", "sn?w", "sn?w", true},
        {"too long", longText, longText.substr(0, 32767), longText.substr(0, 32767), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFileData d = smallProject();
        // The same text in two cells and as a symbol: one encoding serves all three.
        d.cells(1, 2).color = c.text;
        d.cells(2, 2).color = c.text;
        d.cells(2, 1).symbol = c.text;
        // Starts as the opposite of the expected answer, so the check only passes if the writer
        // really sets the flag.
        bool lost = !c.lost;
        const Bytes b = encodeProjectFile(d, &lost);
        EXPECT_EQ(lost, c.lost);
        Le stored;
        stored.str(c.file);
        // Looks for the length-prefixed stored form anywhere in the output.
        EXPECT_NE(std::search(b.begin(), b.end(), stored.b.begin(), stored.b.end()), b.end());
        const ProjectFileData back = decode(b);
        EXPECT_EQ(back.cells(1, 2).color, c.readBack);
        EXPECT_EQ(back.cells(2, 2).color, c.readBack);
        EXPECT_EQ(back.cells(2, 1).symbol, c.readBack);
        EXPECT_EQ(back.cells(1, 1).symbol, "dash");
        // Encoding what was read back gives identical bytes, so the lossy cases are stable after
        // their first save.
        EXPECT_EQ(encodeProjectFile(back), b);
    }
}

// ---------------------------------------------------------------------------
// Reader

TEST(ProjectFileReader, ReadsHandBuiltBytes) {
    // Reads the hand-built bytes, checking the reader without relying on the writer.
    const ProjectFileData d = decode(concat(smallProjectBlocks()));
    expectSameProject(d, smallProject());
    EXPECT_EQ(d.info.description, "Cables \xE2\x80\x94 caf\xC3\xA9");
    EXPECT_EQ(d.cells(2, 3).symbol, "cable2leftright_cell2");
    EXPECT_EQ(d.cells(2, 1).left, 100.0f);
    EXPECT_EQ(d.cells(1, 2).top, 1050.0f);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[1].endCol, 3);
    ASSERT_EQ(d.notes.size(), 2u);
    EXPECT_EQ(d.notes[1].text, "Row 2: \xE2\x82\xAC");
}

// Zero, 0xFF and long trailing runs after the last note are all ignored.
TEST(ProjectFileReader, IgnoresBytesAfterTheNotes) {
    const Bytes file = concat(smallProjectBlocks());
    for (const Bytes& extra : {Bytes{0x00}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes(1000, 0xAB)}) {
        Bytes longer = file;
        longer.insert(longer.end(), extra.begin(), extra.end());
        expectSameProject(decode(longer), smallProject());
    }
}

TEST(ProjectFileReader, RoundTrips) {
    // Each project must read back equal and re-encode to the same bytes.
    for (const ProjectFileData& d : {smallProject(), fixtures::densestProject()}) {
        const Bytes b = encodeProjectFile(d);
        const ProjectFileData back = decode(b);
        expectSameProject(back, d);
        EXPECT_EQ(encodeProjectFile(back), b);
    }
}

// Many distinct cell texts, alike but for a character in the middle of each
// half, every one read back as written.
TEST(ProjectFileReader, ReadsBackManyCellTextsThatDifferOnlyInside) {
    ProjectFileData d = smallProject();
    d.cells.allocate(20, 30);
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 30; ++c) {
            // Colour texts differ only in their second and fourth characters, and symbols in a
            // letter on each side of "_cell".
            d.cells(r, c).color =
                "1" + std::string(1, char('a' + r)) + "3" + std::string(1, char('a' + c)) + "5";
            d.cells(r, c).symbol =
                "cable2" + std::string(1, char('A' + c % 26)) + "_cell" + std::string(1, char('a' + r)) + "1";
        }
    // One non-ASCII symbol among them must also survive the code-page round trip.
    d.cells(3, 4).symbol = "caf\xC3\xA9";
    const Bytes b = encodeProjectFile(d);
    const ProjectFileData back = decode(b);
    expectSameProject(back, d);
}

TEST(ProjectFileReader, KeepsUndefinedCodePageBytesAndOddFloats) {
    Bytes file = concat(smallProjectBlocks());
    // Project name "\x81\x8D\x8F\x90\x9D" in place of "Project1", then every
    // kind of odd float in the first margin.
    Le name;
    name.str("\x81\x8D\x8F\x90\x9D");
    // The first ten bytes are the old name's 2-byte length and its eight characters.
    file.erase(file.begin(), file.begin() + 10);
    file.insert(file.begin(), name.b.begin(), name.b.end());
    const ProjectFileData d = decode(file);
    // Bytes that Windows-1252 leaves undefined survive decoding and encoding exactly.
    EXPECT_EQ(encodeProjectFile(d), file);

    // Compared as bytes, because NaN never equals itself as a float. The bit patterns of NaN,
    // infinity, -0 and the smallest denormal must all come back unchanged.
    for (float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.0f,
                      std::numeric_limits<float>::denorm_min()}) {
        ProjectFileData p = smallProject();
        p.setup.marginTop = odd;
        p.cells(1, 1).left = odd;
        const Bytes b = encodeProjectFile(p);
        EXPECT_EQ(encodeProjectFile(decode(b)), b);
    }
}

// ---------------------------------------------------------------------------
// Damaged files

TEST(ProjectFileReader, EveryTruncationThrows) {
    // Every prefix shorter than the full file must throw; none may read a partial chart.
    const Bytes file = concat(smallProjectBlocks());
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        // A copy of exactly n bytes so a read past the end lands outside the
        // allocation where a sanitizer sees it.
        const Bytes prefix(file.begin(), file.begin() + static_cast<long>(n));
        EXPECT_THROW(decodeProjectFile(prefix.data(), prefix.size()), ProcessError);
    }
}

// Offsets of the counts in the small project's bytes.
struct CountOffsets {
    // Byte offsets of the row count, column count, highest line index, note count, and note 1's
    // text length.
    size_t rows, cols, lines, notes, noteText;
};

// Adds up the block sizes in order. noteText is ten bytes into the notes block, past note 0's
// empty length (2) and its x and y (8), so it lands on note 1's text length.
CountOffsets smallProjectOffsets() {
    CountOffsets o{};
    size_t at = 0;
    for (const Block& b : smallProjectBlocks()) {
        const std::string name = b.name;
        if (name == "7 grid size")
            o.rows = at, o.cols = at + 4;
        if (name == "9 highest line")
            o.lines = at;
        if (name == "11 note count")
            o.notes = at;
        if (name == "12 notes")
            o.noteText = at + 10;
        at += b.bytes.size();
    }
    return o;
}

// Overwrites four bytes in place, lowest first.
void put32(Bytes& b, size_t at, int64_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
void put16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Each case patches a count or a length to something the bytes cannot hold. Every one must fail
// with InputPastEndOfFile, including counts whose cell total would wrap in 32-bit arithmetic.
TEST(ProjectFileReader, ImpossibleCountsAndLengthsThrow) {
    const CountOffsets o = smallProjectOffsets();
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, int64_t>> int32s;
        std::vector<std::pair<size_t, int>> int16s;
    };
    // The most negative 32-bit value, written as a 64-bit literal so the negation is not applied
    // to an unsigned int.
    const int64_t maxI32 = 0x7FFFFFFF, minI32 = -0x80000000LL;
    // Raising rows to 3 asks for (3+1)(3+1) = 16 cell records where 12 were written. The note
    // text's 16 remaining bytes (8 text, 4 + 4 position) make a length of 17 one byte too many.
    const Case cases[] = {
        {"R negative", {{o.rows, -1}}, {}},
        {"C negative", {{o.cols, -1}}, {}},
        {"R most negative", {{o.rows, minI32}}, {}},
        {"R huge", {{o.rows, maxI32}}, {}},
        {"C huge", {{o.cols, maxI32}}, {}},
        {"R and C huge", {{o.rows, maxI32}, {o.cols, maxI32}}, {}},
        // (R+1)(C+1) = 2^32, which is 0 in 32-bit arithmetic.
        {"cell count wraps 32 bits", {{o.rows, 0xFFFF}, {o.cols, 0xFFFF}}, {}},
        // (R+1)(C+1) = 2^32 + 1 ... wraps to 1 cell.
        {"cell count wraps to one", {{o.rows, 0x10000}, {o.cols, 0xFFFE}}, {}},
        {"one cell more than written", {{o.rows, 3}}, {}},
        {"N negative", {{o.lines, -1}}, {}},
        {"N minus two", {{o.lines, -2}}, {}},
        {"N most negative", {{o.lines, minI32}}, {}},
        {"N huge", {{o.lines, maxI32}}, {}},
        {"N one more than written", {{o.lines, 2}}, {}},
        {"M negative", {{o.notes, -1}}, {}},
        {"M most negative", {{o.notes, minI32}}, {}},
        {"M huge", {{o.notes, maxI32}}, {}},
        {"M one more than written", {{o.notes, 2}}, {}},
        {"name length 0xFFFF", {}, {{0, 0xFFFF}}},
        {"name length 0x8000", {}, {{0, 0x8000}}},
        {"note text past the end", {}, {{o.noteText, 0x7FFF}}},
        {"note text one byte too long", {}, {{o.noteText, 8 + 8 + 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = concat(smallProjectBlocks());
        for (auto [at, v] : c.int32s)
            put32(file, at, v);
        for (auto [at, v] : c.int16s)
            put16(file, at, v);
        try {
            decode(file);
            ADD_FAILURE() << "no error";
        } catch (const ProcessError& e) {
            // The error number, rather than the message, is what identifies a damaged file.
            EXPECT_EQ(e.number(), err::InputPastEndOfFile);
        }
    }
}

TEST(ProjectFileReader, UnpatchedOffsetsReadBack) {
    // The patch offsets above point where the test thinks they do.
    const CountOffsets o = smallProjectOffsets();
    const Bytes file = concat(smallProjectBlocks());
    const auto at32 = [&](size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24;
    };
    EXPECT_EQ(at32(o.rows), 2);
    EXPECT_EQ(at32(o.cols), 3);
    EXPECT_EQ(at32(o.lines), 1);
    EXPECT_EQ(at32(o.notes), 1);
    // Note 1's text, "Row 2: " and one byte, is 8 bytes long.
    EXPECT_EQ(file[o.noteText] | file[o.noteText + 1] << 8, 8);
}

// ---------------------------------------------------------------------------
// Files on disk

class ProjectFileOnDisk : public testing::Test {
  protected:
    // One folder per test and per run, from the random seed and the test name, emptied first in
    // case an earlier run left it behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessarine-file-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Sorted names in the folder, used to check that a save leaves nothing beside its target.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes with a plain stream, bypassing writeFileAtomically, to set up existing files.
    static void writePlain(const fs::path& p, const Bytes& b) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }

    fs::path dir_;
    test::TestDisk disk_;
};

TEST_F(ProjectFileOnDisk, SaveReplacesTheTargetAndLeavesNoTempFile) {
    const fs::path target = dir_ / "chart.kgd";
    // Old content longer than the new file, so any leftover bytes would show.
    writePlain(target, Bytes(5000, 0x11));
    const Bytes b = encodeProjectFile(smallProject());
    writeFileAtomically(disk_, target.string(), b);
    EXPECT_EQ(readWholeFile(target.string()), b);
    // Only the target remains, with no temporary file left next to it.
    EXPECT_EQ(entries(), std::vector<std::string>{"chart.kgd"});

    // A shorter file over a longer one leaves nothing of the old one behind.
    const Bytes shorter = encodeProjectFile(withDefaultPalettes());
    writeFileAtomically(disk_, target.string(), shorter);
    EXPECT_EQ(readWholeFile(target.string()), shorter);
    EXPECT_EQ(entries(), std::vector<std::string>{"chart.kgd"});
}

TEST_F(ProjectFileOnDisk, FailedSaveThrowsAndLeavesTheOldTarget) {
    // The folder is missing.
    const fs::path missing = dir_ / "no-such-folder" / "chart.kgd";
    EXPECT_THROW(writeFileAtomically(disk_, missing.string(), Bytes{1, 2, 3}), ProcessError);
    // A failed save creates nothing at all in the folder.
    EXPECT_TRUE(entries().empty());

    // The target is a folder with a file in it: the rename cannot replace it.
    const fs::path folder = dir_ / "chart.kgd";
    fs::create_directory(folder);
    writePlain(folder / "inside", Bytes{7, 7});
    try {
        writeFileAtomically(disk_, folder.string(), Bytes{1, 2, 3});
        ADD_FAILURE() << "no error";
    } catch (const ProcessError& e) {
        // A non-empty folder at the target path is reported as PathFileAccessError.
        EXPECT_EQ(e.number(), err::PathFileAccessError);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"chart.kgd"});
    // The folder and its contents are left untouched.
    EXPECT_EQ(readWholeFile((folder / "inside").string()), (Bytes{7, 7}));
}

TEST_F(ProjectFileOnDisk, SavedFileOpensAgain) {
    const fs::path target = dir_ / "densest.kgd";
    const ProjectFileData d = fixtures::densestProject();
    writeFileAtomically(disk_, target.string(), encodeProjectFile(d));
    const Bytes b = readWholeFile(target.string());
    expectSameProject(decode(b), d);
}

TEST_F(ProjectFileOnDisk, OpeningWhatIsNotAFileThrows) {
    fs::create_directory(dir_ / "folder.kgd");
    struct Case {
        std::string path;
        int number;
    };
    // A missing path is FileNotFound, while a folder, whether named like a chart or not, is
    // PathFileAccessError.
    const Case cases[] = {
        {(dir_ / "absent.kgd").string(), err::FileNotFound},
        {(dir_ / "folder.kgd").string(), err::PathFileAccessError},
        {dir_.string(), err::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            readWholeFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST_F(ProjectFileOnDisk, ReadsEmptyAndLargeFilesWhole) {
    // Sizes of zero, one byte, one 4096-byte block and one MiB.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        Bytes b(size);
        for (size_t k = 0; k < size; ++k)
            b[k] = static_cast<uint8_t>(k * 31 + k / 256);
        writePlain(dir_ / "f.bin", b);
        EXPECT_EQ(readWholeFile((dir_ / "f.bin").string()), b);
    }
}

} // namespace
} // namespace tess
