// Project > Counts and Project > Written Instructions, reached through the menus.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>

#include "UiFixture.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/WrittenInstructions.h"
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
    EXPECT_EQ(tableRows(*counts), (std::vector<std::string>{"Colour total||0", "Symbol total||0"}));

    // Two red cells painted with the pen show up as soon as the button is released.
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    for (int col : {1, 3}) {
        QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(1, col));
        QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(1, col));
    }
    EXPECT_EQ(tableRows(*counts),
              (std::vector<std::string>{"#FF0000|Red|2", "Colour total||2", "Symbol total||0"}));
    EXPECT_FALSE(counts->tblCounts->item(0, 0)->data(Qt::DecorationRole).isNull()) << "the red swatch";

    // A symbol set by a command shows with its description after the command.
    f.state.chart.cells(2, 2).symbol = "dash";
    f.window.run([] {});
    EXPECT_EQ(tableRows(*counts), (std::vector<std::string>{"#FF0000|Red|2", "Colour total||2", "Purl|Purl|1",
                                                            "Symbol total||1"}));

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

TEST(ChartReports, WrittenInstructionsOnKnittingChartsOnly) {
    UiFixture f;
    f.newProject();
    QAction* entry = f.window.action("mnuProjectInstructions");
    EXPECT_FALSE(entry->isEnabled()) << "a squares chart";
    f.window.action("mnuGridknitting")->trigger();
    ASSERT_EQ(f.state.chart.settings.gridKind, GridKind::Knitting);
    EXPECT_TRUE(entry->isEnabled());

    f.state.chart.cells(f.state.chart.cells.rows(), 1).symbol = "dash";
    entry->trigger();
    auto* w = f.window.findChild<ui::InstructionsWindow*>("frmInstructions");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Written Instructions");
    EXPECT_EQ(w->chkRound->text(), "Knitted in the round");
    const int cols = f.state.chart.cells.cols();
    const QString row1 = w->txtInstructions->toPlainText().section('\n', 0, 0);
    EXPECT_EQ(row1.toStdString(), "Row 1 (RS): Knit " + std::to_string(cols - 1) + ", Purl 1. (" +
                                      std::to_string(cols) + " stitches)");

    w->chkRound->click(); // the box is wider than its caption, so a click on its middle misses
    EXPECT_TRUE(w->txtInstructions->toPlainText().startsWith("Round 1: Knit "));
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), writtenInstructions(f.state.chart, true));

    // Save as Text writes what the window shows; an existing file is replaced only on Yes.
    const std::string path = (f.folder.path / "rows.txt").string();
    f.prompter.expectSaveFile(path);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_EQ(f.prompter.fileRequests().size(), 1u);
    EXPECT_EQ(f.prompter.fileRequests()[0].title, "Save as Text");
    EXPECT_EQ(f.prompter.fileRequests()[0].initialName, "Project1.txt");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), writtenInstructions(f.state.chart, true));
    file.close();
    f.prompter.expectSaveFile(path);
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + path + "]",
                             "Save as Text", MsgAnswer::No, MsgButtons::YesNo);
    f.state.chart.cells(f.state.chart.cells.rows(), 2).symbol = "dash";
    f.window.run([] {});
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll().toStdString(), writtenInstructions(f.state.chart, true)) << "kept the old rows";
    EXPECT_TRUE(f.prompter.done());

    // Back on squares the entry is disabled and the open window has no rows to give.
    f.window.action("mnuGridSquare")->trigger();
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(w->txtInstructions->toPlainText(), "");
    EXPECT_FALSE(w->cmdSave->isEnabled());
}

} // namespace
} // namespace tess::test
