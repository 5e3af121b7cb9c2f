// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "AppFixture.h"
#include "RecordingPrintJob.h"
#include "print/MarginCheck.h"
#include "print/PagePrint.h"
#include "print/PrintDialog.h"
#include "sheet/GridGeometry.h"

namespace tess::test {
namespace {

// A printer at 600 dots per inch: 2.4 twips per pixel.
constexpr double kTpp = 1440.0 / 600;

struct PrintFixture : AppFixture {
    RecordingPrintJob job;
    std::vector<std::string> messages;

    PrintFixture() { newProject(); } // 5 squares per inch: cells of 288 twips from (720, 1420)

    PrintDialog dialog() {
        PrintDialog d(s, app.sheets().activeSheet(), printer, job, prompter, 15);
        d.statusChanged = [this](const std::string& t) { messages.push_back(t); };
        return d;
    }
    // The cells of the chart page: everything between the two cell stages' messages.
    std::vector<DrawCall> printChart(double ox = 0, double oy = 0) {
        job.surface.forget();
        PageContext ctx{*app.sheets().activeSheet(), job.surface, ox, oy, 15, {}};
        const CellGrid cells = makegrid(s, {});
        printgrid(ctx, cells);
        return job.surface.calls;
    }
    // A chart of rows x cols cells of the current size, for short runs.
    void smallGrid(int rows, int cols) {
        s.chart.cells.allocate(rows, cols);
        const double side = cellSideTwips(5, s.chart.settings.viewScale);
        layoutCells(s.chart.cells, rows, cols, 720 * s.chart.settings.viewScale,
                    1420 * s.chart.settings.viewScale, side, side, s.chart.settings.viewScale, false);
    }
};

std::vector<DrawCall> ofKind(const std::vector<DrawCall>& calls, Op op, int32_t color) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
        if (c.op == op && c.color == color)
            out.push_back(c);
    return out;
}

void expectRect(const DrawCall& c, double l, double t, double r, double b) {
    EXPECT_EQ(c.a, l);
    EXPECT_EQ(c.b, t);
    EXPECT_EQ(c.c, r);
    EXPECT_EQ(c.d, b);
}

TEST(PrintChartCells, ColouredAndWhiteCellsStandInsideTheirGridLines) {
    PrintFixture f;
    f.smallGrid(1, 2);
    f.paint(1, 1, "255");      // cell 720..1008 x 1420..1708
    f.paint(1, 2, "16777215"); // cell 1008..1296
    struct Case {
        double ox, oy;
        PixelRect red, black, white;
    } cases[] = {
        // 1420 / 2.4 = 591.67: its fraction rounds the edge up one more.
        {0, 0, {305, 598, 415, 708}, {422, 594, 538, 710}, {438, 609, 522, 694}},
        // 100 device units of unprintable border each way (240 twips).
        {240, 240, {205, 498, 315, 608}, {322, 494, 438, 610}, {338, 509, 422, 594}},
    };
    for (const Case& c : cases) {
        const auto calls = f.printChart(c.ox, c.oy);
        const auto red = ofKind(calls, Op::Fill, 255);
        const auto black = ofKind(calls, Op::Fill, 0);
        const auto white = ofKind(calls, Op::Fill, 16777215);
        ASSERT_EQ(red.size(), 1u);
        expectRect(red[0], c.red.left, c.red.top, c.red.right, c.red.bottom);
        // The white cell: a thin black border, then white 5 pixels further in
        // (402.5 rounds to the even 402, 317.5 to 318).
        ASSERT_GE(black.size(), 1u);
        expectRect(black[0], c.black.left, c.black.top, c.black.right, c.black.bottom);
        ASSERT_GE(white.size(), 2u) << "the legend box and the white cell";
        const auto cell = std::find_if(white.begin(), white.end(), [&](const DrawCall& w) {
            return w.a == c.white.left && w.b == c.white.top;
        });
        ASSERT_NE(cell, white.end()) << c.ox;
        expectRect(*cell, c.white.left, c.white.top, c.white.right, c.white.bottom);
    }
}

TEST(PrintChartCells, AWhiteCellStaysMostlyWhiteOnTheDensestGrid) {
    // 15 squares per inch: 96-twip cells, 40 printer pixels. A border of fixed
    // width would leave a black square with a white dot.
    PrintFixture f;
    const double side = cellSideTwips(15, 1);
    f.s.chart.cells.allocate(1, 1);
    layoutCells(f.s.chart.cells, 1, 1, 720, 1420, side, side, 1, false);
    f.paint(1, 1, "16777215");
    const auto calls = f.printChart();
    const double cellLeft = 720 / 2.4, cellRight = (720 + side) / 2.4;
    const auto white = ofKind(calls, Op::Fill, 16777215);
    const auto cell = std::find_if(white.begin(), white.end(),
                                   [&](const DrawCall& w) { return w.a > cellLeft && w.c < cellRight + 1; });
    ASSERT_NE(cell, white.end());
    EXPECT_GE(cell->c - cell->a, 2 * (cellRight - cellLeft) / 3 - 1);
    EXPECT_GE(cell->d - cell->b, 2 * (cellRight - cellLeft) / 3 - 1);
    ASSERT_FALSE(ofKind(calls, Op::Fill, 0).empty()) << "still outlined in black";
}

TEST(PrintChartCells, SymbolsUseTheirGlyphRectangleAndAPaperPen) {
    PrintFixture f;
    f.smallGrid(1, 2);
    f.paint(1, 1, "", "dash");
    f.paint(1, 2, "0", "cable2leftleft_cell2");
    const auto calls = f.printChart();
    // Glyph rectangle 732..996 x 1432..1696: 5 printer pixels in. A black
    // cell gets white ink; the pen is 0.015 inch = 9 pixels.
    const auto dash = ofKind(calls, Op::Line, 0);
    const auto it = std::find_if(dash.begin(), dash.end(), [](const DrawCall& c) { return c.n == 9; });
    ASSERT_NE(it, dash.end());
    EXPECT_DOUBLE_EQ(it->a, 732 + 0.2 * 264);
    EXPECT_DOUBLE_EQ(it->c, 996 - 0.2 * 264);
    EXPECT_DOUBLE_EQ(it->b, 1432 + 132);
    // The cable part runs across the full cell width, so neighbours join.
    const auto cable = ofKind(calls, Op::Line, 16777215);
    ASSERT_FALSE(cable.empty());
    EXPECT_EQ(cable[0].n, 9);
    EXPECT_EQ(std::min(cable[0].a, cable[0].c), 1008);
    EXPECT_EQ(std::max(cable[0].a, cable[0].c), 1296);
    // The text colour is back to black after every cell.
    EXPECT_EQ(f.job.surface.textColor(), 0);
}

TEST(PrintChartGrid, LinesOnTheCellEdgesAndEvenNumbersForSmallCells) {
    PrintFixture f;
    f.smallGrid(3, 4);
    f.app.sheets().activeSheet()->legend.visible = false;
    auto lines = ofKind(f.printChart(240, 0), Op::Line, 0);
    // 5 vertical and 4 horizontal one-pixel lines, shifted by the offset.
    std::vector<DrawCall> grid;
    for (const DrawCall& c : lines)
        if (c.n == 1 && (c.a == c.c || c.b == c.d) && c.b >= 1420 && c.d <= 1420 + 3 * 288)
            grid.push_back(c);
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_EQ(grid[0].a, 720 - 240);
    EXPECT_EQ(grid[4].a, 720 + 4 * 288 - 240);
    EXPECT_EQ(grid[5].b, 1420);
    EXPECT_EQ(grid[8].b, 1420 + 3 * 288);

    auto numbers = [&](int squaresIndex) {
        f.s.chart.settings.squaresIndex = squaresIndex;
        std::vector<std::string> out;
        for (const DrawCall& c : f.printChart())
            if (c.op == Op::Text && c.c == 6)
                out.push_back(c.text);
        return out;
    };
    // Rows count from the bottom, columns from the right, with a sign blank.
    EXPECT_EQ(numbers(2), (std::vector<std::string>{" 3", " 2", " 1", " 4", " 3", " 2", " 1"}));
    EXPECT_EQ(numbers(5), (std::vector<std::string>{" 2", " 4", " 2"}));

    f.s.chart.settings.gridShown = false;
    const auto hidden = f.printChart();
    EXPECT_TRUE(std::none_of(hidden.begin(), hidden.end(),
                             [](const DrawCall& c) { return c.op == Op::Text && c.c == 6; }));
}

TEST(PrintChartGrid, RowNumbersStandRightOfTheGridLikeOnTheSheet) {
    PrintFixture f;
    f.smallGrid(12, 4);
    const auto calls = f.printChart();
    // W: "12" in the sheet's 6-point number font, 144 twips; tw(n) on paper likewise.
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [](const DrawCall& c) { return c.op == Op::Text && c.text == " 12"; });
    ASSERT_NE(it, calls.end());
    const double gridRight = 720 + 4 * 288;
    EXPECT_DOUBLE_EQ(it->a, gridRight + 144 + 20 - 144);
    EXPECT_DOUBLE_EQ(it->b, 1420 + 144 - 6 * 24 / 2.0);
    // Column 1 carries 4, centred under its cell, 10 twips below the grid.
    const auto col = std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) {
        return c.op == Op::Text && c.text == " 4" && c.b == 1420 + 12 * 288 + 10;
    });
    ASSERT_NE(col, calls.end());
    EXPECT_DOUBLE_EQ(col->a, 720 + 144 - 36);
}

