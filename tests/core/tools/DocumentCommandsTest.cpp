// SPDX-License-Identifier: GPL-3.0-or-later
// tessarine-file on Tessarine documents: dump and load carry a chart through
// JSON and back, load writes nothing it refuses, thumbnail gives the stored
// picture or one drawn at the size asked, and the commands that read a chart
// take a document as they take a .kgd, by its content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DocumentCommands.h"
#include "DocumentFixtures.h"
#include "FileToolFixture.h"
#include "codec/DocumentFile.h"
#include "codec/PngWriter.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using fixtures::expectSameChart;
using fixtures::sampleDocument;

using DocumentCommands = test::FileToolFixture;

// Each grid kind goes through dump, load and dump again. The loaded chart must match the original,
// and the second JSON text must equal the first character for character, so dump output is fixed
// for a given chart.
TEST_F(DocumentCommands, DumpThenLoadGivesTheSameChartBack) {
    for (GridKind kind : {GridKind::Squares, GridKind::Knitting, GridKind::Brick}) {
        // Tags any failure with the grid kind's number so the three passes can be told apart.
        SCOPED_TRACE(int(kind));
        const Chart chart = sampleDocument(kind, 11, 7);
        const std::string in = save("in.tessarine", encodeDocument(chart));
        ASSERT_EQ(run({"dump", in}), 0) << err_.str();
        EXPECT_EQ(err_.str(), "");
        const std::string json = out_.str();
        // A successful load prints nothing; it only writes the document named as its last
        // argument.
        ASSERT_EQ(run({"load", saveText("chart.json", json), path("out.tessarine")}), 0) << err_.str();
        EXPECT_EQ(out_.str(), "");
        expectSameChart(chart, readDocumentFile(path("out.tessarine")));
        ASSERT_EQ(run({"dump", path("out.tessarine")}), 0) << err_.str();
        // Dumping the written document must reproduce the first dump exactly, so load keeps
        // everything that dump shows.
        EXPECT_EQ(out_.str(), json);
    }
}

TEST_F(DocumentCommands, LoadWritesNothingItRefuses) {
    // An existing target with known bytes, so each refusal can be checked to leave it untouched.
    const std::string out = save("out.tessarine", encodeDocument(sampleDocument(GridKind::Squares, 6, 6)));
    const Bytes before = readWholeFile(out);
    const struct {
        const char* what;
        std::string json;
        std::string says;
    } cases[] = {
        {"not JSON", "{\"format\": ", "This is not valid JSON: line 1, column 12: "},
        {"a newer version", R"({"format": "tessarine-chart", "version": 7})",
         "This chart was written by a newer version of Tessarine (JSON form 7)."},
        {"outside the limits",
         R"({"format": "tessarine-chart", "version": 1, "meta": {"kind": "squares", "rows": 1, "cols": 1001}})",
         "This chart cannot be loaded: meta.cols must be a whole number from 1 to 1000."},
    };
    // Three refusals: broken syntax, a version above the one understood, and a value past its
    // limit (cols 1001 against the 1 to 1000 range). For the first, `{"format": ` is 11
    // characters, so the reader stops at column 12, just past the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json = saveText("bad.json", c.json);
        // Each bad input is tried against the existing document and against a path that does not
        // exist yet; neither may be touched.
        for (const std::string& target : {out, path("new.tessarine")}) {
            EXPECT_EQ(run({"load", json, target}), 1);
            EXPECT_EQ(out_.str(), "");
            const std::string said = err_.str();
            // `rfind(x, 0) == 0` is a prefix test: the message must begin with the tool name, the
            // JSON path and the reason. Whatever follows, such as the detail after the column, is
            // left unchecked.
            EXPECT_EQ(said.rfind("tessarine-file: " + json + ": " + c.says, 0), 0u) << said;
            // Exactly one newline means the whole complaint is a single line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        // Checked after both targets were tried: the old file keeps its bytes and the new one was
        // never created.
        EXPECT_EQ(readWholeFile(out), before);
        EXPECT_FALSE(fs::exists(path("new.tessarine")));
    }
    // A missing input also fails with status 1, and the message names the file.
    EXPECT_EQ(run({"load", path("missing.json"), path("new.tessarine")}), 1);
    EXPECT_NE(err_.str().find("missing.json"), std::string::npos);

    // Wrong usage, including a .kgd as the document to write.
    const std::string good = saveText(
        "good.json", R"({"format": "tessarine-chart", "version": 1, "meta": {"kind": "squares", "rows": 1,
                                   "cols": 1}})");
    // Usage errors return 2: a missing output, an extra flag, and an output named `.KGD` (upper
    // case here), which `load` will not write.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"load", good},
                                                 {"load", good, path("x.tessarine"), "--force"},
                                                 {"load", good, path("chart.KGD")}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("usage: tessarine-file load JSON OUT"), std::string::npos) << err_.str();
    }
    // The refused `.KGD` output must not appear on disk.
    EXPECT_FALSE(fs::exists(path("chart.KGD")));
    // The same JSON loads when the arguments are right, so the failures above came from the
    // arguments alone.
    ASSERT_EQ(run({"load", good, path("one.tessarine")}), 0) << err_.str();
    EXPECT_EQ(readDocumentFile(path("one.tessarine")).cells.rows(), 1);
}

