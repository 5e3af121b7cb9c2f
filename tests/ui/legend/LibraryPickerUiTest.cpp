// SPDX-License-Identifier: GPL-3.0-or-later
// The colour libraries in the windows: the picker in "Custom Colors", "Match
// Palette to Library..." from the Project menu and the Customize window, and
// what to buy in the Counts window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "UiFixture.h"
#include "chart/Counts.h"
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

// The colour dialog of a slot picks one DMC colour by its code.
std::function<int(QDialog&)> pickDmcCode(const char* code) {
    return [code](QDialog& c) {
        auto& mixer = static_cast<ui::ColorDialog&>(c);
        c.show();
        EXPECT_NE(mixer.picker, nullptr);
        if (!mixer.picker)
            return 0;
        mixer.picker->cboLibrary->setCurrentIndex(mixer.picker->cboLibrary->findText("DMC"));
        QTest::keyClicks(mixer.picker->txtSearch, code);
        clickItem(mixer.picker->lstColours, 0);
        QTest::mouseClick(mixer.cmdApply, Qt::LeftButton);
        QTest::mouseClick(mixer.cmdClose, Qt::LeftButton);
        return 0;
    };
}

TEST(LibraryPickerUi, APickReplacesColourNamesAndHexCodesAndCountsShowOneCodePerRow) {
    LibraryUi f;
    // As an import leaves them: hex codes for descriptions.
    f.state.chart.paletteColors[1].description = "#FF0000";
    f.state.chart.paletteColors[2].description = "#FFC080";
    f.state.chart.paletteColors[3].description = "Sunflowers";
    for (int slot = 1; slot <= 9; ++slot)
        f.state.chart.cells(1, slot).color = std::to_string(f.state.chart.paletteColors[slot].color);
    ModalScript script;
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        const struct {
            int row;
            const char* code;
            const char* description;
        } picks[] = {
            {1, "321", "DMC 321 Red"}, // was "#FF0000"
            {9, "321", "DMC 321 Red"}, // was "White"
            {3, "444", "Sunflowers"},  // the user's own words stay
        };
        for (const auto& p : picks) {
            SCOPED_TRACE(p.row);
            script.steps.push_back(pickDmcCode(p.code));
            QTest::mouseClick(dlg.rowWidgets()[p.row].box, Qt::LeftButton);
            EXPECT_EQ(dlg.rowWidgets()[p.row].description->text().toStdString(), p.description);
        }
        f.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
        return 0;
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[9].description, "DMC 321 Red");
    // Repaint the picked wells' cells with their new colours, as the pen would.
    for (int slot = 1; slot <= 9; ++slot)
        f.state.chart.cells(1, slot).color = std::to_string(f.state.chart.paletteColors[slot].color);
    f.window.action("mnuProjectCounts")->trigger();
    auto* counts = f.window.findChild<ui::CountsWindow*>("frmCounts");
    ASSERT_NE(counts, nullptr);
    const QRegularExpression hex("#[0-9A-Fa-f]{6}");
    int colourRows = 0;
    for (int r = 0; r < counts->tblCounts->rowCount(); ++r) {
        const QString item = counts->tblCounts->item(r, 0)->text();
        if (!item.startsWith('#'))
            continue;
        ++colourRows;
        const QString description = counts->tblCounts->item(r, 1)->text();
        SCOPED_TRACE((item + " | " + description).toStdString());
        EXPECT_EQ((item + " " + description).count(hex), 1);
        if (item == "#C72B3B") {
            EXPECT_EQ(description, "DMC 321 Red");
        }
        if (item == "#FFC080") {
            EXPECT_EQ(description, QString(kNoDescription));
        }
    }
    EXPECT_GE(colourRows, 8);
    EXPECT_TRUE(f.prompter.done());
}