TEST(PrintChartLines, AsWideOnPaperAsOnScreen) {
    PrintFixture f;
    f.smallGrid(3, 4);
    f.s.chart.lines.assign(1, ChartLine{});
    f.s.chart.lines.push_back({1, 1, 1, 3, 4, 3, 2, 255}); // 2 screen pixels, red
    const auto red = ofKind(f.printChart(240, 240), Op::Line, 255);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].n, 12); // 2 x 15 / 2.4 = 12.5, and halves go to the even number
    EXPECT_EQ(red[0].a, 720 - 240);
    EXPECT_EQ(red[0].d, 1420 + 3 * 288 - 240);
}

// ---- The Print dialog ----

TEST(PrintDialogRun, StatusMessagesInOrderWithEveryCell) {
    PrintFixture f;
    f.smallGrid(3, 40);
    PrintDialog d = f.dialog();
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.lblPrinter, "Fake Printer");
    EXPECT_EQ(d.txtStatus, "waiting...");
    d.chkPrintLegend = true;
    ASSERT_TRUE(d.cmdOK());

    std::vector<std::string> cells;
    std::vector<std::string> others;
    for (const std::string& m : f.messages)
        (m.rfind("Cell: ", 0) == 0 ? cells : others).push_back(m);
    EXPECT_EQ(others, (std::vector<std::string>{
                          "Set copies = 1", "Regenerating Grid.", "Regeneration Compltete.",
                          "Preparing to Print Chart.", "Sending Header data.", "Sending Grid Cell data.",
                          "Sending Gridline data.", "Sending Line data.", "Sending Legend data.",
                          "Sending Note Data.", "Printing Chart Sheet", "Sending Header data.",
                          "Sending Legend data.", "Legend Sheet Complete", "EndDoc"}));
    ASSERT_EQ(cells.size(), 120u);
    // Cell 2 of row 3 of a 40-column grid is number 82.
    EXPECT_EQ(cells[81], "Cell: 82 out of 120");
    EXPECT_EQ(d.txtStatus, "EndDoc");
    // The legend sheet follows on a new page of the same job.
    EXPECT_EQ(f.job.steps, (std::vector<std::string>{"copies 1", "page", "newPage", "endDoc"}));
    EXPECT_FALSE(d.printCells.allocated()) << "released when the dialog unloads";
}

