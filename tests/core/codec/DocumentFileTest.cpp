// SPDX-License-Identifier: GPL-3.0-or-later
// The Tessarine document file: every part of a chart comes back as it was
// saved, a save that the disk refuses leaves the last saved chart whole, and a
// file that is not a sound chart is refused with one sentence, never read in
// part.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "DocumentFixtures.h"
#include "TestDisk.h"
#include "codec/DocumentFile.h"
#include "codec/PngWriter.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"

namespace tess {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using fixtures::expectSameChart;
using fixtures::sampleDocument;

// Each grid kind is saved and read back at three sizes, square, wide and tall, and the decoded
// chart must match the original under expectSameChart.
TEST(DocumentFile, EveryPartOfAChartComesBackAsSaved) {
    for (GridKind kind : {GridKind::Squares, GridKind::Knitting, GridKind::Brick})
        for (auto [rows, cols] : {std::pair{6, 6}, std::pair{7, 13}, std::pair{60, 8}}) {
            SCOPED_TRACE(testing::Message() << int(kind) << " " << rows << "x" << cols);
            Chart c = sampleDocument(kind, rows, cols);
            const Bytes bytes = encodeDocument(c);
            // The encoded bytes must pass looksLikeDocument before they are decoded.
            ASSERT_TRUE(looksLikeDocument(bytes.data(), bytes.size()));
            expectSameChart(c, decodeDocument(bytes.data(), bytes.size()));
        }
    // The smallest chart: one empty cell and nothing else.
    Chart one;
    one.format = ChartFormat::Document;
    one.document.rows = one.document.cols = 1;
    one.cells.allocate(1, 1);
    one.lines.assign(1, ChartLine{}); // entry 0 of each list is never used
    one.notes.assign(1, ChartNote{});
    const Bytes bytes = encodeDocument(one);
    const Chart back = decodeDocument(bytes.data(), bytes.size());
    expectSameChart(one, back);
}

TEST(DocumentFile, TheFileIsMarkedAndHoldsAThumbnailOfTheChart) {
    const Chart c = sampleDocument(GridKind::Knitting, 20, 10);
    const Bytes bytes = encodeDocument(c);
    // The version is read from the bytes without decoding the chart.
    const DocumentVersion v = documentVersion(bytes.data(), bytes.size());
    EXPECT_EQ(v.major, kDocumentFormatMajor);
    EXPECT_EQ(v.minor, kDocumentFormatMinor);
    // Rollback journal: the header's read and write versions are 1 (WAL is 2).
    EXPECT_EQ(bytes[18], 1);
    EXPECT_EQ(bytes[19], 1);
    const Bytes png = documentThumbnail(bytes.data(), bytes.size());
    int w = 0, h = 0;
    // ASSERT ends the test here if the thumbnail is no readable PNG, before w and h are compared.
    ASSERT_TRUE(pngSize(png.data(), png.size(), w, h));
    // Knitting cells are wider than high at 5.5 stitches and 7.25 rows per inch:
    // 10 x 20 cells come out as 10/5.5 by 20/7.25 inches.
    EXPECT_EQ(h, kDocumentThumbnailSide);
    // 10 / 5.5 is about 1.82 inches wide against 20 / 7.25, about 2.76 inches high. The taller
    // side fills the thumbnail, and the width is the side times about 0.66, rounded.
    EXPECT_EQ(w, int(std::lround(kDocumentThumbnailSide * (10 / 5.5) / (20 / 7.25))));
}

// A copy of a saved file changed with SQLite itself, as a hostile or damaged file would be.
Bytes altered(const Bytes& file, const std::string& sql) {
    // An empty in-memory database takes the file's bytes as its main schema.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The copy is made in memory from sqlite3_malloc64 because SQLITE_DESERIALIZE_FREEONCLOSE
    // hands the buffer to SQLite to free on close. SQLITE_DESERIALIZE_RESIZEABLE lets the SQL grow
    // the database.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(file.size()));
    std::copy(file.begin(), file.end(), copy);
    EXPECT_EQ(sqlite3_deserialize(db, "main", copy, sqlite3_int64(file.size()), sqlite3_int64(file.size()),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
              SQLITE_OK);
    char* error = nullptr;
    // A failing statement fails the test and prints SQLite's message; sqlite3_free accepts the
    // null left when there is none.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_int64 n = 0;
    // With flags 0, sqlite3_serialize returns a fresh copy, which is copied out and then freed
    // with sqlite3_free.
    unsigned char* out = sqlite3_serialize(db, "main", &n, 0);
    Bytes result(out, out + n);
    sqlite3_free(out);
    sqlite3_close(db);
    return result;
}

// Returns the description of the ProcessError a decode throws, or "(read)" when the bytes decode,
// a text that begins no expected sentence. Any other exception escapes and fails the test.
std::string refusal(const Bytes& b) {
    try {
        decodeDocument(b.data(), b.size());
    } catch (const ProcessError& e) {
        return e.description();
    }
    return "(read)";
}

TEST(DocumentFile, AFileThatIsNotASoundChartIsRefusedWithOneSentence) {
    const Bytes good = encodeDocument(sampleDocument(GridKind::Squares, 12, 12));
    // The first half of a sound file.
    Bytes truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    Bytes newer = good;
    // With bytes 60 and 61 as saved, setting bytes 62 and 63 to 0x07D1 makes the version 2001,
    // which the refusal below reports as file format 2.1.
    newer[62] = 0x07; // user_version 2000 + ...: big-endian at offset 60
    newer[63] = 0xD1;
    Bytes scribbled = good;
    // XOR with 0x5A changes every byte of a stretch of up to 3000 bytes that starts a third of the
    // way into the file and stops at its end.
    for (size_t i = good.size() / 3; i < good.size() / 3 + 3000 && i < good.size(); ++i)
        scribbled[i] ^= 0x5A;
    const std::string damaged = "This chart is damaged and cannot be opened: ";
    // Each case gives the start of the expected refusal, so a case giving only the damaged prefix
    // accepts any cause after it. The altered cases change one sound file with SQL; for example,
    // inserting palette colours at indices 40 to 300 adds 261 and takes the palette past 256.
    const struct {
        const char* what;
        Bytes bytes;
        std::string starts;
    } cases[] = {
        {"empty", {}, "This file is not a Tessarine chart."},
        {"a .kgd-like file", Bytes(500, 7), "This file is not a Tessarine chart."},
        {"another program's database", altered(good, "PRAGMA application_id = 1"),
         "This file is not a Tessarine chart."},
        {"a newer version", newer,
         "This chart was saved by a newer version of Tessarine (file format 2.1). This version opens charts "
         "up to file format 1."},
        {"truncated", truncated, damaged},
        {"scribbled on", scribbled, damaged},
        {"too many rows", altered(good, "UPDATE meta SET value = 1001 WHERE key = 'rows'"),
         "This chart is larger than Tessarine can open: a chart has at most 1000 by 1000 cells and 256 "
         "colors."},
        {"too many colors",
         altered(good, "WITH RECURSIVE n(i) AS (SELECT 40 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO palette_colors SELECT i, 0, '', 0, '', '', '' FROM n"),
         "This chart is larger than Tessarine can open"},
        {"an unknown symbol", altered(good, "UPDATE cell_symbols SET value = 'dragon' WHERE id = 1"),
         damaged + "a cell names a symbol this chart does not define."},
        {"a part a cable does not have",
         altered(good, "UPDATE cell_symbols SET value = 'cross3over3left_cell7' WHERE value = "
                       "'cross3over3left_cell6'"),
         damaged + "a cell names a symbol this chart does not define."},
        {"a part of a one-cell stitch",
         altered(good, "UPDATE cell_symbols SET value = 'bobble_cell1' WHERE value = 'bobble'"),
         damaged + "a cell names a symbol this chart does not define."},
        {"a symbol wider than any stitch",
         altered(good, "UPDATE palette_symbols SET span = 7 WHERE span = 6"),
         damaged + "a symbol's span is out of range."},
        {"a color that is no color", altered(good, "UPDATE cell_colors SET value = '16777216' WHERE id = 1"),
         damaged + "a cell names a color that does not exist."},
        {"an unknown color index", altered(good, "UPDATE cell_rows SET colors = x'0C7F' WHERE row = 1"),
         damaged + "a cell's color index is unknown."},
        {"a short row", altered(good, "UPDATE cell_rows SET colors = x'0B00' WHERE row = 2"),
         damaged + "a row holds fewer cells than the chart has columns."},
        {"a missing table", altered(good, "DROP TABLE lines"), damaged + "a table is missing"},
        {"a view instead of a table",
         altered(good, "DROP TABLE notes; CREATE VIEW notes AS SELECT 1 AS idx, 'x' AS text, 0 AS x, 0 AS y"),
         damaged},
        {"a line outside the chart", altered(good, "UPDATE lines SET end_row = 13"),
         damaged + "a line lies outside the chart."},
        {"a text where a number belongs", altered(good, "UPDATE meta SET value = 'ten' WHERE key = 'cols'"),
         damaged},
        {"a number where a text belongs", altered(good, "UPDATE meta SET value = 3 WHERE key = 'kind'"),
         damaged + "the value of kind is not a text."},
        {"a fabric the program does not know",
         altered(good, "UPDATE meta SET value = 'Linen' WHERE key = 'fabric_kind'"),
         damaged + "the value of fabric_kind is not one of \"Aida\", \"Evenweave\"."},
        {"a fabric count past the limits",
         altered(good, "UPDATE meta SET value = 41 WHERE key = 'fabric_count'"),
         damaged + "the value of fabric_count is not a whole number from 6 to 40."},
        {"a name that is not UTF-8",
         altered(good, "UPDATE meta SET value = CAST(x'4AE96E' AS TEXT) WHERE key = 'designer'"),
         damaged + "the value of designer is not UTF-8 text."},
        {"a description longer than any text",
         altered(good, "UPDATE meta SET value = printf('%.*c', 32768, 'x') WHERE key = 'description'"),
         damaged + "the value of description is too long."},
        {"a color's name that is not UTF-8",
         altered(good, "UPDATE palette_colors SET description = CAST(x'C328' AS TEXT) WHERE idx = 3"),
         damaged + "a color's description is not UTF-8 text."},
        {"a stitch over three threads", altered(good, "UPDATE meta SET value = 3 WHERE key = 'fabric_over'"),
         damaged + "the value of fabric_over is not a whole number from 1 to 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string got = refusal(c.bytes);
        // rfind from position 0 can only match at the start, so this checks that the refusal
        // begins with the expected text.
        EXPECT_EQ(got.rfind(c.starts, 0), 0u) << got;
    }
}

// Each test gets a directory named with the process id. It is emptied first of anything a previous
// run left and removed afterwards.
class DocumentFileOnDisk : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tessarine-document-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    // The disk the writes go through; setting its spaceLeft makes writeDocumentFile throw
    // ProcessError in the test below.
    test::TestDisk disk_;
};

TEST_F(DocumentFileOnDisk, ASaveTheDiskRefusesLeavesTheLastSavedChartWhole) {
    const std::string path = (dir_ / "mittens.tessarine").string();
    const Chart saved = sampleDocument(GridKind::Squares, 30, 30);
    writeDocumentFile(disk_, path, saved);
    Chart edited = saved;
    edited.cells(5, 5).color = "255";
    edited.projectInfo.projectName = "Changed";
    // At 0, 100 and 5000 bytes of space the save is refused. Each time the file still reads back
    // as the saved chart, and the directory holds only that file, so the failed save leaves
    // nothing behind.
    for (size_t space : {size_t{0}, size_t{100}, size_t{5000}}) {
        disk_.spaceLeft = space;
        EXPECT_THROW(writeDocumentFile(disk_, path, edited), ProcessError) << space;
        expectSameChart(saved, readDocumentFile(path));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
    // With the limit lifted, the same edited chart saves and reads back.
    disk_.spaceLeft.reset();
    writeDocumentFile(disk_, path, edited);
    expectSameChart(edited, readDocumentFile(path));
}

TEST_F(DocumentFileOnDisk, AChartItsReaderWouldRefuseIsNotSaved) {
    const std::string path = (dir_ / "mittens.tessarine").string();
    const Chart saved = sampleDocument(GridKind::Knitting, 8, 8);
    writeDocumentFile(disk_, path, saved);
    // The saved file's bytes, read once to compare against after each refused save.
    const Bytes before = readWholeFile(path, kMaxDocumentFileBytes);
    const struct {
        const char* what;
        std::function<void(Chart&)> change;
        std::string says;
    } cases[] = {
        {"a repeat outside the chart",
         [](Chart& c) {
             c.document.repeats.push_back(RepeatBox{7, 9, 0, 0, 2});
         },
         "This chart cannot be saved: a repeat lies outside the chart."},
        {"a line outside the chart",
         [](Chart& c) {
             c.lines.push_back(ChartLine{1, 1, 1, 9, 1, 4, 1, 0});
         },
         "This chart cannot be saved: a line lies outside the chart."},
        {"a cell of no color", [](Chart& c) { c.cells(2, 2).color = "red"; },
         "This chart cannot be saved: a cell names a color that does not exist."},
        {"a cell of an unknown symbol", [](Chart& c) { c.cells(2, 2).symbol = "dragon"; },
         "This chart cannot be saved: a cell names a symbol this chart does not define."},
    };
    // Each case breaks a copy of the sound chart in one way. The save must throw that sentence and
    // leave the file byte for byte as before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chart broken = saved;
        c.change(broken);
        try {
            writeDocumentFile(disk_, path, broken);
            // Reached only when the save did not throw.
            ADD_FAILURE() << "saved";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.description(), c.says);
        }
        EXPECT_EQ(readWholeFile(path, kMaxDocumentFileBytes), before);
    }
}

TEST(DocumentFile, OnlyAChartWithinTheLimitsIsSaved) {
    Chart sheet = sampleDocument(GridKind::Squares, 6, 6);
    // A chart in sheet format is not saved as a document at all.
    sheet.format = ChartFormat::Sheet;
    EXPECT_THROW(encodeDocument(sheet), ProcessError);
    Chart wide = sampleDocument(GridKind::Squares, 6, 6);
    // 1001 columns is one past the limit, and the sentence names both the rows and the columns.
    wide.document.cols = 1001;
    EXPECT_EQ(documentLimitProblem(wide),
              "A chart has 1 to 1000 rows and columns; this one has 6 rows and 1001 "
              "columns.");
    EXPECT_THROW(encodeDocument(wide), ProcessError);
    Chart many = sampleDocument(GridKind::Squares, 6, 6);
    // 257 colours, one past the 256 a chart may have.
    many.paletteColors.resize(257);
    EXPECT_EQ(documentLimitProblem(many), "A chart has at most 256 colors; this one has 257.");
}

} // namespace
} // namespace tess