TEST(LibraryPickerUi, MatchFromTheMenuIsUndoneAndFromCustomizeWorksOnWhatTheWindowShows) {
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
    f.prompter.expectAnyMessage("The palette now uses DMC colors.", "Match Palette to Library");
    f.window.action("mnuProjectMatchLibrary")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].color, kDmc321);
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "DMC 321 Red");
    EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(kDmc321));
    EXPECT_EQ(f.window.action("mnuEditUndo")->text(), "&Undo Match Palette to Library");

    f.window.action("mnuEditUndo")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "");
    EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(200 + 256 * 43 + 65536 * 59));

    // From the Customize window: the match works on what the window shows,
    // unapplied edits and all, and reaches the project with Apply.
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        d.show();
        EXPECT_NE(dlg.cmdMatchLibrary, nullptr);
        if (!dlg.cmdMatchLibrary)
            return 0;
        dlg.rowWidgets()[2].description->selectAll();
        QTest::keyClicks(dlg.rowWidgets()[2].description, "Sunset");
        script.steps.push_back(pickDmc);
        f.prompter.expectAnyMessage(
            "The palette shown now uses DMC colors. \"Apply to Project\" puts it on the chart, and the "
            "cells of each replaced color take its new color.",
            "Match Palette to Library");
        QTest::mouseClick(dlg.cmdMatchLibrary, Qt::LeftButton);
        EXPECT_EQ(dlg.rowWidgets()[1].description->text(), "DMC 321 Red");
        EXPECT_EQ(dlg.rowWidgets()[1].box->palette().color(QPalette::Window), QColor(199, 43, 59));
        EXPECT_TRUE(dlg.rowWidgets()[2].description->text().endsWith(" - Sunset"))
            << dlg.rowWidgets()[2].description->text().toStdString();
        EXPECT_EQ(dlg.rowWidgets()[0].description->text().left(4), "DMC "); // "Black" was no one's words
        EXPECT_EQ(f.state.chart.paletteColors[1].color, 200 + 256 * 43 + 65536 * 59) << "not applied yet";
        EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(200 + 256 * 43 + 65536 * 59));
        f.prompter.expectMessage("Do you wish to Apply Changes", "Close", MsgAnswer::Yes,
                                 MsgButtons::YesNoCancel, MsgIcon::Question);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
        return 0;
    });
    f.window.action("mnuProjectCustomize")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].color, kDmc321);
    EXPECT_EQ(f.state.chart.paletteColors[1].description, "DMC 321 Red");
    EXPECT_TRUE(QString::fromStdString(f.state.chart.paletteColors[2].description).endsWith(" - Sunset"));
    EXPECT_EQ(f.state.chart.cells(1, 1).color, std::to_string(kDmc321)) << "the cells follow their well";
    EXPECT_EQ(f.sheetImage().pixelColor(f.cellCentre(1, 1) + QPoint(1, 1)), QColor(199, 43, 59));
    EXPECT_TRUE(f.prompter.done());
}

// The whole name shows in the closed list.
void expectWholeNames(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int k = 0; k < list->count(); ++k)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(k)), field.width())
            << list->itemText(k).toStdString();
}

TEST(LibraryPickerUi, LibraryListsStartOnTheLastOneUsedElseOnTheChartsKind) {
    LibraryUi f;
    const std::string longName = "Hand-Dyed Silk of the Western Isles, Overdyed";
    f.controller.libraries().catalogue().add(
        ColourLibrary{longName, LibraryKind::Thread, 0, 0, {{"1", "Heather", 120, 80, 140}}});
    ModalScript script;
    QString startedOn;
    auto chooser = [&](const char* choose) {
        return [&startedOn, choose](QDialog& d) {
            d.show();
            auto* list = d.findChild<QComboBox*>("cboLibrary");
            expectWholeNames(list);
            startedOn = list->currentText();
            if (!*choose)
                return int(QDialog::Rejected);
            list->setCurrentIndex(list->findText(choose));
            return int(QDialog::Accepted);
        };
    };
    script.steps.push_back(chooser(""));
    f.window.action("mnuProjectMatchLibrary")->trigger();
    EXPECT_EQ(startedOn, "DMC") << "threads for squares";

    f.window.action("mnuGridBrick")->trigger();
    script.steps.push_back(chooser("Anchor"));
    f.prompter.expectAnyMessage("The palette now uses Anchor colors.", "Match Palette to Library");
    f.window.action("mnuProjectMatchLibrary")->trigger();
    EXPECT_EQ(startedOn, "Miyuki Delica") << "beads for brick";

    // The library used last, whatever the chart: the mixer's picker starts on
    // it too, and a library chosen there is the next to start on.
    script.steps.push_back([&](QDialog& d) {
        auto& dlg = static_cast<ui::CustomizeDialog&>(d);
        script.steps.push_back([&](QDialog& c) {
            c.show();
            ui::LibraryPickerPanel* picker = static_cast<ui::ColorDialog&>(c).picker;
            expectWholeNames(picker->cboLibrary);
            EXPECT_EQ(picker->cboLibrary->currentText(), "Anchor");
            EXPECT_EQ(picker->model().library()->library.name, "Anchor");
            const int dmc = picker->cboLibrary->findText("DMC");
            picker->cboLibrary->setCurrentIndex(dmc);
            emit picker->cboLibrary->activated(dmc);
            return 0;
        });
        QTest::mouseClick(dlg.rowWidgets()[1].box, Qt::LeftButton);
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);
        return 0;
    });
    f.window.action("mnuProjectCustomize")->trigger();
    script.steps.push_back(chooser(""));
    f.window.action("mnuProjectMatchLibrary")->trigger();
    EXPECT_EQ(startedOn, "DMC");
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
