// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "print/MarginsDialog.h"

namespace tess::test {
namespace {

struct MarginsFixture : AppFixture {
    MarginsFixture() { newProject(); }
    MarginsDialog dialog() {
        return MarginsDialog(s, settings, printer, prompter, app.sheets().activeSheet());
    }
};

TEST(MarginsDialogLoad, ShowsMarginsAndRoundedUpMinimums) {
    MarginsFixture f;
    // 100 device units each way (240 twips) and "00" 96 twips: 336 / 1440 = 0.2333 in.
    f.printer.offsetX = f.printer.offsetY = 100;
    f.s.chart.settings.marginTop = 1080;
    MarginsDialog d = f.dialog();
    d.load();
    EXPECT_EQ(d.txtTopBottom, "0.75");
    EXPECT_EQ(d.txtLeftRight, "0.50");
    EXPECT_EQ(d.txtPrinter, "Fake Printer");
    EXPECT_EQ(d.lblMinTop, "0.24");
    EXPECT_EQ(d.lblMinLeftRight, "0.24");
    EXPECT_EQ(d.txtMargin, "none");
    EXPECT_FALSE(d.txtMarginRed);

    EXPECT_EQ(formatMinimumInches(0.0667f), "0.07");
    EXPECT_EQ(formatMinimumInches(0), "0");
    EXPECT_EQ(formatMarginInches(0.5), "0.50");
}

TEST(MarginsDialogKeys, DigitsPeriodAndBackspaceOnly) {
    for (int c : {int('0'), int('9'), int('.'), 8})
        EXPECT_TRUE(MarginsDialog::acceptKey(c)) << c;
    for (int c : {int('a'), int('-'), int(','), int(' '), int('e')})
        EXPECT_FALSE(MarginsDialog::acceptKey(c)) << c;
}

TEST(MarginsDialogValidation, MessagesInOrderAndNothingStored) {
    const struct {
        const char *tb, *lr, *message;
    } cases[] = {
        {"1.5", "0.5", "TopBottom margin is out of limits."},
        {"1.5", "2", "TopBottom margin is out of limits."},
        {"0.5", "1.01", "LeftRight margin is out of limits."},
        // 0.5. reads as 0.5, inside the limits, then fails on its periods.
        {"0.5.", "0.5.", "TopBottom margin is invalid [too many periods]."},
        {"0.5", "..3", "LeftRight margin is invalid [too many periods]."},
    };
    for (const auto& c : cases) {
        for (bool ok : {false, true}) {
            MarginsFixture f;
            MarginsDialog d = f.dialog();
            d.load();
            d.txtTopBottom = c.tb;
            d.txtLeftRight = c.lr;
            f.prompter.expectMessage(c.message, "Tessarine", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::None);
            EXPECT_FALSE(ok ? d.cmdOK() : d.cmdApply()) << c.tb << " " << c.lr;
            EXPECT_EQ(f.s.chart.settings.marginTop, 720);
            EXPECT_FALSE(f.settings.has("margins", "top"));
        }
    }
}

TEST(MarginsDialogStore, TopAndBottomTogetherAndTheSheetLaidOutAgain) {
    MarginsFixture f;
    MarginsDialog d = f.dialog();
    d.load();
    int hidden = 0, shown = 0;
    d.hideForLayout = [&] { ++hidden; };
    d.showAfterLayout = [&] { ++shown; };
    const int rowsBefore = f.s.chart.cells.rows();
    f.paint(1, 1, "255");
    d.txtTopBottom = "0.75";
    EXPECT_TRUE(d.cmdApply());
    EXPECT_EQ(f.s.chart.settings.marginTop, 1080);
    EXPECT_EQ(f.s.chart.settings.marginBottom, 1080);
    EXPECT_EQ(f.s.chart.settings.marginLeft, 720);
    EXPECT_EQ(f.s.chart.settings.marginRight, 720);
    EXPECT_EQ(f.settings.get("margins", "top", ""), "1080");
    EXPECT_EQ(f.settings.get("margins", "bottom", ""), "1080");
    EXPECT_EQ(f.settings.get("margins", "leftright", ""), "720");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    // The grid now starts lower and holds fewer rows; contents carried over.
    EXPECT_EQ(f.s.chart.cells(1, 1).top, 1080 + 700);
    EXPECT_LT(f.s.chart.cells.rows(), rowsBefore);
    EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");

    // OK without a change stores nothing and lays nothing out.
    MemorySettingsStore fresh;
    MarginsDialog again(f.s, fresh, f.printer, f.prompter, f.app.sheets().activeSheet());
    again.load();
    again.hideForLayout = [&] { ++hidden; };
    EXPECT_TRUE(again.cmdOK());
    EXPECT_FALSE(fresh.has("margins", "top"));
    EXPECT_EQ(hidden, 1);
}

TEST(MarginsDialogStore, TheLegendBoxStaysInsideTheNewMargins) {
    MarginsFixture f;
    SheetWindow& sheet = *f.app.sheets().activeSheet();
    sheet.legend.rect.left = 800;
    sheet.legend.rect.top = 1400;
    MarginsDialog d = f.dialog();
    d.load();
    d.txtTopBottom = "1";
    d.txtLeftRight = "1";
    ASSERT_TRUE(d.cmdApply());
    EXPECT_EQ(sheet.legend.rect.left, 1440 + 100);
    EXPECT_EQ(sheet.legend.rect.top, 1440 + 800);

    // Pushed against the right and bottom edges it moves back in.
    sheet.legend.rect.left = 11000;
    sheet.legend.rect.top = 15000;
    d.txtTopBottom = "0.5";
    d.txtLeftRight = "0.5";
    ASSERT_TRUE(d.cmdApply());
    EXPECT_EQ(sheet.legend.rect.left, 12240 - 720 - sheet.legend.rect.width - 200);
    EXPECT_EQ(sheet.legend.rect.top, 15840 - 720 - sheet.legend.rect.height - 200);
}

TEST(MarginsDialogStore, MarginsTooSmallForThePrinter) {
    MarginsFixture f;
    f.printer.offsetX = f.printer.offsetY = 100;
    MarginsDialog d = f.dialog();
    d.load();
    d.txtTopBottom = "0.1";
    // Apply shows the verdict and stores.
    EXPECT_TRUE(d.cmdApply());
    EXPECT_TRUE(d.txtMarginRed);
    MarginCheck tb;
    tb.topBottomTooSmall = -1;
    EXPECT_EQ(d.txtMargin, marginErrorText(tb));
    EXPECT_FLOAT_EQ(f.s.chart.settings.marginTop, 144);

    // OK asks; No keeps the dialog open and the margins as they were.
    d.txtLeftRight = "0";
    f.prompter.expectMessage("One or more margins are too small. Do you wish to continue?", "Margin Error",
                             MsgAnswer::No, MsgButtons::YesNo);
    EXPECT_FALSE(d.cmdOK());
    EXPECT_EQ(f.s.chart.settings.marginLeft, 720);
    f.prompter.expectMessage("One or more margins are too small. Do you wish to continue?", "Margin Error",
                             MsgAnswer::Yes, MsgButtons::YesNo);
    EXPECT_TRUE(d.cmdOK());
    EXPECT_EQ(f.s.chart.settings.marginLeft, 0);
    EXPECT_EQ(f.settings.get("margins", "leftright", ""), "0");
}

} // namespace
} // namespace tess::test
