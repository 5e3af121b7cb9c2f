// SPDX-License-Identifier: GPL-3.0-or-later
// Project > Counts and Project > Written Instructions, reached through the menus.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTextBlock>

#include "RecordingSurface.h"
#include "UiFixture.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/WrittenInstructions.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "sheet/SheetWindow.h"
#include "ui/app/ChartReports.h"
#include "ui/app/ToolPanel.h"

namespace tess::test {
namespace {

// The rows of the counts table as "item|description|count".
std::vector<std::string> tableRows(ui::CountsWindow& w) {
    std::vector<std::string> rows;
    for (int r = 0; r < w.tblCounts->rowCount(); ++r)
        rows.push_back((w.tblCounts->item(r, 0)->text() + "|" + w.tblCounts->item(r, 1)->text() + "|" +
                        w.tblCounts->item(r, 2)->text())
                           .toStdString());
    return rows;
}

TEST(ChartReports, CountsFollowThePenAndCopyTheTable) {
    UiFixture f;
    f.newProject();
    f.window.action("mnuProjectCounts")->trigger();
    auto* counts = f.window.findChild<ui::CountsWindow*>("frmCounts");
    ASSERT_NE(counts, nullptr);
    EXPECT_TRUE(counts->isVisible());
    EXPECT_EQ(counts->windowTitle(), "Counts");
    EXPECT_EQ(tableRows(*counts), (std::vector<std::string>{"Color total||0", "Symbol total||0"}));

    // Two red cells painted with the pen show up as soon as the button is released.
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    for (int col : {1, 3}) {
        QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(1, col));
        QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(1, col));
    }
    EXPECT_EQ(tableRows(*counts),
              (std::vector<std::string>{"#FF0000|Red|2", "Color total||2", "Symbol total||0"}));
    EXPECT_FALSE(counts->tblCounts->item(0, 0)->data(Qt::DecorationRole).isNull()) << "the red swatch";

    // A symbol set by a command shows with its description after the command.
    f.state.chart.cells(2, 2).symbol = "dash";
    f.window.run([] {});
    EXPECT_EQ(tableRows(*counts), (std::vector<std::string>{"#FF0000|Red|2", "Color total||2",
                                                            "Purl (p)|Purl|1", "Symbol total||1"}));

    // The table with what to buy: skeins at the chart's fabric count and two strands.
    QTest::mouseClick(counts->cmdCopy, Qt::LeftButton);
    const ChartCounts now = countChart(f.state.chart);
    const std::string expected =
        countsText(now, materialsFor(f.state.chart, now, f.controller.libraries().catalogue()));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    EXPECT_EQ(counts->text(), expected);

    // Closing the project puts the window away.
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::No, MsgButtons::YesNoCancel);
    f.window.action("mnuFileClose")->trigger();
    ASSERT_FALSE(f.state.projectOpen());
    EXPECT_FALSE(counts->isVisible());
    EXPECT_TRUE(f.prompter.done());
}

TEST(ChartReports, TheSelectionIsHeadedWithTheNumbersTheSheetWrites) {
    UiFixture f;
    f.newProject();
    f.window.action("mnuGridknitting")->trigger();
    auto* sheet = dynamic_cast<GridSheet*>(f.controller.sheets().activeSheet());
    ASSERT_NE(sheet, nullptr);
    // What the sheet writes beside each row and below each column, as its painter writes it.
    RecordingSurface page;
    const CellGrid& cells = f.state.chart.cells;
    paintPage(PageSource{.state = f.state, .cells = cells, .numberStep = sheet->numberStep()}, page,
              PageOptions{.parts = page_part::Numbers});
    const int rows = cells.rows(), cols = cells.cols();
    std::map<int, std::string> rowNumber, colNumber;
    for (const DrawCall& t : page.only({Op::Text})) {
        const std::string n = t.text.substr(t.text.find_first_not_of(' '));
        if (t.a >= cells(1, cols).right)
            for (int r = 1; r <= rows; ++r)
                if (t.b >= cells(r, 1).top && t.b < cells(r, 1).bottom)
                    rowNumber[r] = n;
        if (t.b >= cells(rows, 1).bottom)
            for (int c = 1; c <= cols; ++c)
                if (t.a >= cells(1, c).left && t.a < cells(1, c).right)
                    colNumber[c] = n;
    }
    // The rows and columns of the report that found the fault, or the next ones numbered.
    const int top = rowNumber.lower_bound(7)->first, bottom = rowNumber.lower_bound(10)->first;
    const int left = colNumber.lower_bound(2)->first, right = colNumber.lower_bound(8)->first;
    ASSERT_NE(rowNumber[top], std::to_string(top)) << "the sheet counts from the bottom";

    QTest::mouseClick(f.window.toolPanel()->chkSelect, Qt::LeftButton);
    QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(top, left));
    QTest::mouseMove(f.sheetView(), f.cellCentre(bottom, right));
    QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(bottom, right));
    f.window.action("mnuProjectInstructions")->trigger();
    auto* w = f.window.findChild<ui::InstructionsWindow*>("frmInstructions");
    ASSERT_NE(w, nullptr);
    const std::string first = w->txtInstructions->toPlainText().split('\n').value(0).toStdString();
    EXPECT_EQ(first.substr(0, first.find(';')),
              "Written from the selection: sheet rows " + rowNumber[bottom] + "–" + rowNumber[top] +
                  " and columns " + colNumber[right] + "–" + colNumber[left]);
}

