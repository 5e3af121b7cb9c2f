// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide's sample charts, written at build time, open in the program
// as the charts the guide describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "chart/StitchTable.h"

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

// The cable key holds every cable once, named in the legend by its abbreviation,
// and the guide gives each one's name and its steps on both sides.
TEST(GuideSamples, TheCableKeyAndTheGuideShowEveryCable) {
    const std::string path = std::string(TESSARINE_GUIDE_SAMPLES_DIR) + "/cablekey.kgd";
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    AppFixture f;
    f.start();
    f.prompter.expectOpenFile(path);
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.gridType, "k");
    std::ifstream file(std::string(TESSARINE_GUIDE_SOURCE_DIR) + "/index.html");
    ASSERT_TRUE(file) << "the guide's page";
    std::stringstream guide;
    guide << file.rdbuf();
    int cables = 0;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        if (e->kind != StitchKind::Cable || !e->onSheets)
            continue;
        ++cables;
        const std::string key(e->key), name(e->rs.text);
        SCOPED_TRACE(key);
        int firstParts = 0;
        for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
            for (int c = 1; c + e->takes - 1 <= f.s.chart.cells.cols(); ++c)
                if (f.s.chart.cells(r, c).symbol == key + "_cell1" &&
                    f.s.chart.cells(r, c + e->takes - 1).symbol == key + "_cell" + std::to_string(e->takes))
                    ++firstParts;
        EXPECT_EQ(firstParts, 1);
        bool named = false;
        for (const SymbolItem& item : f.s.chart.paletteSymbols)
            named =
                named || (item.symbolKey == "image" + key && item.description == name && item.inLegend != 0);
        EXPECT_TRUE(named) << "in the legend as " << name;
        // "1/1 left cross: slip ..." gives the name and the steps as the guide's table shows them.
        for (const std::string_view meaning : {e->rs.meaning, e->ws.meaning}) {
            const std::string steps(meaning.substr(meaning.find(": ") + 2));
            EXPECT_NE(guide.str().find("<td>" + steps + "</td>"), std::string::npos) << steps;
        }
        EXPECT_NE(guide.str().find("<tr><td>" + name + "</td>"), std::string::npos) << name;
    }
    EXPECT_EQ(cables, 8);
}

} // namespace
} // namespace tess::test