TEST(PrintDialogRun, WhichSheetsAreSent) {
    struct Case {
        bool chart, legend;
        std::vector<std::string> steps;
    } cases[] = {
        {true, false, {"copies 1", "page", "endDoc"}},
        // The legend alone: no blank first page.
        {false, true, {"copies 1", "page", "endDoc"}},
        // Neither: nothing printed, no document ended, the dialog still closes.
        {false, false, {"copies 1"}},
    };
    for (const Case& c : cases) {
        PrintFixture f;
        PrintDialog d = f.dialog();
        ASSERT_TRUE(d.load());
        d.chkGrid = c.chart;
        d.chkPrintLegend = c.legend;
        EXPECT_TRUE(d.cmdOK());
        EXPECT_EQ(f.job.steps, c.steps) << c.chart << c.legend;
        EXPECT_EQ(d.txtStatus, "EndDoc");
        const bool drew = !f.job.surface.calls.empty();
        EXPECT_EQ(drew, c.chart || c.legend);
    }
}

TEST(PrintDialogRun, CopiesMustBeAWholeNumberOfAtLeastOne) {
    EXPECT_TRUE(PrintDialog::acceptCopiesKey('7'));
    EXPECT_FALSE(PrintDialog::acceptCopiesKey('a'));
    EXPECT_FALSE(PrintDialog::acceptCopiesKey(8)) << "backspace is dropped too";
    const struct {
        const char* text;
        int copies;
    } cases[] = {{"007", 7}, {"1", 1}, {" 3 ", 3}, {"2.5", 2},        {"0", 0},
                 {"", 0},    {"x", 0}, {"-2", 0},  {"99999999999", 0}};
    for (const auto& c : cases) {
        PrintFixture f;
        PrintDialog d = f.dialog();
        ASSERT_TRUE(d.load());
        d.txtCopies = c.text;
        if (c.copies == 0)
            f.prompter.expectMessage("Invalid number of copies.", "Print error", MsgAnswer::Ok,
                                     MsgButtons::Ok, MsgIcon::Exclamation);
        EXPECT_EQ(d.cmdOK(), c.copies > 0) << c.text;
        if (c.copies > 0) {
            ASSERT_FALSE(f.job.steps.empty());
            EXPECT_EQ(f.job.steps[0], "copies " + std::to_string(c.copies));
            EXPECT_EQ(f.messages.front(), "Set copies = " + std::to_string(c.copies));
        } else {
            EXPECT_TRUE(f.job.steps.empty()) << c.text;
        }
    }
}