// A document carries its own thumbnail. With no size, or with 256, the command copies it; another
// size is drawn fresh. Bad sizes and flags are usage errors.
TEST_F(DocumentCommands, ThumbnailGivesTheStoredPictureOrOneDrawnAtTheSizeAsked) {
    const Chart chart = sampleDocument(GridKind::Knitting, 20, 10);
    const Bytes file = encodeDocument(chart);
    const std::string in = save("mittens.tessarine", file);
    // Reads the stored picture straight from the encoded bytes, as the reference the command's
    // output must equal.
    const Bytes stored = documentThumbnail(file.data(), file.size());
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--size", "256"}}) {
        // Builds the argument list by appending the optional `--size` pair to the base command.
        ASSERT_EQ(run([&] {
                      std::vector<std::string> args{"thumbnail", in, path("t.png")};
                      args.insert(args.end(), extra.begin(), extra.end());
                      return args;
                  }()),
                  0)
            << err_.str();
        EXPECT_EQ(readWholeFile(path("t.png")), stored);
    }
    ASSERT_EQ(run({"thumbnail", in, path("small.png"), "--size", "64"}), 0) << err_.str();
    const Bytes small = readWholeFile(path("small.png"));
    // At 64 the picture is drawn from the chart, not copied, and must match `chartThumbnailPng` at
    // that size byte for byte.
    EXPECT_EQ(small, chartThumbnailPng(chart, 64));
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(small.data(), small.size(), w, h));
    // The size asked for bounds the longer side of the image.
    EXPECT_EQ(std::max(w, h), 64);

    // A .kgd stores no picture: one is drawn, knitting cells in its gauge's
    // shape (5 stitches and 7 rows to the inch: 4 x 2 cells are 0.8 by 2/7 inch).
    ProjectFileData d;
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    d.setup.gridType = "k";
    d.setup.stitchesIndex = "2";
    d.setup.rowsIndex = "4";
    // Two rows of four stitches make a drawing 0.8 inch wide and 2/7 inch high.
    d.cells.allocate(2, 4);
    d.cells(1, 1).color = "255";
    d.lines.resize(1);
    d.notes.resize(1);
    ASSERT_EQ(run({"thumbnail", save("swatch.kgd", encodeProjectFile(d)), path("kgd.png")}), 0) << err_.str();
    const Bytes kgd = readWholeFile(path("kgd.png"));
    ASSERT_TRUE(pngSize(kgd.data(), kgd.size(), w, h));
    // Worked through: the width-to-height ratio is 0.8 / (2/7) = 2.8, so a 256-pixel width gives
    // 256 / 2.8 ≈ 91.4, which lands at 91 pixels high.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 91);

    // A damaged file: one line, nothing written.
    Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2));
    EXPECT_EQ(run({"thumbnail", save("cut.tessarine", cut), path("cut.png")}), 1);
    EXPECT_EQ(err_.str().rfind("tessarine-file: " + path("cut.tessarine") +
                                   ": This chart is damaged and cannot be opened: ",
                               0),
              0u)
        << err_.str();
    // A failed thumbnail leaves no partial PNG behind.
    EXPECT_FALSE(fs::exists(path("cut.png")));

    // Each argument list returns 2: no output, `--size` with no value, 8 and 4096 (while 64 and
    // 256 pass above), a non-number, a repeated `--size`, and an unknown flag. No output file is
    // made.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"thumbnail", in},
          {"thumbnail", in, path("u.png"), "--size"},
          {"thumbnail", in, path("u.png"), "--size", "8"},
          {"thumbnail", in, path("u.png"), "--size", "4096"},
          {"thumbnail", in, path("u.png"), "--size", "big"},
          {"thumbnail", in, path("u.png"), "--size", "64", "--size", "64"},
          {"thumbnail", in, path("u.png"), "--width", "64"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find("thumbnail IN OUT.png [--size N]"), std::string::npos) << err_.str();
        EXPECT_FALSE(fs::exists(path("u.png")));
    }
}

