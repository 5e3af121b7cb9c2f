// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ScriptedPrompter.h"
#include "legend/ColorMixer.h"
#include "legend/CustomizeLegend.h"
#include "legend/DefaultLegend.h"
#include "legend/LegendFolder.h"
#include "model/ProcessError.h"
#include "render/Color.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

// The project's lists, the dialog over them and a record of every apply.
struct Dialog {
    explicit Dialog(bool brick = false)
        : legend(colors, symbols, brick, prompter, [this](const auto& c, const auto& s, const auto&) {
              ++applies;
              colors = c;
              symbols = s;
          }) {
        colors[3].inLegend = kTrue16;
        symbols[12].inLegend = kTrue16;
        legend.Form_Load();
    }
    std::vector<LegendItem> colors = startupDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    ScriptedPrompter prompter;
    int applies = 0;
    CustomizeLegend legend;
};

void expectRect(const TwipRect& r, double left, double top, double width) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, 300);
}

TEST(CustomizeLegend, RowsStandInTheirColumns) {
    Dialog d;
    const CustomizeLegend& l = d.legend;
    EXPECT_EQ(l.caption, "Customize Color Palette and Symbols");
    EXPECT_EQ(l.headingCaption, "COLOR PALETTE & SYMBOL GROUPS");
    EXPECT_TRUE(l.symbolHeadingsVisible);
    EXPECT_FALSE(l.label1Visible);
    EXPECT_TRUE(l.frameItemsVisible);
    EXPECT_EQ(l.legendFileExt, ".kgl");
    ASSERT_EQ(l.rows().size(), 19u + 25u);

    const ItemRow* c4 = l.colorRow(4);
    ASSERT_NE(c4, nullptr);
    EXPECT_EQ(c4->number, 4);
    EXPECT_EQ(c4->entry, 3);
    expectRect(c4->numberRect, 50, 700 + 3 * 330, 250);
    expectRect(c4->boxRect, 300, 700 + 3 * 330, 300);
    expectRect(c4->showRect, 695, 700 + 3 * 330, 300);
    expectRect(c4->descriptionRect, 1090, 700 + 3 * 330, 2000);
    EXPECT_EQ(c4->background, 65535);
    EXPECT_EQ(c4->showCaption, "Y");
    EXPECT_EQ(c4->showForeColor, rgbValue(0, 192, 0));
    EXPECT_EQ(c4->description, "Yellow");
    EXPECT_EQ(l.colorRow(19)->showCaption, "N");
    EXPECT_EQ(l.colorRow(19)->showForeColor, rgbValue(255, 0, 0));
    EXPECT_EQ(l.colorRow(19)->boxRect.top, 700 + 18 * 330);

    struct Case {
        int entry;
        double left, top, width, showLeft, descLeft;
        ItemRow::Box box;
        const char* caption;
        const char* picture;
    };
    const Case cases[] = {
        {0, 3390, 700, 300, 3740, 4090, ItemRow::Box::Picture, "", "nostitch"},
        {7, 3390, 700 + 7 * 330, 300, 3740, 4090, ItemRow::Box::Picture, "", "knitoneback"},
        {16, 3390, 700 + 8 * 330, 300, 3740, 4090, ItemRow::Box::TextSymbol, "1", ""},
        {24, 3390, 700 + 16 * 330, 300, 3740, 4090, ItemRow::Box::TextSymbol, "9", ""},
        {8, 6390, 700, 600, 7040, 7390, ItemRow::Box::Picture, "", "cable2leftleft"},
        {11, 6390, 700 + 3 * 330, 600, 7040, 7390, ItemRow::Box::Picture, "", "cable2rightright"},
        {12, 9690, 700, 900, 10640, 10990, ItemRow::Box::Picture, "", "cable3leftleft"},
        {15, 9690, 700 + 3 * 330, 900, 10640, 10990, ItemRow::Box::Picture, "", "cable3rightright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const ItemRow* r = l.symbolRow(c.entry);
        ASSERT_NE(r, nullptr);
        expectRect(r->boxRect, c.left, c.top, c.width);
        expectRect(r->showRect, c.showLeft, c.top, 300);
        expectRect(r->descriptionRect, c.descLeft, c.top, 2000);
        EXPECT_EQ(r->box, c.box);
        EXPECT_EQ(r->caption, c.caption);
        EXPECT_EQ(r->picture, c.picture);
        EXPECT_EQ(r->description, d.symbols[c.entry].description);
        EXPECT_EQ(r->showCaption, c.entry == 12 ? "Y" : "N");
    }
}

TEST(CustomizeLegend, BrickChartsShowColoursOnly) {
    Dialog d(true);
    EXPECT_EQ(d.legend.caption, "Customize Color Pallet");
    EXPECT_EQ(d.legend.headingCaption, "COLOR PALLET");
    EXPECT_FALSE(d.legend.symbolHeadingsVisible);
    EXPECT_TRUE(d.legend.label1Visible);
    EXPECT_EQ(d.legend.rows().size(), 19u);
    EXPECT_EQ(d.legend.symbolRow(0), nullptr);
    // Clear Text reaches only the boxes there are.
    d.legend.cmdClearText_Click();
    EXPECT_EQ(d.legend.workColors[0].description, "");
    EXPECT_EQ(d.legend.workSymbols[0].description, "No Stitch");
}

TEST(CustomizeLegend, ASymbolWithoutAPaletteControlShowsEmptyBoxes) {
    Dialog d;
    d.legend.workSymbols[5].symbolKey = "imagegone";
    d.legend.buildItemRows();
    const ItemRow* r = d.legend.symbolRow(5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->picture, "");
    EXPECT_EQ(r->showCaption, "");
    EXPECT_EQ(r->description, "");
    d.legend.symbolShowClicked(5); // anything but "Y" becomes "Y"
    EXPECT_EQ(d.legend.symbolRow(5)->showCaption, "Y");
    EXPECT_EQ(d.legend.workSymbols[5].inLegend, kTrue16);
}

TEST(CustomizeLegend, ClosingAsksOnlyWhenTheCopiesDiffer) {
    {
        Dialog d; // marked and unmarked again: nothing to ask
        d.legend.colorShowClicked(1);
        EXPECT_EQ(d.legend.workColors[0].inLegend, kTrue16);
        EXPECT_EQ(d.legend.colorRow(1)->showCaption, "Y");
        d.legend.colorShowClicked(1);
        d.legend.symbolShowClicked(12);
        d.legend.symbolShowClicked(12);
        EXPECT_TRUE(d.legend.queryClose());
        EXPECT_EQ(d.applies, 0);
    }
    {
        Dialog d; // Cancel keeps every edit; No closes without applying
        d.legend.colorDescriptionChanged(2, "Scarlet");
        d.legend.symbolDescriptionChanged(16, "bobble");
        d.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Cancel,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        EXPECT_FALSE(d.legend.queryClose());
        EXPECT_EQ(d.legend.workColors[1].description, "Scarlet");
        EXPECT_EQ(d.legend.symbolRow(16)->description, "bobble");
        d.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::No,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        EXPECT_TRUE(d.legend.queryClose());
        EXPECT_EQ(d.applies, 0);
        EXPECT_EQ(d.colors[1].description, "Red");
    }
    {
        Dialog d; // Yes applies, then closes
        d.legend.cmdClearColors_Click();
        EXPECT_EQ(d.legend.colorRow(1)->background, 16777215);
        d.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        EXPECT_TRUE(d.legend.queryClose());
        EXPECT_EQ(d.applies, 1);
        for (const LegendItem& c : d.colors)
            EXPECT_EQ(c.color, 16777215);
    }
    {
        Dialog d; // a symbol's description counts; its key does not
        d.legend.workSymbols[3].symbolKey = "other";
        EXPECT_FALSE(d.legend.hasChanges());
        d.legend.workColors[18].color = 1;
        EXPECT_TRUE(d.legend.hasChanges());
        d.prompter.expectAnyMessage("Do you wish to Apply Changes", "Close", MsgAnswer::No);
        EXPECT_TRUE(d.legend.queryClose());
    }
}

TEST(CustomizeLegend, ClearTextLeavesColoursAndMarks) {
    Dialog d;
    d.legend.cmdClearText_Click();
    for (const ItemRow& r : d.legend.rows())
        EXPECT_EQ(r.description, "");
    for (const LegendItem& c : d.legend.workColors)
        EXPECT_EQ(c.description, "");
    for (const SymbolItem& s : d.legend.workSymbols)
        EXPECT_EQ(s.description, "");
    EXPECT_EQ(d.legend.colorRow(4)->showCaption, "Y");
    EXPECT_EQ(d.legend.colorRow(2)->background, 255);
    EXPECT_EQ(d.legend.workColors[1].color, 255);
    d.prompter.expectAnyMessage("Do you wish to Apply Changes", "Close", MsgAnswer::No);
    EXPECT_TRUE(d.legend.queryClose());
}

TEST(CustomizeLegend, RestoreDefaultListPutsWhiteFirstAndUnmarksAll) {
    Dialog d;
    const int before = d.legend.rowsGeneration();
    d.legend.cmdRestore_Click();
    EXPECT_GT(d.legend.rowsGeneration(), before);
    EXPECT_EQ(d.legend.workColors, dialogDefaultColors());
    EXPECT_EQ(d.legend.workSymbols, defaultSymbols());
    EXPECT_EQ(d.legend.colorRow(1)->background, 16777215);
    EXPECT_EQ(d.legend.colorRow(2)->background, 0);
    for (const ItemRow& r : d.legend.rows())
        EXPECT_EQ(r.showCaption, "N");
    d.legend.cmdApply_Click();
    EXPECT_EQ(d.applies, 1);
    EXPECT_EQ(d.colors[0].description, "White");
    EXPECT_EQ(d.colors[1].description, "Black");
    EXPECT_TRUE(d.legend.queryClose()); // applied: nothing to ask
}

TEST(CustomizeLegend, TheColourDialogWritesOnlyThroughItsBox) {
    Dialog d;
    ColorMixer mixer(d.prompter);
    d.legend.openColorDialog(6, mixer);
    EXPECT_EQ(mixer.lblNum(), 6);
    EXPECT_EQ(mixer.lblEdit(), 16711680);
    mixer.presetClicked(10);
    d.legend.colorDialogClosed(6); // Close without Apply
    EXPECT_EQ(d.legend.workColors[5].color, 16711680);
    EXPECT_EQ(d.legend.colorRow(6)->background, 16711680);

    d.legend.openColorDialog(6, mixer);
    mixer.presetClicked(10);
    mixer.cmdApply_Click();
    EXPECT_EQ(d.legend.colorRow(6)->background, rgbValue(192, 220, 192));
    EXPECT_EQ(d.legend.workColors[5].color, 16711680); // not before the dialog closes
    d.legend.colorDialogClosed(6);
    EXPECT_EQ(d.legend.workColors[5].color, rgbValue(192, 220, 192));
    EXPECT_EQ(d.colors[5].color, 16711680); // the project waits for Apply to Project
}

TEST(CustomizeLegend, ApplyFailureShowsTheErrorBox) {
    ScriptedPrompter prompter;
    std::vector<LegendItem> colors = startupDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    CustomizeLegend legend(colors, symbols, false, prompter, [](const auto&, const auto&, const auto&) {
        throw ProcessError(9, "Subscript out of range");
    });
    legend.Form_Load();
    prompter.expectMessage("Process Error:\n9   Subscript out of range", "frmLegend [cmdApply_Click]",
                           MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    legend.cmdApply_Click();
}

struct DataFolder {
    DataFolder() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("tessarine-import-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    fs::path path;
};

TEST(CustomizeLegend, ImportReplacesTheCopiesOrLeavesThemWhole) {
    DataFolder folder;
    std::vector<LegendItem> saved = dialogDefaultColors();
    saved[0] = {kTrue16, "Snow", 16777215};
    writeLegendFileInFolder(folder.str(), "winter", saved, defaultSymbols());
    { std::ofstream(folder.path / "broken.kgl", std::ios::binary) << std::string("\x00\x00\x09\x00Bl", 6); }

    Dialog d;
    d.legend.colorDescriptionChanged(3, "edited");
    const auto colorsBefore = d.legend.workColors;
    const int generation = d.legend.rowsGeneration();
    const std::string broken = folder.str() + "/broken.kgl";
    d.prompter.expectMessage("Can't Open this file: " + broken +
                                 "\nError code: 62\nDesc.: Input past end of file",
                             "frmLegend [import]", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    d.legend.importLegend(folder.str(), "broken");
    EXPECT_EQ(d.legend.workColors, colorsBefore);
    EXPECT_EQ(d.legend.rowsGeneration(), generation);

    const std::string missing = folder.str() + "/gone.kgl";
    d.prompter.expectMessage("Can't Open this file: " + missing + "\nError code: 53\nDesc.: File not found",
                             "frmLegend [import]", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    d.legend.importLegend(folder.str(), "gone");

    d.legend.importLegend(folder.str(), "winter");
    EXPECT_EQ(d.legend.workColors, saved);
    EXPECT_GT(d.legend.rowsGeneration(), generation);
    EXPECT_EQ(d.legend.colorRow(1)->description, "Snow");
    EXPECT_EQ(d.legend.colorRow(1)->showCaption, "Y");
    EXPECT_EQ(d.applies, 0);
    d.prompter.expectAnyMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes);
    EXPECT_TRUE(d.legend.queryClose());
    EXPECT_EQ(d.colors, saved);
}

} // namespace
} // namespace tess::test