TEST(PrintDialogRun, MarginsOutsideThePrinterAskBeforePrinting) {
    PrintFixture f;
    f.printer.offsetX = f.printer.offsetY = 600; // an inch of unprintable border
    MarginCheck both;
    both.topBottomTooSmall = both.leftRightTooSmall = -1;
    const std::string text = marginErrorText(both);
    PrintDialog d = f.dialog();
    f.prompter.expectMessage(text, "Margin Error", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    ASSERT_TRUE(d.load());
    f.prompter.expectMessage(text + "\r\n\r\nDo you wish to continue?", "Margin Error", MsgAnswer::No,
                             MsgButtons::YesNo);
    EXPECT_FALSE(d.cmdOK());
    EXPECT_TRUE(f.job.steps.empty());
    f.prompter.expectMessage(text + "\r\n\r\nDo you wish to continue?", "Margin Error", MsgAnswer::Yes,
                             MsgButtons::YesNo);
    EXPECT_TRUE(d.cmdOK());
    // Offsets of 600 device units are 1440 twips.
    EXPECT_EQ(d.printOffsetX, 1440);
    EXPECT_EQ(d.printOffsetY, 1440);
    EXPECT_EQ(f.job.steps.back(), "endDoc");
}

TEST(PrintDialogRun, APrinterThatCannotBeSetUpClosesTheDialog) {
    PrintFixture f;
    f.printer.present = false;
    PrintDialog d = f.dialog();
    f.prompter.expectMessage("Process Error:\n482   Printer error\n\nThis Error might occur if a Default "
                             "Printer driver does not exist for your computer.",
                             "frmPrint [Form_Load]", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    EXPECT_FALSE(d.load());
}

TEST(PrintDialogRun, APdfFilePrinterAsksWhereToWrite) {
    PrintFixture f;
    f.job.toFile = true;
    PrintDialog d = f.dialog();
    ASSERT_TRUE(d.load());
    f.prompter.expectSaveFile("");
    EXPECT_FALSE(d.cmdOK()) << "cancelled: the dialog stays open";
    EXPECT_TRUE(f.job.steps.empty());
    const std::string target = f.path("chart.pdf");
    f.prompter.expectSaveFile(target);
    EXPECT_TRUE(d.cmdOK());
    ASSERT_EQ(f.prompter.fileRequests().size(), 2u);
    EXPECT_EQ(f.prompter.fileRequests()[0].initialName, "Project1.pdf");
    EXPECT_EQ(f.prompter.fileRequests()[0].initialFolder, f.s.documentsFolder);
    EXPECT_EQ(f.job.steps, (std::vector<std::string>{"file " + target, "copies 1", "page", "endDoc"}));
}

// The PDF stand-in adds ".pdf" to a bare name and asks before it replaces a
// file, as the exports do; No keeps the file and the dialog open.
TEST(PrintDialogRun, APdfFileGetsItsExtensionAndReplacingAsks) {
    const struct {
        const char* typed;
        const char* written;
        bool exists;
        MsgAnswer answer; // to the replace question, when asked
    } cases[] = {
        {"chart", "chart.pdf", false, MsgAnswer::Yes},     {"chart", "chart.pdf", true, MsgAnswer::No},
        {"chart", "chart.pdf", true, MsgAnswer::Yes},      {"chart.pdf", "chart.pdf", true, MsgAnswer::No},
        {"chart.PDF", "chart.PDF", false, MsgAnswer::Yes}, {"v1.2", "v1.2", false, MsgAnswer::Yes},
        {".hidden", ".hidden.pdf", false, MsgAnswer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.exists ? ", file there" : ""));
        PrintFixture f;
        f.job.toFile = true;
        const std::string target = f.path(c.written);
        if (c.exists)
            std::ofstream(target) << "keep";
        PrintDialog d = f.dialog();
        ASSERT_TRUE(d.load());
        f.prompter.expectSaveFile(f.path(c.typed));
        if (c.exists)
            f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + target + "]",
                                     "Print", c.answer, MsgButtons::YesNo);
        const bool closed = d.cmdOK();
        EXPECT_TRUE(f.prompter.done());
        if (c.answer == MsgAnswer::No) {
            EXPECT_FALSE(closed) << "the dialog stays open";
            EXPECT_TRUE(f.job.steps.empty());
        } else {
            EXPECT_TRUE(closed);
            EXPECT_EQ(f.job.steps,
                      (std::vector<std::string>{"file " + target, "copies 1", "page", "endDoc"}));
        }
    }
}