// Roundtrip re-encodes a document to the exact bytes it read.
TEST_F(DocumentCommands, RoundtripOfADocumentGivesItsBytesBack) {
    const Bytes file = encodeDocument(sampleDocument(GridKind::Brick, 8, 9));
    const std::string in = save("beads.tessarine", file);
    // The name does not decide: the content does.
    const std::string named = save("beads.kgd", file);
    for (const std::string& source : {in, named}) {
        ASSERT_EQ(run({"roundtrip", source, path("again.tessarine")}), 0) << err_.str();
        EXPECT_EQ(readWholeFile(path("again.tessarine")), file);
    }
    // A path inside a missing folder fails with status 1 and exactly this one-line message.
    EXPECT_EQ(run({"roundtrip", in, path("no/such/folder/x.tessarine")}), 1);
    EXPECT_EQ(err_.str(),
              "tessarine-file: cannot write " + path("no/such/folder/x.tessarine") + ": no such folder\n");
}

TEST_F(DocumentCommands, CountsAndInstructionsReadADocument) {
    // Squares on 28-count evenweave over two threads: 14 stitches to the inch;
    // on 18-count Aida, 18.
    Chart squares = sampleDocument(GridKind::Squares, 6, 6);
    // Stitches to the inch are the fabric count over the threads worked: 28 / 2 = 14 on evenweave
    // and 18 / 1 = 18 on Aida. Both fabrics must report 2 strands.
    for (const auto& [fabric, count] :
         {std::pair{Fabric{"Evenweave", 28, 2, 2}, 14}, std::pair{Fabric{"Aida", 18, 1, 2}, 18}}) {
        squares.document.fabric = fabric;
        ASSERT_EQ(run({"counts", save("sq.tessarine", encodeDocument(squares))}), 0) << err_.str();
        EXPECT_NE(out_.str().find("Skeins for " + std::to_string(count) + "-count fabric, 2 strands"),
                  std::string::npos)
            << out_.str();
    }

    // A knitting document knitted in the round is written in rounds.
    Chart knit;
    // A 2 by 3 knitting document built field by field, so the expected instructions can be traced
    // by hand.
    knit.format = ChartFormat::Document;
    knit.settings.gridKind = GridKind::Knitting;
    knit.document.rows = 2;
    knit.document.cols = 3;
    knit.document.inTheRound = true;
    knit.cells.allocate(2, 3);
    // The one dash cell sits in row 2, column 1. The expected text puts it as the last stitch of
    // round 1 ("k2, p1"), so the bottom row is worked first and each row is read from its highest
    // column down.
    knit.cells(2, 1).symbol = "dash";
    knit.lines.resize(1);
    knit.notes.resize(1);
    const std::string round = save("round.tessarine", encodeDocument(knit));
    ASSERT_EQ(run({"instructions", round}), 0) << err_.str();
    EXPECT_NE(out_.str().find(
                  "Cast on 3 sts.\nJoin to work in the round, being careful not to twist; pm for beg of "
                  "rnd.\nRnd 1: k2, p1 (3 sts)\nRnd 2: k3 (3 sts)\n"),
              std::string::npos)
        << out_.str();
    // Worked flat instead, the plain cells of the wrong-side row 2 come out as purls ("p3").
    knit.document.inTheRound = false;
    ASSERT_EQ(run({"instructions", save("flat.tessarine", encodeDocument(knit))}), 0) << err_.str();
    EXPECT_NE(out_.str().find("Cast on 3 sts.\nRow 1 (RS): k2, p1 (3 sts)\nRow 2 (WS): p3 (3 sts)\n"),
              std::string::npos)
        << out_.str();

    // A damaged document: the reader's sentence, on one line.
    Bytes cut = encodeDocument(knit);
    // Halving the bytes damages the document for every command below.
    cut.resize(cut.size() / 2);
    const std::string damaged = save("damaged.tessarine", cut);
    // Counts, instructions and dump all report damage with the reader's own sentence, print
    // nothing to stdout, and return 1.
    for (const char* command : {"counts", "instructions", "dump"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run({command, damaged}), 1);
        EXPECT_EQ(out_.str(), "");
        EXPECT_EQ(err_.str().rfind(
                      "tessarine-file: " + damaged + ": This chart is damaged and cannot be opened: ", 0),
                  0u)
            << err_.str();
    }
}

} // namespace
} // namespace tess
