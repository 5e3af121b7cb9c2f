// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "print/MarginCheck.h"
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

// Wider margins give a smaller grid; when that would drop painted cells or
// lines the dialog asks first, and Cancel leaves margins and chart alone.
TEST(MarginsDialogStore, AskedBeforeWiderMarginsDropPaintedCells) {
    enum What { BottomRow, LastColumn, LineToTheCorner, TopRowOnly };
    const struct {
        const char* what;
        What content;
        const char *tb, *lr;
        bool asks;
    } cases[] = {
        {"bottom row, top margin 1 in", BottomRow, "1", "0.50", true},
        {"last column, side margins 1 in", LastColumn, "0.50", "1", true},
        {"a line to the last cell", LineToTheCorner, "1", "1", true},
        {"only the top row painted", TopRowOnly, "1", "1", false},
    };
    for (const auto& c : cases) {
        for (bool useOK : {false, true}) {
            for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
                if (!c.asks && answer == MsgAnswer::Cancel)
                    continue;
                SCOPED_TRACE(std::string(c.what) + (useOK ? ", OK" : ", Apply") +
                             (answer == MsgAnswer::Ok ? ", answered OK" : ", answered Cancel"));
                MarginsFixture f;
                const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
                int r = 1, col = 1;
                if (c.content == BottomRow)
                    r = rows; // knitting row 1
                if (c.content == LastColumn)
                    col = cols;
                if (c.content == LineToTheCorner)
                    f.s.chart.lines.push_back(ChartLine{1, 1, 1, rows, cols, 3, 1, 0});
                else
                    f.paint(r, col, "255");
                MarginsDialog d = f.dialog();
                d.load();
                int hidden = 0;
                d.hideForLayout = [&] { ++hidden; };
                d.txtTopBottom = c.tb;
                d.txtLeftRight = c.lr;
                if (c.asks)
                    f.prompter.expectMessage("Changing the Margins may cause data to be lost.",
                                             "Change Margins", answer, MsgButtons::OkCancel);
                const bool result = useOK ? d.cmdOK() : d.cmdApply();
                EXPECT_TRUE(f.prompter.done());
                if (answer == MsgAnswer::Cancel) {
                    EXPECT_FALSE(result); // the dialog stays open
                    EXPECT_EQ(hidden, 0);
                    EXPECT_EQ(f.s.chart.settings.marginTop, 720);
                    EXPECT_EQ(f.s.chart.settings.marginBottom, 720);
                    EXPECT_EQ(f.s.chart.settings.marginLeft, 720);
                    EXPECT_FALSE(f.settings.has("margins", "top"));
                    EXPECT_EQ(d.txtTopBottom, "0.50");
                    EXPECT_EQ(d.txtLeftRight, "0.50");
                    EXPECT_EQ(f.s.chart.cells.rows(), rows);
                    EXPECT_EQ(f.s.chart.cells.cols(), cols);
                    if (c.content == LineToTheCorner)
                        EXPECT_EQ(f.s.chart.lines.size(), 2u);
                    else
                        EXPECT_EQ(f.s.chart.cells(r, col).color, "255");
                } else {
                    EXPECT_TRUE(result);
                    EXPECT_EQ(hidden, 1);
                    EXPECT_EQ(f.s.chart.settings.marginTop, std::stod(c.tb) * 1440);
                    EXPECT_EQ(f.s.chart.settings.marginLeft, std::stod(c.lr) * 1440);
                    if (c.content == TopRowOnly)
                        EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");
                    else if (c.content == LineToTheCorner)
                        EXPECT_EQ(f.s.chart.lines.size(), 1u);
                    else // the user agreed to lose it
                        EXPECT_LT(c.content == BottomRow ? f.s.chart.cells.rows() : f.s.chart.cells.cols(),
                                  c.content == BottomRow ? rows : cols);
                }
            }
        }
    }
}

} // namespace
} // namespace tess::test
