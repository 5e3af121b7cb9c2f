#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestDisk.h"
#include "legend/DefaultLegend.h"
#include "model/ProjectFile.h"
#include "model/ProjectJson.h"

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
                          "Colour\t#FF0000\tRed\t2\n"
                          "Colour total\t\t\t2\n"
                          "Symbol\tPurl\tPurl\t1\n"
                          "Symbol\tCable 2 Left-Left\tCable 2 Left\t1\n"
                          "Symbol total\t\t\t2\n");
    ASSERT_EQ(run({"counts", path, "--json"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"colourTotal\": 2,"), std::string::npos) << out_.str();
    EXPECT_NE(
        out_.str().find("{\"key\": \"cable2leftleft\", \"item\": \"Cable 2 Left-Left\", \"description\": "
                        "\"Cable 2 Left\", \"count\": 1}"),
        std::string::npos)
        << out_.str();
}

TEST_F(ReportCommand, InstructionsFlatAndInTheRound) {
    const std::string path = project("k");
    ASSERT_EQ(run({"instructions", path}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "Row 1 (RS): Cable 2 Left, Knit 1, Purl 1. (4 stitches)\n"
                          "Row 2 (WS): Purl 4. (4 stitches)\n");
    ASSERT_EQ(run({"instructions", path, "--round"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "Round 1: Cable 2 Left, Knit 1, Purl 1. (4 stitches)\n"
                          "Round 2: Knit 4. (4 stitches)\n");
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
    const std::vector<std::vector<std::string>> usage = {{"counts"},
                                                         {"counts", good, "--round"},
                                                         {"instructions", good, "--json"},
                                                         {"instructions", good, "x", "y"}};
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
                          "Colour\t#FF0000\tDMC 321 Red\t2\tDMC\t321\tRed\t1 skein\n"
                          "Colour total\t\t\t2\n"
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
