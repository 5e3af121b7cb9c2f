// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/Settings.h"

namespace tess {
namespace {

TEST(ReadSettings, EmptyStoreGivesTheDocumentedDefaults) {
    AppState s;
    s.documentsFolder = "/home/u/Documents";
    MemorySettingsStore store;
    readSettings(s, store);
    EXPECT_EQ(s.gridType, "s");
    EXPECT_EQ(s.defaultOrient, "0");
    EXPECT_EQ(s.defaultScale, "0");
    EXPECT_EQ(s.defaultSquares, "2"); // "5 squares/in"
    EXPECT_EQ(s.defaultStitches, "2");
    EXPECT_EQ(s.defaultRows, "2");
    EXPECT_EQ(s.defaultPitch, "2"); // "Grid .25"
    EXPECT_EQ(s.defaultLineW, "1"); // "Line Width = 2"
    EXPECT_EQ(s.gridVisible, "v");
    EXPECT_EQ(s.legendVisible, "v");
    EXPECT_EQ(s.confirmCopy, "T");
    EXPECT_EQ(s.confirmMove, "T");
    EXPECT_EQ(s.brickOrientation, "h");
    EXPECT_EQ(s.chart.settings.gridColorName, "grey");
    EXPECT_EQ(s.chart.settings.gridColor, 8421504);
    EXPECT_EQ(s.defaultDesigner, "");
    EXPECT_FLOAT_EQ(s.chart.settings.marginTop, 720);
    EXPECT_FLOAT_EQ(s.chart.settings.marginBottom, 720);
    EXPECT_FLOAT_EQ(s.chart.settings.marginLeft, 720);
    EXPECT_FLOAT_EQ(s.chart.settings.marginRight, 720);
    EXPECT_EQ(s.documentsFolder, "/home/u/Documents");
    for (const auto& r : s.recentFiles)
        EXPECT_EQ(r, "");
}

struct StoredValueCase {
    const char* section;
    const char* key;
    const char* stored;
    std::string AppState::*field;
    const char* expected;
};

TEST(ReadSettings, StoredTextValuesAreCheckedAndFallBack) {
    const StoredValueCase cases[] = {
        {"defaults", "squares", "-1", &AppState::defaultSquares, "2"},
        {"defaults", "stitches", "-5", &AppState::defaultStitches, "2"},
        {"defaults", "rows", "7", &AppState::defaultRows, "7"},
        {"defaults", "pitch", "-3", &AppState::defaultPitch, "2"},
        {"defaults", "pitch", "0", &AppState::defaultPitch, "0"},
        {"defaults", "squares", "abc", &AppState::defaultSquares, "2"},
        {"defaults", "squares", "", &AppState::defaultSquares, "2"},
        {"defaults", "squares", "13", &AppState::defaultSquares, "2"}, // past "15 squares/in"
        {"defaults", "orient", "1", &AppState::defaultOrient, "1"},
        {"defaults", "orient", "x", &AppState::defaultOrient, "0"},
        {"defaults", "scale", "1", &AppState::defaultScale, "1"},
        {"defaults", "lineW", "9", &AppState::defaultLineW, "1"},
        {"defaults", "confirmCopy", "F", &AppState::confirmCopy, "F"},
        {"defaults", "confirmMove", "maybe", &AppState::confirmMove, "T"},
        {"defaults", "gridvisible", "h", &AppState::gridVisible, "h"},
        {"defaults", "legendvisible", "", &AppState::legendVisible, "v"},
        {"defaults", "gridtype", "k", &AppState::gridType, "k"},
        {"defaults", "gridtype", "b", &AppState::gridType, "b"},
        {"defaults", "gridtype", "zz", &AppState::gridType, "s"},
        {"defaults", "brickorientation", "v", &AppState::brickOrientation, "v"},
        {"defaults", "designer", "Ann Weaver", &AppState::defaultDesigner, "Ann Weaver"},
        {"paths", "mydocuments", "/srv/charts", &AppState::documentsFolder, "/srv/charts"},
    };
    for (const auto& c : cases) {
        AppState s;
        MemorySettingsStore store;
        store.set(c.section, c.key, c.stored);
        readSettings(s, store);
        EXPECT_EQ(s.*c.field, c.expected) << c.key << " = \"" << c.stored << "\"";
    }
}

TEST(ReadSettings, MarginsBelowATenthOfAnInchReadAsHalfAnInch) {
    const struct {
        const char* stored;
        float expected;
    } cases[] = {{"100", 720}, {"143", 720}, {"144", 144},   {"1080", 1080}, {"abc", 720},
                 {"", 720},    {"-5", 720},  {"1440", 1440}, {"99999", 720}};
    for (const auto& c : cases) {
        AppState s;
        MemorySettingsStore store;
        store.set("margins", "top", c.stored);
        store.set("margins", "bottom", c.stored);
        store.set("margins", "leftright", c.stored);
        readSettings(s, store);
        EXPECT_FLOAT_EQ(s.chart.settings.marginTop, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(s.chart.settings.marginBottom, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(s.chart.settings.marginLeft, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(s.chart.settings.marginRight, c.expected) << c.stored;
    }
}

TEST(ReadSettings, UnknownGridColourGivesBlackAndKeepsTheName) {
    AppState s;
    MemorySettingsStore store;
    store.set("defaults", "gridColor", "Grey");
    readSettings(s, store);
    EXPECT_EQ(s.chart.settings.gridColor, 0);
    store.set("defaults", "gridColor", "light grey");
    readSettings(s, store);
    EXPECT_EQ(s.chart.settings.gridColor, 13816530);
    EXPECT_EQ(s.chart.settings.gridColorName, "light grey");
}

TEST(ReadSettings, LeavesNoProjectAndNoToolChecked) {
    AppState s;
    s.fileName = "grid1.kgd";
    s.main.projectMenusVisible = true;
    s.main.chkPen.checked = s.main.chkMove.checked = true;
    MemorySettingsStore store;
    readSettings(s, store);
    EXPECT_FALSE(s.projectOpen());
    EXPECT_FALSE(s.main.projectMenusVisible);
    EXPECT_FALSE(s.main.chkPen.checked);
    EXPECT_FALSE(s.main.chkMove.checked);
}

TEST(SaveDefaults, WritesTheChartSettingsAndCopiesThem) {
    AppState s;
    MemorySettingsStore store;
    ChartSettings& cs = s.chart.settings;
    cs.sheetOrientation = 1;
    cs.brickSizeIndex = 0;
    cs.squaresIndex = 7;
    cs.stitchesIndex = 3;
    cs.rowsIndex = 4;
    cs.viewScale = 0.75;
    cs.lineWidthPixels = 3;
    cs.brickOrientationIndex = 1;
    s.confirmCopy = "F";
    s.confirmMove = "T";
    cs.gridShown = false;
    cs.legendShown = true;
    cs.gridKind = GridKind::Knitting;
    s.chart.projectInfo.designer = "Bo";
    s.chart.settings.gridColorName = "pink";
    saveDefaults(s, store);

    const std::pair<const char*, const char*> expected[] = {
        {"orient", "1"},   {"pitch", "0"},        {"squares", "7"},          {"stitches", "3"},
        {"rows", "4"},     {"confirmCopy", "F"},  {"confirmMove", "T"},      {"scale", "1"},
        {"lineW", "2"},    {"designer", "Bo"},    {"gridvisible", "h"},      {"legendvisible", "v"},
        {"gridtype", "k"}, {"gridColor", "pink"}, {"brickorientation", "v"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(store.get("defaults", key, "?"), value) << key;
    EXPECT_EQ(s.defaultSquares, "7");
    EXPECT_EQ(s.defaultDesigner, "Bo");
    EXPECT_EQ(s.gridVisible, "h");
    EXPECT_EQ(s.gridType, "k");
    EXPECT_EQ(s.confirmCopy, "F");

    cs.gridKind = GridKind::Brick;
    saveDefaults(s, store);
    EXPECT_EQ(store.get("defaults", "gridtype", "?"), "b");
}

TEST(RecentFiles, NewPathGoesToSlotOneAndMayBeListedTwice) {
    AppState s;
    MemorySettingsStore store;
    for (const char* p : {"/a/5.kgd", "/a/4.kgd", "/a/3.kgd", "/a/2.kgd", "/a/1.kgd"})
        addRecentFile(s, store, p);
    addRecentFile(s, store, "");
    addRecentFile(s, store, "err");
    EXPECT_EQ(s.recentFiles[0], "/a/1.kgd");
    EXPECT_EQ(s.recentFiles[2], "/a/3.kgd");

    addRecentFile(s, store, "/a/3.kgd"); // reopening slot 3
    const std::array<std::string, 5> expected{"/a/3.kgd", "/a/1.kgd", "/a/2.kgd", "/a/3.kgd", "/a/4.kgd"};
    EXPECT_EQ(s.recentFiles, expected);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(store.get("recentFiles", std::to_string(k + 1), "?"), expected[k]);

    AppState fresh;
    readSettings(fresh, store);
    EXPECT_EQ(fresh.recentFiles, expected);
}

TEST(RecentFiles, MenuCaptionsShowTheLastFiftyCharacters) {
    AppState s;
    const std::string longPath = "/" + std::string(59, 'd') + "/chart-of-twenty.kgd"; // 80 characters
    ASSERT_EQ(longPath.size(), 80u);
    s.recentFiles = {longPath, "/short.kgd", "   ", "", "/e.kgd"};
    RecentMenu menu = recentMenu(s);
    EXPECT_EQ(menu.entries[0].caption, "1:..." + longPath.substr(30));
    EXPECT_EQ(menu.entries[1].caption, "2:.../short.kgd");
    EXPECT_TRUE(menu.entries[0].visible);
    EXPECT_FALSE(menu.entries[2].visible); // blanks only
    EXPECT_FALSE(menu.entries[3].visible);
    EXPECT_TRUE(menu.entries[4].visible);
    EXPECT_TRUE(menu.separatorVisible);
    EXPECT_FALSE(recentMenu(AppState{}).separatorVisible);
}

} // namespace
} // namespace tess
