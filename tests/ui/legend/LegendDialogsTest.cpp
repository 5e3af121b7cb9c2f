// SPDX-License-Identifier: GPL-3.0-or-later
// The Customize, colour and legend-file dialogs driven through their widgets
// from the main window's menu; modal runs are replaced by scripted steps.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <deque>
#include <filesystem>
#include <functional>

#include "UiFixture.h"
#include "codec/LegendFile.h"
#include "legend/LegendFolder.h"
#include "ui/app/ToolPanel.h"
#include "ui/legend/ColorDialog.h"
#include "ui/legend/CustomizeDialog.h"
#include "ui/legend/LegendFilesDialog.h"
#include "ui/legend/LegendWidgets.h"

namespace tess::test {
namespace {

// Each modal run takes the next scripted step; a run with no step left fails.
struct ModalScript {
    ModalScript() {
        saved = ui::modalRunner();
        ui::modalRunner() = [this](QDialog& d) {
            if (steps.empty()) {
                ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
                return 0;
            }
            auto step = std::move(steps.front());
            steps.pop_front();
            ++runs;
            step(d);
            return 0;
        };
    }
    ~ModalScript() {
        ui::modalRunner() = saved;
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialog(s) never shown";
    }
    std::deque<std::function<void(QDialog&)>> steps;
    std::function<int(QDialog&)> saved;
    int runs = 0;
};

QString wellTip(UiFixture& f, int slot) {
    return f.window.toolPanel()->wells[slot]->toolTip();
}

TEST(CustomizeDialog, MarksAndDescriptionsReachThePaletteOnApply) {
    UiFixture f;
    f.newProject();
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        EXPECT_EQ(dlg.windowTitle(), "Customize Color Palette and Symbols");
        EXPECT_EQ(dlg.frameHeading->title().replace("&&", "&"), "COLOR PALETTE & SYMBOL GROUPS");
        EXPECT_FALSE(dlg.label1->isVisibleTo(&dlg));
        ASSERT_EQ(dlg.rowWidgets().size(), 44u);
        EXPECT_TRUE(dlg.frameItems->isVisibleTo(&dlg));

        const auto& red = dlg.rowWidgets()[1];
        EXPECT_EQ(red.number->text(), "2");
        EXPECT_EQ(red.show->text(), "N");
        QTest::mouseClick(red.show, Qt::LeftButton);
        EXPECT_EQ(red.show->text(), "Y");
        red.description->selectAll();
        QTest::keyClicks(red.description, "Scarlet");
        // The text symbol "3" row: its digit and its description.
        const auto& three = dlg.rowWidgets()[19 + 8 + 2];
        EXPECT_EQ(three.box->text(), "3");
        QTest::mouseClick(three.show, Qt::LeftButton);

        QTest::mouseClick(dlg.cmdApply, Qt::LeftButton);
        // Applied while the dialog is still open.
        EXPECT_EQ(wellTip(f, 1), "Scarlet");
        EXPECT_EQ(f.state.chart.paletteColors[1].inLegend, kTrue16);
        EXPECT_EQ(f.controller.sheets().activeSheet()->legend.lblText.size(), 2u);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton); // nothing left to ask
        EXPECT_FALSE(dlg.isVisible());
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(f.state.chart.paletteSymbols[18].inLegend, kTrue16);
}

TEST(CustomizeDialog, ClosingWithEditsAsksAndCancelKeepsTheDialog) {
    UiFixture f;
    f.newProject();
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        QTest::mouseClick(dlg.cmdClearColors, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[0].box->palette().color(QPalette::Window), QColor(255, 255, 255));
        f.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Cancel,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        QTest::mouseClick(dlg.cmdClearText, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[20].description->text(), "");
        f.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        dlg.close(); // the close box asks the same
        EXPECT_FALSE(dlg.isVisible());
    });
    f.window.action("mnuProjectCustomize")->trigger();
    for (int slot = 0; slot < 19; ++slot)
        EXPECT_EQ(f.window.toolPanel()->wells[slot]->palette().color(QPalette::Window),
                  QColor(255, 255, 255));
    EXPECT_EQ(wellTip(f, 0), "");
}

