// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectJson.h"
#include "TestDisk.h"
#include "chart/WrittenInstructions.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class ReportCommand : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessarine-report-test-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A two-row chart of the grid type: row 1 (bottom) purl, blank, a two-cell
    // cable; row 2 red cells.
    std::string project(const std::string& gridType) {
        ProjectFileData d;
        d.paletteColors = startupDefaultColors();
        d.paletteSymbols = defaultSymbols();
        d.setup.gridType = gridType;
        d.cells.allocate(2, 4);
        d.cells(1, 1).color = d.cells(1, 2).color = "255";
        d.cells(2, 1).symbol = "dash";
        d.cells(2, 3).symbol = "cable2leftleft_cell1";
        d.cells(2, 4).symbol = "cable2leftleft_cell2";
        d.lines.resize(1);
        d.notes.resize(1);
        const std::string path = (dir_ / ("chart-" + gridType + ".kgd")).string();
        writeFileAtomically(disk_, path, encodeProjectFile(d));
        return path;
    }
    int run(const std::vector<std::string>& args, const std::vector<std::string>& libraryFolders = {}) {
        out_.str("");
        err_.str("");
        return runFileTool(args, out_, err_, disk_, libraryFolders);
    }

    fs::path dir_;
    test::TestDisk disk_;
    std::ostringstream out_, err_;
};

