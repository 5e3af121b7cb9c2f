// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide's sample charts, written at build time, open in the program
// as the charts the guide describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "model/ChangeTracker.h"

namespace tess::test {
namespace {

TEST(GuideSamples, EachOpensWithItsGridTypeAndContent) {
    struct Case {
        const char* name;
        const char* gridType;
        const char* projectName;
        bool symbols;
        bool lineAndNote;
    };
    const Case cases[] = {
        {"heart", "s", "Heart", false, true},
        {"cables", "k", "Cable rib", true, false},
        {"diamond", "b", "Beaded diamond", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(TESSARINE_GUIDE_SAMPLES_DIR) + "/" + c.name + ".kgd";
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        AppFixture f;
        f.start();
        f.prompter.expectOpenFile(path);
        f.app.session().mnuFileOpen_Click(); // any message here fails the test
        ASSERT_TRUE(f.s.projectOpen());
        EXPECT_EQ(f.s.gridType, c.gridType);
        EXPECT_EQ(f.s.chart.projectInfo.projectName, c.projectName);
        int colored = 0, withSymbol = 0;
        for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
            for (int col = 1; col <= f.s.chart.cells.cols(); ++col) {
                const GridCell& cell = f.s.chart.cells(r, col);
                colored += !cell.color.empty() && cell.color != "skip";
                withSymbol += !cell.symbol.empty();
            }
        EXPECT_GT(colored, 10);
        EXPECT_EQ(withSymbol > 0, c.symbols);
        int legendEntries = 0;
        for (const LegendItem& item : f.s.chart.paletteColors)
            legendEntries += item.inLegend != 0;
        EXPECT_GE(legendEntries, 1);
        EXPECT_EQ(f.s.chart.lines.size() > 1, c.lineAndNote);
        EXPECT_EQ(f.app.sheets().activeSheet()->gatherNotes().size() > 1, c.lineAndNote);
        EXPECT_FALSE(has_change(f.s, *f.app.sheets().activeSheet()));
    }
}

} // namespace
} // namespace tess::test
