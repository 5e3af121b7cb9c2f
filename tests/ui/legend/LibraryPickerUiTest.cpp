// SPDX-License-Identifier: GPL-3.0-or-later
// The colour libraries in the windows: the picker in "Custom Colors", "Match
// Palette to Library..." from the Project menu and the Customize window, and
// what to buy in the Counts window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "UiFixture.h"
#include "chart/Materials.h"
#include "ui/app/ChartReports.h"
#include "ui/legend/ColorDialog.h"
#include "ui/legend/CustomizeDialog.h"
#include "ui/legend/LegendWidgets.h"
#include "ui/legend/LibraryPickerPanel.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

constexpr ColorValue kDmc321 = 199 + 256 * 43 + 65536 * 59;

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
            return step(d);
        };
    }
    ~ModalScript() {
        ui::modalRunner() = saved;
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialog(s) never shown";
    }
    std::deque<std::function<int(QDialog&)>> steps;
    std::function<int(QDialog&)> saved;
};

// A main window whose shipped libraries are the project's own files.
struct LibraryUi : UiFixture {
    LibraryUi() {
        fs::create_directories(platform.sharedData);
        fs::copy(TESSARINE_LIBRARIES_DIR, fs::path(platform.sharedData) / "libraries",
                 fs::copy_options::recursive);
        newProject();
    }
};

void clickItem(QListWidget* list, int row) {
    ASSERT_GT(list->count(), row);
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

TEST(LibraryPickerUi, PickingAColourSetsTheSlotAndNamesAnEmptyDescription) {
    LibraryUi f;
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        QTest::mouseClick(dlg.cmdClearText, Qt::LeftButton);
        // Slot 2 (red): the mixer opens with the picker beside the presets.
        script.steps.push_back([&](QDialog& c) {
            auto& mixer = static_cast<ui::ColorDialog&>(c);
            c.show();
            EXPECT_EQ(mixer.windowTitle(), "Custom Colors");
            ui::LibraryPickerPanel* picker = mixer.picker;
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return 0;
            picker->cboLibrary->setCurrentIndex(picker->cboLibrary->findText("DMC"));
            EXPECT_EQ(picker->lstColours->count(), 505);
            // Sorted against pure red, the closest DMC reds come first.
            EXPECT_EQ(picker->model().reference(), 255);
            QTest::keyClicks(picker->txtSearch, "321");
            EXPECT_EQ(picker->lstColours->item(0)->text(), "321  Red");
            clickItem(picker->lstColours, 0);
            EXPECT_EQ(mixer.boxes[0]->text(), "199");
            EXPECT_EQ(mixer.boxes[1]->text(), "43");
            EXPECT_EQ(mixer.boxes[2]->text(), "59");
            QTest::mouseClick(mixer.cmdApply, Qt::LeftButton);
            QTest::mouseClick(mixer.cmdClose, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(dlg.rowWidgets()[1].box, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[1].description->text(), "DMC 321 Red");
        EXPECT_EQ(dlg.rowWidgets()[1].box->palette().color(QPalette::Window), QColor(199, 43, 59));

        // Words of the user's own are not replaced by a later pick.
        dlg.rowWidgets()[1].description->selectAll();
        QTest::keyClicks(dlg.rowWidgets()[1].description, "Roses");
        script.steps.push_back([&](QDialog& c) {
            auto& mixer = static_cast<ui::ColorDialog&>(c);
            c.show();
            QTest::keyClicks(mixer.picker->txtSearch, "310");
            clickItem(mixer.picker->lstColours, 0);
            QTest::mouseClick(mixer.cmdApply, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(dlg.rowWidgets()[1].box, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[1].description->text(), "Roses");
        EXPECT_EQ(dlg.rowWidgets()[1].box->palette().color(QPalette::Window), QColor(0, 0, 0));
        QTest::mouseClick(dlg.cmdApply, Qt::LeftButton);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
        return 0;
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].color, 0);
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "Roses");
    EXPECT_TRUE(f.prompter.done());
}

TEST(LibraryPickerUi, MatchFromTheMenuIsUndoneAndFromCustomizeFillsTheWorkingCopies) {
    LibraryUi f;
    f.state.chart.paletteColors[1].color = 200 + 256 * 43 + 65536 * 59; // next to DMC 321
    f.state.chart.paletteColors[1].description = "";
    f.state.chart.cells(1, 1).color = std::to_string(f.state.chart.paletteColors[1].color);
    ModalScript script;
    auto pickDmc = [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmMatchLibrary");
        auto* list = d.findChild<QComboBox*>("cboLibrary");
        list->setCurrentIndex(list->findText("DMC"));
        return int(QDialog::Accepted);
    };
    script.steps.push_back(pickDmc);
    f.prompter.expectAnyMessage("The palette now uses DMC colours.", "Match Palette to Library");
    f.window.action("mnuProjectMatchLibrary")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].color, kDmc321);
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "DMC 321 Red");
    EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(kDmc321));
    EXPECT_EQ(f.window.action("mnuEditUndo")->text(), "&Undo Match Palette to Library");

    f.window.action("mnuEditUndo")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "");
    EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(200 + 256 * 43 + 65536 * 59));

    // From the Customize window: the project is matched and the rows follow.
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        EXPECT_NE(dlg.cmdMatchLibrary, nullptr);
        if (!dlg.cmdMatchLibrary)
            return 0;
        script.steps.push_back(pickDmc);
        f.prompter.expectAnyMessage("The palette now uses DMC colours.", "Match Palette to Library");
        QTest::mouseClick(dlg.cmdMatchLibrary, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[1].description->text(), "DMC 321 Red");
        EXPECT_EQ(dlg.rowWidgets()[1].box->palette().color(QPalette::Window), QColor(199, 43, 59));
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton); // nothing to apply: the copies are the project's
        return 0;
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].color, kDmc321);
    EXPECT_TRUE(f.prompter.done());
}

TEST(LibraryPickerUi, CountsShowWhatToBuyAndSaveTheSameText) {
    LibraryUi f;
    f.state.chart.paletteColors[1].description = "DMC 321 Red";
    for (int col = 1; col <= 3; ++col)
        f.state.chart.cells(1, col).color = "255";
    f.window.action("mnuProjectCounts")->trigger();
    auto* counts = f.window.findChild<ui::CountsWindow*>("frmCounts");
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->tblCounts->item(0, 3)->text(), "DMC 321");
    EXPECT_EQ(counts->tblCounts->item(0, 4)->text(), "1 skein");
    EXPECT_EQ(counts->spnFabricCount->value(), chartFabricCount(f.state.chart));
    EXPECT_EQ(counts->spnStrands->value(), 2);
    counts->spnFabricCount->setValue(18);
    counts->spnStrands->setValue(3);
    EXPECT_NE(counts->text().find("Skeins for 18-count fabric, 3 strands"), std::string::npos)
        << counts->text();

    const std::string path = f.folder.path.string() + "/counts.txt";
    f.prompter.expectSaveFile(path);
    QTest::mouseClick(counts->cmdSave, Qt::LeftButton);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, counts->text());
    EXPECT_TRUE(f.prompter.done());
}

} // namespace
} // namespace tess::test
