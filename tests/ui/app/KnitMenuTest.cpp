// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Add Repeat Box... and Remove Repeat Box, Project > Stitches... and
// Customize's tips, through the real menus and dialogs.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <deque>
#include <functional>

#include "UiFixture.h"
#include "sheet/SheetWindow.h"
#include "ui/app/KnitMenu.h"
#include "ui/legend/CustomizeDialog.h"
#include "ui/legend/LegendWidgets.h"
#include "ui/legend/StitchesDialog.h"

namespace tess::test {
namespace {

// Each modal run takes the next scripted step.
struct ModalScript {
    // Saves the runner in place and installs one that takes the front step, runs it on the dialog
    // and returns the dialog's result. A dialog that arrives with no step left is reported as a
    // failure and gets result 0.
    ModalScript() {
        saved = ui::modalRunner();
        ui::modalRunner() = [this](QDialog& d) {
            if (steps.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
                return 0;
            }
            // The step is moved out and popped before it runs. A step can then push_front a step
            // for a dialog it opens itself, and that nested dialog gets the new step and not the
            // one already running.
            auto step = std::move(steps.front());
            steps.pop_front();
            step(d);
            return d.result();
        };
    }
    // Puts the saved runner back before the check, so later code gets the usual dialogs. Any step
    // still queued here belongs to a dialog that never opened.
    ~ModalScript() {
        ui::modalRunner() = saved;
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialog(s) never shown";
    }
    // The front entry belongs to the next dialog that runs modally.
    std::deque<std::function<void(QDialog&)>> steps;
    std::function<int(QDialog&)> saved;
};

// A new knitting chart made a document of the sheet's size.
void newDocument(UiFixture& f) {
    // Switches the grid to knitting, then makes the chart a document exactly as large as its
    // cells. The state is edited directly, so an empty command runs through the window afterwards,
    // before any test reads the menus.
    f.newProject();
    f.window.action("mnuGridknitting")->trigger();
    f.state.chart.format = ChartFormat::Document;
    f.state.chart.document.rows = f.state.chart.cells.rows();
    f.state.chart.document.cols = f.state.chart.cells.cols();
    f.window.run([] {});
}

// Sets the active sheet's selection corners directly, inclusive on both ends. For example, (2, 3,
// 4, 6) covers rows 2 to 4 and columns 3 to 6.
void selectCells(UiFixture& f, int top, int left, int bottom, int right) {
    SheetWindow* sheet = f.controller.sheets().activeSheet();
    sheet->shapeSelectVisible = true;
    sheet->selStartRow = top;
    sheet->selStartCol = left;
    sheet->selEndRow = bottom;
    sheet->selEndCol = right;
    f.window.run([] {});
}

TEST(KnitMenu, RepeatBoxesFromTheSelectionDrawnAndUndone) {
    UiFixture f;
    f.newProject();
    QAction* add = f.window.action("mnuEditAddRepeat");
    QAction* remove = f.window.action("mnuEditRemoveRepeat");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    selectCells(f, 2, 3, 4, 6);
    // The chart is still a plain sheet here, so a selection alone does not enable Add.
    EXPECT_FALSE(add->isEnabled()) << "a sheet holds no repeat boxes";

    newDocument(f);
    // newDocument leaves no selection, so the command stays greyed until cells are picked.
    EXPECT_FALSE(add->isEnabled()) << "nothing selected";
    selectCells(f, 2, 3, 4, 6);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled()) << "no box there yet";