TEST(PrintDialogRun, AFailedChartPageStillEndsTheJobWithTheLegendSheet) {
    PrintFixture f;
    f.job.failPages = 1;
    PrintDialog d = f.dialog();
    ASSERT_TRUE(d.load());
    d.chkPrintLegend = true;
    f.prompter.expectMessage("Process Error:\n482   Printer error", "frmPrint [printgrid]", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Critical);
    EXPECT_TRUE(d.cmdOK());
    EXPECT_EQ(f.job.steps, (std::vector<std::string>{"copies 1", "newPage", "page", "endDoc"}));
    EXPECT_EQ(d.txtStatus, "EndDoc");
}

// ---- Scale, legend and notes ----

TEST(PrintAtThreeQuarters, ThePageIsTheSameAsAtFullScale) {
    PrintFixture f;
    f.s.chart.paletteColors[1].inLegend = -1;
    f.s.chart.paletteSymbols[12].inLegend = -1; // a three-cell cable
    f.app.sheets().activeSheet()->configLegend(false);
    f.app.sheets().activeSheet()->addNoteLabel(1, "a note", 1000, 2500);
    f.paint(2, 3, "255", "circle");
    f.paint(4, 4, "16777215");
    const auto full = f.printChart();

    f.s.main.comboScale.index = 1;
    f.app.lists().comboScale_Click();
    ASSERT_EQ(f.s.chart.settings.viewScale, 0.75);
    SheetWindow& sheet = *f.app.sheets().activeSheet();
    // The sheet shows the note at 75 %; paper puts it back at 100 %.
    ASSERT_DOUBLE_EQ(sheet.notes.labels.at(1).top, 2500 * 0.75);
    const TwipRect legendBefore = sheet.legend.rect;
    const size_t entriesBefore = sheet.legend.lblText.size();
    const auto scaled = f.printChart();

    ASSERT_EQ(scaled.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        const DrawCall &a = full[i], &b = scaled[i];
        ASSERT_EQ(a.op, b.op) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.color, b.color) << i;
        EXPECT_EQ(a.n, b.n) << i;
        if (a.op == Op::Text && a.c == 6) {
            // Row numbers align on the sheet's own measure of the widest,
            // which the sheet takes in its scaled number font.
            EXPECT_NEAR(a.a, b.a, 40) << i;
            EXPECT_NEAR(a.b, b.b, 1e-3) << i;
            continue;
        }
        EXPECT_NEAR(a.a, b.a, 1e-3) << i << " " << a;
        EXPECT_NEAR(a.b, b.b, 1e-3) << i << " " << a;
        EXPECT_NEAR(a.c, b.c, 1e-3) << i << " " << a;
        EXPECT_NEAR(a.d, b.d, 1e-3) << i << " " << a;
    }
    // The sheet's legend box is at 75 % again, as visible as before.
    EXPECT_EQ(f.s.chart.settings.viewScale, 0.75);
    EXPECT_NEAR(sheet.legend.rect.left, legendBefore.left, 1e-6);
    EXPECT_NEAR(sheet.legend.rect.top, legendBefore.top, 1e-6);
    EXPECT_NEAR(sheet.legend.rect.width, legendBefore.width, 1e-6);
    EXPECT_NEAR(sheet.legend.rect.height, legendBefore.height, 1e-6);
    EXPECT_EQ(sheet.legend.lblText.size(), entriesBefore);
    EXPECT_TRUE(sheet.legend.visible);
    EXPECT_DOUBLE_EQ(sheet.legend.lblText[0].fontSize, 6);
}