TEST(ChartReports, WrittenInstructionsOnKnittingChartsOnly) {
    UiFixture f;
    f.newProject();
    QAction* entry = f.window.action("mnuProjectInstructions");
    EXPECT_FALSE(entry->isEnabled()) << "a squares chart";
    f.window.action("mnuGridknitting")->trigger();
    ASSERT_EQ(f.state.chart.settings.gridKind, GridKind::Knitting);
    EXPECT_TRUE(entry->isEnabled());

    const int rows = f.state.chart.cells.rows(), cols = f.state.chart.cells.cols();
    f.state.chart.cells(rows, 1).symbol = "dash";
    f.state.chart.cells(rows, 3).symbol = "circle";
    f.state.chart.cells(rows - 1, 5).symbol = "forwardslash";
    entry->trigger();
    auto* w = f.window.findChild<ui::InstructionsWindow*>("frmInstructions");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Written Instructions");
    EXPECT_EQ(w->chkRound->text(), "Knitted in the round");
    EXPECT_EQ(w->chkFirstWs->text(), "Start on a wrong-side row");
    EXPECT_EQ(w->chkWhole->text(), "Whole sheet");
    // The text's lines, found by how they start.
    auto lines = [w] { return w->txtInstructions->toPlainText().split('\n'); };
    auto lineOf = [&](const char* start) {
        const QStringList all = lines();
        for (int k = 0; k < all.size(); ++k)
            if (all[k].startsWith(start))
                return k;
        return -1;
    };
    auto line = [&](const char* start) {
        const int k = lineOf(start);
        return k < 0 ? std::string("(no line ") + start + ")" : lines()[k].toStdString();
    };
    const std::string sheetCols = std::to_string(cols - 4) + "–" + std::to_string(cols);
    // The drawn area: two rows at the bottom left, nothing above them. The k2tog
    // takes one stitch more than the row below made: that row is marked.
    EXPECT_FALSE(w->lblArea->isVisibleTo(w)) << "the text says itself what it is written from";
    EXPECT_EQ(lines()[0].toStdString(),
              "Written from the drawn area: sheet rows 1–2 and columns " + sheetCols +
                  "; Row 1 is sheet row 1. Left out: " + std::to_string(rows - 2) + " blank rows above it, " +
                  std::to_string(cols - 5) + " blank columns on its right.");
    EXPECT_EQ(line("Cast on"), "Cast on 4 sts.");
    EXPECT_EQ(line("Row 1"), "Row 1 (RS): k2, yo, k1, p1 (1 st inc'd)");
    EXPECT_EQ(line("Row 2"), "Row 2 (WS): p4, p2tog [warning: takes 6 sts; the row below made 5]");
    EXPECT_EQ(w->markedLines(), std::vector<int>{lineOf("Row 2")});

    // Long lines wrap at the window's width, and a marked line stays marked
    // over every line it wraps to.
    EXPECT_EQ(w->txtInstructions->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ASSERT_EQ(w->txtInstructions->extraSelections().size(), 1);
    const QTextEdit::ExtraSelection mark = w->txtInstructions->extraSelections().front();
    const QTextBlock marked = w->txtInstructions->document()->findBlockByNumber(lineOf("Row 2"));
    EXPECT_EQ(mark.cursor.selectionStart(), marked.position());
    EXPECT_EQ(mark.cursor.selectionEnd(), marked.position() + marked.length() - 1);
    EXPECT_TRUE(mark.format.property(QTextFormat::FullWidthSelection).toBool());

    w->chkFirstWs->click(); // the boxes are wider than their captions, so a click on the middle misses
    EXPECT_EQ(line("Row 1"), "Row 1 (WS): k1, p1, yo, p2 (1 st inc'd)");
    EXPECT_EQ(line("Row 2"), "Row 2 (RS): k2tog, k4 [warning: takes 6 sts; the row below made 5]");
    w->chkFirstWs->click();

    // The whole sheet: every row and column.
    w->chkWhole->click();
    EXPECT_EQ(line("Row 1 "), "Row 1 (RS): k" + std::to_string(cols - 3) + ", yo, k1, p1 (1 st inc'd)");
    EXPECT_EQ(line("Row 2 "), "Row 2 (WS): p4, p2tog, p" + std::to_string(cols - 5) + " [warning: takes " +
                                  std::to_string(cols + 1) + " sts; the row below made " +
                                  std::to_string(cols) + "]");
    // The blank rows above read alike on each side and are written once.
    const int lastRs = rows % 2 ? rows : rows - 1, lastWs = rows % 2 ? rows - 1 : rows;
    EXPECT_EQ(line("Rows 3"), "Rows 3–" + std::to_string(lastRs) + " (RS): k" + std::to_string(cols) + " (" +
                                  std::to_string(cols) + " sts)");
    EXPECT_EQ(line("Rows 4"), "Rows 4–" + std::to_string(lastWs) + " (WS): p" + std::to_string(cols) + " (" +
                                  std::to_string(cols) + " sts)");
    EXPECT_EQ(w->markedLines(), std::vector<int>{lineOf("Row 2 ")});

    // A selection on the sheet is written alone, by the numbers the sheet shows.
    SheetWindow* sheet = f.controller.sheets().activeSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->shapeSelectVisible = true;
    sheet->selStartRow = rows - 1;
    sheet->selStartCol = 2;
    sheet->selEndRow = rows;
    sheet->selEndCol = 3;
    w->refresh();
    EXPECT_EQ(lines()[0].toStdString(), "Written from the selection: sheet rows 1–2 and columns " +
                                            std::to_string(cols - 2) + "–" + std::to_string(cols - 1) +
                                            "; Row 1 is sheet row 1.");
    EXPECT_EQ(line("Row 1"), "Row 1 (RS): yo, k1 (1 st inc'd)");
    EXPECT_EQ(line("Row 2"), "Row 2 (WS): p2 (2 sts)");
    sheet->shapeSelectVisible = false;
    w->chkWhole->click();

    w->chkRound->click();
    EXPECT_FALSE(w->chkFirstWs->isEnabled()) << "in the round every row is a right-side row";
    EXPECT_EQ(line("Rnd 1"), "Rnd 1: k2, yo, k1, p1 (1 st inc'd)");
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              writtenInstructions(f.state.chart, w->options()));

    // Save as Text writes what the window shows; an existing file is replaced only on Yes.
    const std::string path = (f.folder.path / "rows.txt").string();
    f.prompter.expectSaveFile(path);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_EQ(f.prompter.fileRequests().size(), 1u);
    EXPECT_EQ(f.prompter.fileRequests()[0].title, "Save as Text");
    EXPECT_EQ(f.prompter.fileRequests()[0].initialName, "Project1.txt");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), writtenInstructions(f.state.chart, w->options()));
    file.close();
    f.prompter.expectSaveFile(path);
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + path + "]",
                             "Save as Text", MsgAnswer::No, MsgButtons::YesNo);
    f.state.chart.cells(rows, 2).symbol = "dash";
    f.window.run([] {});
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll().toStdString(), writtenInstructions(f.state.chart, w->options()))
        << "kept the old rows";
    file.close();
    EXPECT_TRUE(f.prompter.done());

    // A name typed without its extension gets ".txt", and the replace question
    // is about that file.
    const std::string bare = (f.folder.path / "rows").string();
    f.prompter.expectSaveFile(bare);
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + path + "]",
                             "Save as Text", MsgAnswer::Yes, MsgButtons::YesNo);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(std::filesystem::exists(bare));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), writtenInstructions(f.state.chart, w->options()));
    file.close();

    // Back on squares the entry is disabled and the open window has no rows to give.
    f.window.action("mnuGridSquare")->trigger();
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(w->txtInstructions->toPlainText(), "");
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->lblArea->isVisibleTo(w));
    EXPECT_EQ(w->lblArea->text().toStdString(), "Written instructions are for knitting charts.");
}