    ModalScript script;
    // The dialog opens on Columns with the times box disabled. Choosing Both enables the box,
    // which is then set to 3.
    script.steps.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<ui::RepeatBoxDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Add Repeat Box");
        EXPECT_TRUE(dialog.optColumns->isChecked());
        EXPECT_FALSE(dialog.spnTimes->isEnabled()) << "columns are worked across the row";
        EXPECT_EQ(dialog.spnTimes->text(), "for the whole pattern");
        dialog.optBoth->click();
        EXPECT_TRUE(dialog.spnTimes->isEnabled());
        dialog.spnTimes->setValue(3);
        dialog.accept();
    });
    add->trigger();
    // The box is the selection, rows 2 to 4 and columns 3 to 6, with the count of 3 taken from the
    // dialog.
    ASSERT_EQ(f.state.chart.document.repeats, (std::vector<RepeatBox>{RepeatBox{2, 4, 3, 6, 3}}));
    EXPECT_TRUE(remove->isEnabled());
    // The frame shows on the sheet: red along the box's left edge.
    const GridCell& corner = f.state.chart.cells(3, 3);
    // Half a cell's width, in twips, is changed to pixels and taken off the centre of (3, 3),
    // which lands on the box's left edge. A cell 300 twips wide at 15 twips per pixel gives a
    // point 10 pixels left of centre.
    const QPoint edge =
        f.cellCentre(3, 3) -
        QPoint(static_cast<int>((corner.right - corner.left) / 2 / ui::screenTwipsPerPixel()), 0);
    const QColor shown = f.sheetImage().pixelColor(edge);
    // The test checks ranges of red and green rather than one exact colour.
    EXPECT_GT(shown.red(), 200);
    EXPECT_LT(shown.green(), 60);

    // A box over the same columns of the same rows is refused in words.
    f.prompter.expectMessage(
        "The repeat box shares columns with another box on the same rows; remove that one "
        "first.",
        "Repeat Box", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    // The same selection, accepted again unchanged, overlaps the first box. The expected message
    // is shown and the list keeps one entry.
    script.steps.push_back([](QDialog& d) { d.accept(); });
    add->trigger();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.state.chart.document.repeats.size(), 1u);

    // The box and its frame leave with Undo and come back with Redo.
    f.window.action("mnuEditUndo")->trigger();
    EXPECT_TRUE(f.state.chart.document.repeats.empty());
    EXPECT_NE(f.sheetImage().pixelColor(edge), shown) << "the frame goes with the undo";
    f.window.action("mnuEditRedo")->trigger();
    EXPECT_EQ(f.state.chart.document.repeats.size(), 1u);

    // One cell inside the box, its bottom-right corner, is enough to enable Remove.
    selectCells(f, 4, 6, 4, 6);
    remove->trigger();
    EXPECT_TRUE(f.state.chart.document.repeats.empty());
    EXPECT_FALSE(remove->isEnabled());
}