TEST_F(ReportCommand, CountsAsTextAndJson) {
    const std::string path = project("k");
    ASSERT_EQ(run({"counts", path}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(out_.str(), "Kind\tItem\tDescription\tCount\n"
                          "Color\t#FF0000\tRed\t2\n"
                          "Color total\t\t\t2\n"
                          "Symbol\tPurl (p)\tPurl\t1\n"
                          "Symbol\t1/1 left cross (1/1 LC)\tCable 2 Left\t1\n"
                          "Symbol total\t\t\t2\n");
    ASSERT_EQ(run({"counts", path, "--json"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"colourTotal\": 2,"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("{\"key\": \"cable2leftleft\", \"item\": \"1/1 left cross (1/1 LC)\", "
                              "\"description\": \"Cable 2 Left\", \"count\": 1}"),
              std::string::npos)
        << out_.str();
}

TEST_F(ReportCommand, InstructionsFlatAndInTheRound) {
    // Row 1 is the sheet's bottom row, with the purl and the cable; row 2 the red one.
    const std::string path = project("k");
    const std::string area =
        "Written from the drawn area: sheet rows 1–2 and columns 1–4; Row 1 is sheet row 1.\n"
        "\n"
        "Cast on 4 sts.\n";
    const std::string special = "\nSpecial stitches\n"
                                "1/1 LC: 1/1 left cross: slip 1 st to cable needle and hold in front, k1, k1 "
                                "from cable needle\n"
                                "\nAbbreviations\n";
    const std::string colors = "\nColors\n"
                               "MC: background\n"
                               "CC1: Red (#FF0000)\n";
    ASSERT_EQ(run({"instructions", path}), 0) << err_.str();
    EXPECT_EQ(out_.str(), area +
                              "Row 1 (RS): with MC, 1/1 LC, k1, p1 (4 sts)\n"
                              "Row 2 (WS): p2 CC1, p2 MC (4 sts)\n" +
                              special +
                              "CC: contrast color\ncn: cable needle\nk: knit\nMC: main color\np: purl\n"
                              "RS: right side\nst(s): stitch(es)\nWS: wrong side\n" +
                              colors);
    ASSERT_EQ(run({"instructions", path, "--round"}), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              area +
                  "Join to work in the round, being careful not to twist; pm for beg of rnd.\n"
                  "Rnd 1: with MC, 1/1 LC, k1, p1 (4 sts)\n"
                  "Rnd 2: k2 MC, k2 CC1 (4 sts)\n" +
                  special +
                  "beg: beginning\nCC: contrast color\ncn: cable needle\nk: knit\nMC: main color\n"
                  "p: purl\npm: place marker\nrnd(s): round(s)\nst(s): stitch(es)\n" +
                  colors);
    ASSERT_EQ(run({"instructions", path, "--first-ws", "--json"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("{\"row\": 1, \"side\": \"WS\", \"stitches\": [{\"abbr\": \"k\", \"count\": 1, "
                              "\"colour\": \"MC\"}, {\"abbr\": \"p\", \"count\": 1, \"colour\": \"MC\"}, "
                              "{\"abbr\": \"1/1 LC (WS)\", \"count\": 1, \"colour\": \"MC\"}], "
                              "\"stitchesIn\": 4, \"stitchesOut\": 4, \"warnings\": []}"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("{\"row\": 2, \"side\": \"RS\", \"stitches\": [{\"abbr\": \"k\", \"count\": 2, "
                              "\"colour\": \"MC\"}, {\"abbr\": \"k\", \"count\": 2, \"colour\": \"CC1\"}]"),
              std::string::npos)
        << out_.str();
}

TEST_F(ReportCommand, InstructionsOfTheDrawnAreaOrTheWholeSheet) {
    ProjectFileData d;
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    d.setup.gridType = "k";
    d.cells.allocate(30, 20);
    d.cells(2, 3).symbol = "dash";
    d.cells(3, 4).symbol = "circle";
    d.lines.resize(1);
    d.notes.resize(1);
    const std::string path = (dir_ / "motif.kgd").string();
    writeFileAtomically(disk_, path, encodeProjectFile(d));
    ASSERT_EQ(run({"instructions", path}), 0) << err_.str();
    EXPECT_EQ(
        out_.str().substr(0, out_.str().find("\n\n", out_.str().find("Cast on"))),
        "Written from the drawn area: sheet rows 28–29 and columns 17–18; Row 1 is sheet row 28. Left out: "
        "27 blank rows below it and 1 above it, 16 blank columns on its right and 2 on its left.\n"
        "\n"
        "Cast on 1 st.\n"
        "Row 1 (RS): yo, k1 (1 st inc'd)\n"
        "Row 2 (WS): k1, p1 (2 sts)");
    ASSERT_EQ(run({"instructions", path, "--whole", "--round"}), 0) << err_.str();
    EXPECT_EQ(
        out_.str().rfind("Written from the whole sheet: rows 1–30 and columns 1–20; Row 1 is sheet row 1.\n"
                         "\n"
                         "Cast on 20 sts.\n"
                         "Join to work in the round, being careful not to twist; pm for beg of rnd.\n"
                         "Rnds 1–27: k20 (20 sts)\n",
                         0),
        0u)
        << out_.str();
    EXPECT_NE(out_.str().find("\nRnd 30: k20 (20 sts)\n"), std::string::npos);
    // The same two rows by the numbers the sheet shows them with.
    ASSERT_EQ(run({"instructions", path, "--area", "18-17:29-28"}), 0) << err_.str();
    EXPECT_EQ(
        out_.str().rfind("Written from the selection: sheet rows 28–29 and columns 17–18; Row 1 is sheet "
                         "row 28.\n\nCast on 1 st.\nRow 1 (RS): yo, k1 (1 st inc'd)\n",
                         0),
        0u)
        << out_.str();
}

// A document is written whole, as the window and the pattern write it; an
// area outside the chart is refused in words.
TEST_F(ReportCommand, InstructionsOfADocument) {
    Chart chart;
    chart.format = ChartFormat::Document;
    chart.settings.gridKind = GridKind::Knitting;
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    chart.document.rows = 4;
    chart.document.cols = 6;
    chart.document.inTheRound = true;
    chart.cells.allocate(4, 6);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; c += 3)
            chart.cells(r, c).symbol = "dash";
    chart.document.repeats.push_back(RepeatBox{0, 0, 1, 3, 0});
    const std::string path = (dir_ / "rib.tessarine").string();
    writeDocumentFile(disk_, path, chart);
    ASSERT_EQ(run({"instructions", path}), 0) << err_.str();
    EXPECT_EQ(out_.str(), writtenInstructions(chart));
    EXPECT_NE(out_.str().find("\nRnds 1–4: *k2, p1; rep from * to end (6 sts)\n"), std::string::npos)
        << "knitted in the round, as the document says";
    ASSERT_EQ(run({"instructions", path, "--json"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"repeats\": [\n    {\"columns\": [4, 6], \"rows\": [1, 4], \"multiple\": 3, "
                              "\"plus\": 0, \"times\": 2}\n  ]"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(run({"instructions", path, "--area", "7-9:1-2"}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(),
              "tessarine-file: " + path + ": the area 7-9:1-2 lies outside the chart (6 columns, 4 rows)\n");
}

TEST_F(ReportCommand, FailuresAndUsage) {
    // Written rows are for knitting charts only; counts work on every chart.
    const std::string squares = project("s");
    EXPECT_EQ(run({"instructions", squares}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "tessarine-file: " + squares + ": not a knitting chart\n");
    EXPECT_EQ(run({"counts", project("b")}), 0);

    const std::string missing = (dir_ / "missing.kgd").string();
    EXPECT_EQ(run({"counts", missing}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str().rfind("tessarine-file: " + missing + ": ", 0), 0u) << err_.str();

    const std::string good = project("k");
    const std::vector<std::vector<std::string>> usage = {
        {"counts"},
        {"counts", good, "--round"},
        {"counts", good, "--whole"},
        {"instructions", good, "--round", "--round"},
        {"instructions", good, "--wholesheet"},
        {"instructions", good, "x", "y"},
        {"instructions", good, "--whole", "--area", "1-2:1-2"},
        {"instructions", good, "--area", "1-x:1"},
        {"instructions", good, "--area", "1-2"},
        {"instructions", good, "--area", "0-2:1-2"},
        {"instructions", good, "--area"}};
    for (const auto& args : usage) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("usage"), std::string::npos);
    }
}

TEST_F(ReportCommand, CountsNameLibraryColoursAndWhatToBuy) {
    // A square chart at 11 squares per inch whose red (slot 1) is described
    // as DMC 321: 2 cells; the colour is 255.
    ProjectFileData d;
    d.paletteColors = startupDefaultColors();
    d.paletteSymbols = defaultSymbols();
    d.paletteColors[1].description = "DMC 321 Red";
    d.setup.gridType = "s";
    d.setup.squaresIndex = "8";
    d.cells.allocate(1, 3);
    d.cells(1, 1).color = d.cells(1, 2).color = "255";
    d.lines.resize(1);
    d.notes.resize(1);
    const std::string path = (dir_ / "threads.kgd").string();
    writeFileAtomically(disk_, path, encodeProjectFile(d));
    const std::vector<std::string> folders = {(dir_ / "none").string(), TESSARINE_LIBRARIES_DIR};

    ASSERT_EQ(run({"counts", path}, folders), 0) << err_.str();
    EXPECT_EQ(out_.str(), "Kind\tItem\tDescription\tCount\tLibrary\tCode\tName\tTo buy\n"
                          "Color\t#FF0000\tDMC 321 Red\t2\tDMC\t321\tRed\t1 skein\n"
                          "Color total\t\t\t2\n"
                          "Symbol total\t\t\t0\n"
                          "Skeins for 11-count fabric, 2 strands, 8 m skeins of 6 strands\n");
    ASSERT_EQ(run({"counts", path, "--fabric-count", "18", "--json", "--strands", "1"}, folders), 0)
        << err_.str();
    EXPECT_NE(out_.str().find("\"count\": 2, \"library\": \"DMC\", \"code\": \"321\", \"name\": \"Red\", "
                              "\"skeins\": 1}"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("\"fabricCount\": 18,\n  \"strands\": 1\n}"), std::string::npos) << out_.str();

    // Without the libraries the description names nothing; the skeins stay.
    ASSERT_EQ(run({"counts", path, "--json"}), 0) << err_.str();
    EXPECT_EQ(out_.str().find("\"library\""), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("\"skeins\": 1"), std::string::npos) << out_.str();

    for (const std::vector<std::string>& args : {std::vector<std::string>{"counts", path, "--strands", "7"},
                                                 {"counts", path, "--strands", "0"},
                                                 {"counts", path, "--fabric-count"},
                                                 {"counts", path, "--fabric-count", "fourteen"},
                                                 {"counts", path, "--json", "--json"},
                                                 {"instructions", path, "--strands", "2"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args, folders), 2);
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("usage"), std::string::npos);
    }
}

} // namespace
} // namespace tess