TEST(PrintLegendSheet, TheBoxWithItsEntriesAlsoWhenHidden) {
    PrintFixture f;
    f.s.chart.paletteColors[1].inLegend = -1;
    f.s.chart.paletteColors[1].description = "Red\r\nwool";
    f.s.chart.paletteSymbols[18].inLegend = -1; // lblsymb3
    f.s.chart.projectInfo.description = "two\r\nlines";
    SheetWindow& sheet = *f.app.sheets().activeSheet();
    sheet.configLegend(false);
    sheet.legend.visible = false;
    PageContext ctx{sheet, f.job.surface, 240, 240, 15, {}};
    printLegend(ctx);
    const auto& calls = f.job.surface.calls;
    auto text = [&](const std::string& t) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const DrawCall& c) { return c.op == Op::Text && c.text == t; });
    };
    const TwipRect box = sheet.legend.rect;
    const double lx = box.left - 240, ly = box.top - 240;
    ASSERT_NE(text("LEGEND"), calls.end());
    EXPECT_EQ(text("LEGEND")->a, lx + 100);
    // Whitened first, then the swatch in its colour, in printer pixels.
    const auto white = ofKind(calls, Op::Fill, 16777215);
    ASSERT_FALSE(white.empty());
    expectRect(white[0], std::nearbyint(lx / kTpp), std::nearbyint(ly / kTpp),
               std::nearbyint((lx + box.width) / kTpp), std::nearbyint((ly + box.height) / kTpp));
    const LegendSwatch& sw = sheet.legend.lblColor[0];
    const auto swatch = ofKind(calls, Op::Fill, sw.background);
    ASSERT_EQ(swatch.size(), 1u);
    EXPECT_EQ(swatch[0].a, std::nearbyint((lx + sw.rect.left) / kTpp));
    ASSERT_NE(text("3"), calls.end()) << "the text symbol's digit";
    ASSERT_NE(text("Red\r\nwool"), calls.end());
    EXPECT_NE(text("two lines"), calls.end()) << "line breaks become blanks";
    EXPECT_NE(text("Project1"), calls.end());
    // No grid on the legend sheet.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const DrawCall& c) { return c.op == Op::Text && c.c == 6; }));
}

TEST(PrintBrickChart, RoundedBeadsOutlinesAndNoNumbers) {
    PrintFixture f;
    f.app.menus().mnuGridBrick_Click();
    ASSERT_TRUE(f.app.sheets().frmGridBrick());
    int r = 1, c = 1;
    while (f.s.chart.cells(r, c).color == "skip")
        ++c;
    f.paint(r, c, "255");
    f.paint(r, c + 2, "16777215");
    const auto calls = f.printChart();
    const auto beads = f.job.surface.only({Op::RoundRect});
    ASSERT_GE(beads.size(), 2u);
    EXPECT_EQ(beads[0].color, 255);
    EXPECT_EQ(beads[0].n, 27); // 65 twips
    EXPECT_EQ(beads[1].color, 16777215) << "white on white, no black border";
    EXPECT_TRUE(ofKind(calls, Op::Fill, 0).empty());
    EXPECT_FALSE(ofKind(calls, Op::Outline, f.s.chart.settings.gridColor).empty());
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const DrawCall& d) { return d.op == Op::Text && d.c == 6; }));
}

TEST(PrintNotes, WhiteUnderTheTextAtFullScale) {
    PrintFixture f;
    f.app.sheets().activeSheet()->addNoteLabel(1, "knit", 1000, 2500);
    const auto calls = f.printChart(240, 240);
    const auto note = std::find_if(calls.begin(), calls.end(),
                                   [](const DrawCall& c) { return c.op == Op::Text && c.text == "knit"; });
    ASSERT_NE(note, calls.end());
    const double nh = f.app.sheets().activeSheet()->notes.labels[1].height;
    EXPECT_DOUBLE_EQ(note->a, 1000 - 240 + 10);
    EXPECT_DOUBLE_EQ(note->b, 2500 - 240 + (nh - 8 * 24) / 2);
    const auto white = ofKind(calls, Op::Fill, 16777215);
    ASSERT_FALSE(white.empty());
    expectRect(white.back(), std::nearbyint(760 / kTpp), std::nearbyint(2260 / kTpp),
               std::nearbyint((760 + 4 * 96 + 60) / kTpp), std::nearbyint((2260 + nh) / kTpp));
}

} // namespace
} // namespace tess::test