TEST(KnitMenu, StitchesOfTheLibraryAndTheUsersOwn) {
    UiFixture f;
    f.newProject();
    QAction* entry = f.window.action("mnuProjectStitches");
    ASSERT_NE(entry, nullptr);
    // On a plain sheet the Stitches entry is greyed.
    EXPECT_FALSE(entry->isEnabled()) << "a sheet keeps its own 25 symbols";
    newDocument(f);
    EXPECT_TRUE(entry->isEnabled());

    ModalScript script;
    // The library: a six-cell cable goes on the pen.
    script.steps.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<ui::StitchesDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Stitches");
        EXPECT_FALSE(dialog.cmdPen->isEnabled());
        dialog.select("cross3over3left");
        EXPECT_EQ(dialog.selectedKey(), "cross3over3left");
        EXPECT_EQ(dialog.tblStitches->item(dialog.tblStitches->currentRow(), 0)->text(),
                  "3/3 left cross (3/3 LC)");
        EXPECT_FALSE(dialog.cmdEdit->isEnabled()) << "the library's stitches are not the user's to change";
        // The pen button closes the dialog as accepted and puts the selected stitch on the pen.
        QTest::mouseClick(dialog.cmdPen, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    entry->trigger();
    EXPECT_EQ(f.state.penSymbol, "cross3over3left");
    // 1800 is six cells at the 300 a one-cell picture measures.
    EXPECT_EQ(f.state.main.pen.imageWidth, 1800);

    // A stitch of the user's own: refused while unsound, then kept and used.
    script.steps.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<ui::StitchesDialog&>(d);
        // The outer step is already off the queue, so push_front makes this the step for the New
        // Stitch dialog that cmdNew opens.
        script.steps.push_front([&](QDialog& e) {
            auto& edit = dynamic_cast<ui::StitchEditDialog&>(e);
            EXPECT_EQ(edit.windowTitle(), "New Stitch");
            edit.txtGlyph->setText("Nupp");
            edit.txtName->setText("Nupp");
            edit.txtRs->setText("nupp");
            // A four-character glyph is refused with the message expected below, and the dialog
            // stays open. The second try, with "N" and a count of 1, is accepted.
            edit.tryAccept();
            EXPECT_NE(edit.result(), QDialog::Accepted);
            edit.txtGlyph->setText("N");
            edit.spnMakes->setValue(1);
            edit.tryAccept();
        });
        f.prompter.expectMessage("The symbol \"Nupp\" is too long: a cell shows at most 3 characters.",
                                 "Stitch", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
        QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
        // The new stitch gets the key user1 and, unlike a library stitch, can be edited.
        EXPECT_EQ(dialog.selectedKey(), "user1");
        EXPECT_TRUE(dialog.cmdEdit->isEnabled());
        QTest::mouseClick(dialog.cmdPen, Qt::LeftButton);
    });
    entry->trigger();
    EXPECT_TRUE(f.prompter.done());
    // The user's stitch is stored in the document, keyed user1, with the glyph, name and RS text
    // typed in and the count of 1.
    ASSERT_EQ(f.state.chart.document.stitches,
              (std::vector<UserStitch>{{"user1", "N", "Nupp", "nupp", "", 1, 1}}));
    EXPECT_EQ(f.state.penSymbol, "user1");

    // Painted, then removed with the cells that hold it, after asking.
    f.state.chart.cells(2, 2).symbol = "user1";
    script.steps.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<ui::StitchesDialog&>(d);
        dialog.select("user1");
        f.prompter.expectMessage("1 cell holds the stitch \"Nupp\". Remove the stitch and empty it?",
                                 "Remove Stitch", MsgAnswer::Ok, MsgButtons::OkCancel, MsgIcon::Question);
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        // Removing the stitch also clears the dialog's selection.
        EXPECT_EQ(dialog.selectedKey(), "");
        dialog.accept();
    });
    entry->trigger();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(f.state.chart.document.stitches.empty());
    EXPECT_EQ(f.state.chart.cells(2, 2).symbol, "");
    EXPECT_EQ(f.state.penSymbol, "") << "the pen lets go of a stitch that is gone";
}

// Customize's tips give each symbol the stitch table's one name.
TEST(KnitMenu, CustomizeTipsNameEachStitchOnce) {
    UiFixture f;
    f.newProject();
    f.window.action("mnuGridknitting")->trigger();
    ModalScript script;
    script.steps.push_back([](QDialog& d) {
        // The runner only hands the test the Customize dialog here, so a static_cast is enough.
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        std::vector<std::string> tips;
        for (const auto& row : dlg.rowWidgets())
            if (!row.box->toolTip().isEmpty())
                tips.push_back(row.box->toolTip().toStdString());
        // A knitting grid gives 25 symbols, and each of them carries a tooltip.
        ASSERT_EQ(tips.size(), 25u);
        EXPECT_NE(std::find(tips.begin(), tips.end(), "1/1 left cross (1/1 LC)"), tips.end());
        EXPECT_NE(std::find(tips.begin(), tips.end(), "Purl (p)"), tips.end());
        // A symbol with no stitch name shows as "Symbol 3".
        EXPECT_NE(std::find(tips.begin(), tips.end(), "Symbol 3"), tips.end());
        // Rejecting the dialog leaves the project as it was.
        d.reject();
    });
    f.window.action("mnuProjectCustomize")->trigger();
}

} // namespace
} // namespace tess::test