// A document is written whole, in rounds when it is knitted in the round,
// until the user says otherwise.
TEST(ChartReports, WrittenInstructionsOfADocument) {
    UiFixture f;
    f.newProject();
    f.window.action("mnuGridknitting")->trigger();
    f.state.chart.format = ChartFormat::Document;
    f.state.chart.document.rows = f.state.chart.cells.rows();
    f.state.chart.document.cols = f.state.chart.cells.cols();
    f.state.chart.document.inTheRound = true;
    f.state.chart.cells(2, 2).symbol = "bobble";
    f.window.action("mnuProjectInstructions")->trigger();
    auto* w = f.window.findChild<ui::InstructionsWindow*>("frmInstructions");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chkRound->isChecked());
    EXPECT_FALSE(w->chkWhole->isEnabled()) << "a document is always written whole";
    const QString text = w->txtInstructions->toPlainText();
    EXPECT_TRUE(text.startsWith("Written from the whole chart: rows 1–")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("\nJoin to work in the round, being careful not to twist; pm for beg of rnd.\n"));
    EXPECT_TRUE(text.contains("\nMB: make bobble: "));
    w->chkRound->click();
    EXPECT_FALSE(w->chkRound->isChecked());
    f.window.run([] {});
    EXPECT_FALSE(w->chkRound->isChecked()) << "the user's choice stays";
    EXPECT_FALSE(w->txtInstructions->toPlainText().contains("Join to work in the round"));
    EXPECT_TRUE(w->txtInstructions->toPlainText().contains("WS: wrong side"));
}

} // namespace
} // namespace tess::test