TEST(CustomizeDialog, BrickChartsShowTheColourPalletOnly) {
    UiFixture f;
    f.newProject();
    f.window.action("mnuGridBrick")->trigger();
    ASSERT_EQ(f.state.gridType, "b");
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        EXPECT_EQ(dlg.windowTitle(), "Customize Color Pallet");
        EXPECT_EQ(dlg.frameHeading->title(), "COLOR PALLET");
        EXPECT_TRUE(dlg.label1->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.label1->text(), "Symbols do not apply to the Brick Grid");
        EXPECT_FALSE(dlg.headings[2]->isVisibleTo(&dlg));
        EXPECT_TRUE(dlg.headings[1]->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.rowWidgets().size(), 19u);
        dlg.reject();
    });
    f.window.action("mnuProjectCustomize")->trigger();
}

TEST(ColorDialog, MixingAColourForASlot) {
    UiFixture f;
    f.newProject();
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        QTest::mouseClick(dlg.rowWidgets()[5].box, Qt::LeftButton); // slot 6, blue
        // Apply wrote the box; closing the colour dialog took it into the copies.
        EXPECT_EQ(dlg.rowWidgets()[5].box->palette().color(QPalette::Window), QColor(255, 0, 0));
        f.prompter.expectAnyMessage("Do you wish to Apply Changes", "Close", MsgAnswer::No);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
    });
    script.steps.push_back([&](QDialog& d) {
        auto& mix = static_cast<ui::ColorDialog&>(d);
        d.show();
        EXPECT_EQ(mix.windowTitle(), "Custom Colors");
        EXPECT_EQ(mix.lblNum->text(), "6");
        EXPECT_EQ(mix.boxes[2]->text(), "255");
        EXPECT_EQ(mix.sliders[2]->value(), 255);

        QLineEdit* red = mix.boxes[0];
        QTest::keyClicks(red, "a");
        EXPECT_EQ(red->text(), "0");
        red->selectAll();
        QTest::keyClicks(red, "128");
        EXPECT_EQ(red->text(), "128");
        EXPECT_EQ(mix.sliders[0]->value(), 128);
        EXPECT_EQ(mix.lblNew->palette().color(QPalette::Window), QColor(128, 0, 255));
        f.prompter.expectMessage("Color Value cannot exceed 256", "Customize Color", MsgAnswer::Ok,
                                 MsgButtons::Ok, MsgIcon::Exclamation);
        QTest::keyClicks(red, "9");
        EXPECT_EQ(red->text(), "128");

        QTest::mouseClick(mix.wells[2], Qt::LeftButton); // red
        EXPECT_EQ(mix.boxes[0]->text(), "255");
        EXPECT_EQ(mix.boxes[2]->text(), "0");
        QTest::mouseClick(mix.cmdApply, Qt::LeftButton);
        EXPECT_EQ(mix.lblEdit->palette().color(QPalette::Window), QColor(255, 0, 0));
        QTest::mouseClick(mix.cmdClose, Qt::LeftButton);
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(f.state.chart.paletteColors[5].color, 16711680); // answered No
}

TEST(LegendFilesDialog, SaveThenImportThroughTheDialogs) {
    UiFixture f;
    f.newProject();
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        dlg.rowWidgets()[0].description->selectAll();
        QTest::keyClicks(dlg.rowWidgets()[0].description, "Ink");
        QTest::mouseClick(dlg.cmdSave, Qt::LeftButton);
        QTest::mouseClick(dlg.cmdRestore, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[0].description->text(), "White");
        QTest::mouseClick(dlg.cmdImport, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[0].description->text(), "Ink");
        f.prompter.expectAnyMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
    });
    script.steps.push_back([&](QDialog& d) {
        auto& files = static_cast<ui::LegendFilesDialog&>(d);
        d.show();
        EXPECT_EQ(files.windowTitle(), "Manage Legend Files");
        EXPECT_TRUE(files.txtName->isVisible());
        EXPECT_FALSE(files.cmdImport->isVisible());
        EXPECT_FALSE(files.lstFiles->isEnabled());
        QTest::keyClicks(files.txtName, "Night");
        QTest::mouseClick(files.cmdSave, Qt::LeftButton);
        ASSERT_EQ(files.lstFiles->count(), 1);
        EXPECT_EQ(files.lstFiles->item(0)->text(), "Night");
        QTest::mouseClick(files.cmdClose, Qt::LeftButton);
    });
    script.steps.push_back([&](QDialog& d) {
        auto& files = static_cast<ui::LegendFilesDialog&>(d);
        d.show();
        EXPECT_FALSE(files.txtName->isVisible());
        EXPECT_TRUE(files.cmdDelete->isVisible());
        f.prompter.expectMessage("Select a File from the List to Import.", "Import Legend", MsgAnswer::Ok,
                                 MsgButtons::Ok, MsgIcon::Information);
        QTest::mouseClick(files.cmdImport, Qt::LeftButton);
        files.lstFiles->setCurrentRow(0);
        QTest::mouseClick(files.cmdImport, Qt::LeftButton);
        QTest::mouseClick(files.cmdClose, Qt::LeftButton);
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(script.runs, 3);
    EXPECT_TRUE(std::filesystem::exists(f.state.dataFolder + "/Night.kgl"));
    EXPECT_EQ(f.state.chart.paletteColors[0].description, "Ink");
    EXPECT_EQ(wellTip(f, 0), "Ink");
}

// The list takes the focus when the dialog becomes active, and Qt then frames
// its first row as current without selecting it: that row is not the user's
// choice, so Delete and Import ask for one; a row clicked is the one deleted.
TEST(LegendFilesDialog, OnlyASelectedRowIsDeletedOrImported) {
    UiFixture f;
    f.newProject();
    writeLegendFileInFolder(f.state.dataFolder, "first", f.state.chart.paletteColors,
                            f.state.chart.paletteSymbols);
    writeLegendFileInFolder(f.state.dataFolder, "second", f.state.chart.paletteColors,
                            f.state.chart.paletteSymbols);
    const std::string first = f.state.dataFolder + "/first.kgl";
    const std::string second = f.state.dataFolder + "/second.kgl";
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        QTest::mouseClick(dlg.cmdImport, Qt::LeftButton);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
    });
    script.steps.push_back([&](QDialog& d) {
        auto& files = static_cast<ui::LegendFilesDialog&>(d);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        if (!files.lstFiles->hasFocus())
            files.lstFiles->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(files.lstFiles->hasFocus());
        ASSERT_EQ(files.lstFiles->count(), 2);
        EXPECT_EQ(files.lstFiles->currentRow(), 0);
        EXPECT_TRUE(files.lstFiles->selectedItems().isEmpty());

        f.prompter.expectMessage("Select a File from the List to Delete.", "Delete Legend File",
                                 MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Information);
        QTest::mouseClick(files.cmdDelete, Qt::LeftButton);
        f.prompter.expectMessage("Select a File from the List to Import.", "Import Legend", MsgAnswer::Ok,
                                 MsgButtons::Ok, MsgIcon::Information);
        QTest::mouseClick(files.cmdImport, Qt::LeftButton);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(std::filesystem::exists(first));

        const QRect row = files.lstFiles->visualItemRect(files.lstFiles->item(1));
        QTest::mouseClick(files.lstFiles->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_EQ(files.lstFiles->selectedItems().size(), 1);
        f.prompter.expectMessage("Confirm Delete.\n[" + second + "]", "Delete", MsgAnswer::Ok,
                                 MsgButtons::OkCancel, MsgIcon::Question);
        QTest::mouseClick(files.cmdDelete, Qt::LeftButton);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_FALSE(std::filesystem::exists(second));
        EXPECT_TRUE(std::filesystem::exists(first));
        ASSERT_EQ(files.lstFiles->count(), 1);
        EXPECT_EQ(files.lstFiles->item(0)->text(), "first");
        EXPECT_TRUE(files.lstFiles->selectedItems().isEmpty());

        // Still nothing picked after the delete: the remaining row is not taken.
        f.prompter.expectMessage("Select a File from the List to Delete.", "Delete Legend File",
                                 MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Information);
        QTest::mouseClick(files.cmdDelete, Qt::LeftButton);
        EXPECT_TRUE(std::filesystem::exists(first));
        QTest::mouseClick(files.cmdClose, Qt::LeftButton);
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(script.runs, 2);
}

} // namespace
} // namespace tess::test
