// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven the way the user drives it: menu entries, clicks on
// the tool panel and list picks, with every prompt scripted.
#include "ui/app/MainWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"
#include "ui/app/TopToolBar.h"
#include "ui/sheet/LegendBoxView.h"

namespace tess::test {
namespace {

using ui::px;

// The captions of a menu's entries, separators and hidden recent-file slots left out.
QStringList captions(QMenu* menu) {
    // Recent-file slots are skipped because their captions depend on the files used last.
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->objectName().startsWith("mnuFilesRecent"))
            out << a->text();
    return out;
}

// The pen indicators show a colour as their Window palette colour.
QColor background(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Menu entries that exist only while a project is open, and those always there.
const char* const kProjectEntries[] = {"mnuFilePrint",
                                       "mnuFileExportPdf",
                                       "mnuFileExportPng",
                                       "mnuFileSave",
                                       "mnuFileSaveAs",
                                       "mnuFileClose",
                                       "mnuOptionsMargins",
                                       "mnuShowGrid",
                                       "mnuOptionsHideLegend",
                                       "mnuOptionsConfirmCopy",
                                       "mnuOptionsConfirmMove",
                                       "mnuEdit",
                                       "mnuProject",
                                       "mnuGridType"};
// These entries stay visible whether or not a project is open, along with the File, Options and
// Help menus.
const char* const kAlwaysEntries[] = {
    "mnuFileNew",         "mnuFileOpen", "mnuFileImportImage", "mnuFileExit",
    "mnuOptionsDataPath", "mnuFile",     "mnuOptions",         "mnuHelp"};

// A failed ASSERT here returns only from this helper, not from the test that calls it.
void expectProjectMenus(UiFixture& f, bool visible) {
    for (const char* name : kProjectEntries) {
        QAction* a = f.window.action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->isVisible(), visible) << name;
    }
    for (const char* name : kAlwaysEntries) {
        QAction* a = f.window.action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isVisible()) << name;
    }
}

TEST(MainWindow, StartsWithTheSplashAndNoProjectMenus) {
    UiFixture f;
    EXPECT_EQ(f.window.windowTitle(), "Tessarine");
    EXPECT_EQ(f.window.objectName(), "MDIForm1");

    auto* splash = f.control<QWidget>("frmSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // The splash sits inside the client area rather than in its own window.
    EXPECT_EQ(splash->parentWidget(), f.window.clientArea());
    auto* left = f.control<QPlainTextEdit>("txtCrafts1");
    auto* right = f.control<QPlainTextEdit>("txtCrafts2");
    ASSERT_TRUE(left && right);
    // The texts are compared in full, including the trailing newline.
    EXPECT_EQ(left->toPlainText(), "* Knitting\n* Beadwork\n* Crochet\n* Graph Paper\n");
    EXPECT_EQ(right->toPlainText(), "* Patchwork\n* Cross Stitch\n* Crafts\n* Stitch & Motif\n");

    EXPECT_FALSE(f.control<QWidget>("picMain")->isVisible());
    EXPECT_FALSE(f.control<QWidget>("picToolbar")->isVisible());
    // No sheet view exists before a project is opened.
    EXPECT_EQ(f.sheetView(), nullptr);
    expectProjectMenus(f, false);

    // All the entries are listed, hidden ones included, since only separators and recent slots are
    // dropped.
    EXPECT_EQ(captions(f.window.action("mnuFile")->menu()),
              (QStringList{"&New", "Chart of Any Si&ze...", "&Open", "&Import Image...", "&Print",
                           "Export P&DF...", "Export PN&G...", "Print Pa&ttern...", "E&xport Pattern PDF...",
                           "&Save", "Save &As", "&Close", "&Exit"}));
    EXPECT_EQ(captions(f.window.action("mnuGridType")->menu()),
              (QStringList{"&Knitting", "&Squares", "&Brick"}));
    // The grid type starts as squares.
    EXPECT_TRUE(f.window.action("mnuGridSquare")->isChecked());
    EXPECT_FALSE(f.window.action("mnuGridknitting")->isChecked());
    EXPECT_FALSE(f.window.action("mnuGridBrick")->isChecked());
    // Starting the program raises no prompt.
    EXPECT_TRUE(f.prompter.shown().empty());
}

// The letter a caption underlines ("&Save" -> 'S'), or 0.
QChar accessLetter(const QString& caption) {
    // The loop stops one short of the end, so a trailing '&' underlines nothing. For example,
    // "Save &As" gives 'A', and "R&&D" gives a null QChar because "&&" is skipped as a literal
    // ampersand.
    for (int k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] != '&')
            continue;
        if (caption[k + 1] != '&')
            return caption[k + 1].toUpper();
        ++k; // "&&" is an ampersand
    }
    return QChar();
}

TEST(MainWindow, EveryMenuEntryHasAnAccessLetterOfItsOwn) {
    UiFixture f;
    f.newProject();
    // Captions the program's documented menus give without one.
    const QStringList fixed = {"About", "Edit note", "Delete Note"};
    std::vector<QMenu*> menus;
    for (QAction* top : f.window.menuBar()->actions()) {
        SCOPED_TRACE(top->text().toStdString());
        // Each top-level entry needs a letter, and its drop-down menu is collected for the checks
        // that follow.
        EXPECT_FALSE(accessLetter(top->text()).isNull());
        if (top->menu())
            menus.push_back(top->menu());
    }
    // The note popup is not on the menu bar, so it is looked up by name.
    menus.push_back(f.window.findChild<QMenu*>("mnuNotepopup"));
    for (QMenu* menu : menus) {
        ASSERT_NE(menu, nullptr);
        // Maps a letter to the first caption that used it. It is rebuilt for each menu, so letters
        // may repeat across menus.
        std::map<QChar, QString> taken;
        for (QAction* a : menu->actions()) {
            // The recent files are numbered by the documented "1:..." captions.
            if (a->isSeparator() || fixed.contains(a->text()) || a->objectName().startsWith("mnuFilesRecent"))
                continue;
            SCOPED_TRACE(a->text().toStdString());
            const QChar letter = accessLetter(a->text());
            EXPECT_FALSE(letter.isNull()) << "no access letter";
            // emplace fails on a repeated letter and returns the earlier holder, whose caption
            // goes into the message.
            const auto [it, fresh] = taken.emplace(letter, a->text());
            // A missing letter was already reported above, so it is not reported again as a clash.
            EXPECT_TRUE(fresh || letter.isNull()) << "the letter of " << it->second.toStdString();
        }
    }
}

TEST(MainWindow, ClearAllNotesIsGreyedWhileTheSheetHasNone) {
    // Square and brick grids are checked, each in a fresh fixture.
    for (const char* grid : {"mnuGridSquare", "mnuGridBrick"}) {
        SCOPED_TRACE(grid);
        UiFixture f;
        f.newProject();
        f.window.action(grid)->trigger();
        QMenu* edit = f.window.action("mnuEdit")->menu();
        QAction* clear = f.window.action("mnuEditClearNotes");
        // The signal a real opening of the menu would send is raised, so the Edit menu updates its
        // entries.
        emit edit->aboutToShow();
        EXPECT_FALSE(clear->isEnabled());

        // The Note button asks for the text, and this scripted answer adds one note.
        f.prompter.expectInput("Enter Note text.", "Add Note", true, "Cast on here");
        QTest::mouseClick(f.window.topToolBar()->cmdNote, Qt::LeftButton);
        emit edit->aboutToShow();
        EXPECT_TRUE(clear->isEnabled());
        clear->trigger();
        EXPECT_TRUE(f.controller.sheets().activeSheet()->notes.labels.empty());
        emit edit->aboutToShow();
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST(MainWindow, OptionsMenuCaptions) {
    UiFixture f;
    struct Entry {
        const char* name;
        const char* caption;
        bool checked;
    };
    const Entry entries[] = {
        {"mnuOptionsMargins", "M&argins", false},
        {"mnuOptionsConfirmCopy", "Confirm &COPY", true},
        {"mnuOptionsConfirmMove", "Confirm &MOVE", true},
        {"mnuOptionsDataPath", "&Default Data file Path", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        QAction* a = f.window.action(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->isChecked(), e.checked);
    }
    // The two toggles name what they will do; without a stored choice both hide.
    EXPECT_EQ(f.window.action("mnuShowGrid")->text().remove('&'), "Hide Grid");
    EXPECT_EQ(f.window.action("mnuOptionsHideLegend")->text().remove('&'), "Hide Legend");
}

TEST(MainWindow, GridColorListHoldsTheElevenSwatches) {
    UiFixture f;
    auto* list = f.control<QComboBox>("comboGridColor");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> keys = {"black", "grey", "light grey", "red",  "orange", "yellow",
                                           "green", "blue", "purple",     "pink", "brown"};
    // Each entry carries the caption "GridColor" and its colour key in the item data, in this
    // order.
    ASSERT_EQ(list->count(), 11);
    for (int i = 0; i < list->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->itemText(i), "GridColor");
        EXPECT_EQ(list->itemData(i).toString().toStdString(), keys[static_cast<size_t>(i)]);
        EXPECT_FALSE(list->itemIcon(i).isNull());
    }
    // Filling twice does not double the list.
    f.window.addGridColorItems();
    EXPECT_EQ(list->count(), 11);
}

// The program starts without the tool panel and the top tool bar (a start
// with no chart shows neither); the first chart makes them, in step with the
// state and working, and Tab reaches them first, as when they were made first.
TEST(MainWindow, PanelsWaitForTheFirstChart) {
    // Panels::AsTheProgram starts the window without its panels, as the program does.
    UiFixture f(UiFixture::Panels::AsTheProgram);
    EXPECT_FALSE(f.window.panelsMade());
    // The controls do not exist yet, so being absent is checked rather than being hidden.
    for (const char* name : {"picMain", "picToolbar", "comboGridColor", "comboOrientation"})
        EXPECT_EQ(f.window.findChild<QWidget*>(name), nullptr) << name;
    expectProjectMenus(f, false);

    f.newProject();
    ASSERT_TRUE(f.window.panelsMade());
    EXPECT_TRUE(f.control<QWidget>("picMain")->isVisible());
    EXPECT_TRUE(f.control<QWidget>("picToolbar")->isVisible());
    EXPECT_EQ(f.control<QComboBox>("comboGridColor")->count(), 11);
    EXPECT_EQ(f.control<QComboBox>("comboSquares")->currentText(), "5 squares/in");
    EXPECT_EQ(f.control<QComboBox>("comboLineWidth")->currentText(), "Line Width = 2");
    EXPECT_EQ(background(f.control<QLabel>("lblColor")), QColor(0, 0, 0));
    // Palette label 1 is red: it sets the pen colour to "255" and paints the indicator red.
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    EXPECT_EQ(f.state.penColor, "255");
    EXPECT_EQ(background(f.control<QLabel>("lblColor")), QColor(255, 0, 0));

    // Tab visits the widgets that take it in the chain's order; one with a
    // focus proxy (the zoom box's line edit) stands for that proxy.
    std::vector<QWidget*> tabs;
    // Walks the focus chain once around, from the window back to it. It keeps the widgets that
    // accept Tab and have no focus proxy.
    for (QWidget* w = f.window.nextInFocusChain(); w != &f.window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            tabs.push_back(w);
    ASSERT_FALSE(tabs.empty());
    // The first tab stop is the orientation list on the top tool bar.
    EXPECT_EQ(tabs.front()->objectName(), "comboOrientation");
    QWidget* panels[] = {f.control<QWidget>("picToolbar"), f.control<QWidget>("picMainScroll")};
    const auto inPanels = [&](QWidget* w) {
        return panels[0]->isAncestorOf(w) || panels[1]->isAncestorOf(w);
    };
    const auto firstOther = std::find_if_not(tabs.begin(), tabs.end(), inPanels);
    // The panels' widgets form one block at the front: after the first widget outside them, no
    // panel widget follows.
    EXPECT_TRUE(std::none_of(firstOther, tabs.end(), inPanels));
    // The zoom box comes after the panels and exists only once.
    EXPECT_NE(std::find(firstOther, tabs.end(), f.control<QWidget>("zoomBox")), tabs.end());
    EXPECT_EQ(f.window.findChildren<QWidget*>("zoomBox").size(), 1);
}

TEST(MainWindow, FileNewShowsTheSheetAndTheProjectControls) {
    UiFixture f;
    f.newProject();
    // The splash is destroyed, not only hidden.
    EXPECT_EQ(f.window.splash(), nullptr);
    EXPECT_EQ(f.window.findChild<QWidget*>("frmSplash"), nullptr);
    EXPECT_TRUE(f.control<QWidget>("picMain")->isVisible());
    EXPECT_TRUE(f.control<QWidget>("picToolbar")->isVisible());
    expectProjectMenus(f, true);

    auto* squares = f.control<QComboBox>("comboSquares");
    ASSERT_NE(squares, nullptr);
    EXPECT_TRUE(squares->isVisible());
    // 13 densities run from 3 to 15 squares per inch, and entry 2 is 5, the starting value.
    EXPECT_EQ(squares->count(), 13);
    EXPECT_EQ(squares->itemText(0), "3 squares/in");
    EXPECT_EQ(squares->itemText(7), "10 squares/in");
    EXPECT_EQ(squares->itemText(12), "15 squares/in");
    EXPECT_EQ(squares->currentIndex(), 2);
    EXPECT_EQ(squares->currentText(), "5 squares/in");
    // Knitting and brick lists stay away on a squares chart.
    for (const char* hidden :
         {"comboStitches", "comboRows", "comboGridColor", "comboBrickOrientation", "comboGrid"})
        EXPECT_FALSE(f.control<QWidget>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(f.control<QComboBox>("comboLineWidth")->currentText(), "Line Width = 2");
    EXPECT_EQ(f.control<QComboBox>("comboOrientation")->currentText(), "Portrait");
    EXPECT_EQ(f.control<QComboBox>("comboScale")->currentText(), "100%");

    auto* sheet = f.window.clientArea()->findChild<ui::SheetView*>("frmGrid");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet, f.sheetView());
    EXPECT_TRUE(sheet->isVisible());
    // The view draws the controller's active sheet.
    EXPECT_EQ(&sheet->model(), f.controller.sheets().activeSheet());
    ASSERT_NE(sheet->frameHeader(), nullptr);
    EXPECT_EQ(sheet->frameHeader()->title(), "Project Name:  [Project1]       ...FileName:  [grid1.kgd]");
    auto* legend = sheet->findChild<QGroupBox*>("frameLegend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->title(), "LEGEND");
    EXPECT_TRUE(legend->isVisible());

    // The pen starts with palette entry 0, black.
    auto* penColor = f.control<QLabel>("lblColor");
    // The pen starts black, with the tooltip naming the selected colour.
    EXPECT_EQ(background(penColor), QColor(0, 0, 0));
    EXPECT_EQ(penColor->toolTip(), "Selected Color");
}

TEST(MainWindow, DensityChangeAsksBeforeRelayingPaintedCells) {
    struct Case {
        const char* label;
        bool painted;
        bool prompted;
        MsgAnswer answer;
        int index;
        const char* text;
        int cols;
    };
    // Choosing entry 7 (10 per inch) relays 37 columns as 75. A cancelled prompt leaves entry 2
    // and 37 columns in place.
    const Case cases[] = {
        {"painted, cancelled", true, true, MsgAnswer::Cancel, 2, "5 squares/in", 37},
        {"painted, accepted", true, true, MsgAnswer::Ok, 7, "10 squares/in", 75},
        {"empty chart", false, false, MsgAnswer::Ok, 7, "10 squares/in", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UiFixture f;
        f.newProject();
        // Only a painted cell makes the program ask, so the empty chart expects no prompt.
        if (c.painted)
            f.state.chart.cells(1, 1).color = "255";
        if (c.prompted)
            f.prompter.expectMessage("Changing the number of squares per inch may cause data to be lost.",
                                     "Change Squares per inch", c.answer, MsgButtons::OkCancel);
        auto* squares = f.control<QComboBox>("comboSquares");
        ASSERT_NE(squares, nullptr);
        f.pickListEntry(squares, 7);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(squares->currentIndex(), c.index);
        EXPECT_EQ(squares->currentText(), c.text);
        // The state's stored index follows the list in every case.
        EXPECT_EQ(f.state.main.comboSquares.index, c.index);
        EXPECT_EQ(f.state.chart.cells.cols(), c.cols);
        // The painted cell survives either way.
        if (c.painted) {
            EXPECT_EQ(f.state.chart.cells(1, 1).color, "255");
        }
    }
}

TEST(MainWindow, PenIndicatorFollowsThePaletteClicks) {
    UiFixture f;
    f.newProject();
    ui::ToolPanel* panel = f.window.toolPanel();
    QLabel* color = panel->lblColor;
    QLabel* image = panel->imageSymbol;
    QLabel* noSymbol = panel->lblNoSymb;

    // The red palette label sets the colour indicator to fill red.
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    EXPECT_TRUE(color->autoFillBackground());
    EXPECT_EQ(background(color), QColor(255, 0, 0));
    EXPECT_EQ(color->toolTip(), "Selected Color");
    EXPECT_EQ(f.state.penColor, "255");

    // A cable picture lives in symbol group 2.
    QTest::mouseClick(f.control<QPushButton>("cmd2"), Qt::LeftButton);
    EXPECT_TRUE(f.control<QWidget>("frameSymbols2")->isVisible());
    EXPECT_FALSE(f.control<QWidget>("frameSymbols1")->isVisible());
    QTest::mouseClick(f.control<QToolButton>("imageCable3LeftLeft"), Qt::LeftButton);
    EXPECT_TRUE(image->isVisible());
    // The cable picture is three squares wide and one high, which the indicator's size follows.
    EXPECT_EQ(image->width(), px(900));
    EXPECT_EQ(image->height(), px(300));
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_FALSE(noSymbol->isVisible());
    EXPECT_EQ(f.state.penSymbol, "cable3leftleft");

    // A one-cell picture shrinks the indicator back to one square.
    QTest::mouseClick(f.control<QPushButton>("cmd1"), Qt::LeftButton);
    QTest::mouseClick(f.control<QToolButton>("imageCircle"), Qt::LeftButton);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->width(), px(300));
    EXPECT_EQ(f.state.penSymbol, "circle");

    // Group 4 holds numbered symbols, which the indicator shows as text in a filled label instead
    // of a picture.
    QTest::mouseClick(f.control<QPushButton>("cmd4"), Qt::LeftButton);
    QTest::mouseClick(f.control<QLabel>("lblSymb4"), Qt::LeftButton);
    EXPECT_FALSE(image->isVisible());
    EXPECT_TRUE(noSymbol->isVisible());
    EXPECT_EQ(noSymbol->text(), "4");
    EXPECT_TRUE(noSymbol->autoFillBackground());
    EXPECT_EQ(f.state.penSymbol, "symbol4");

    // Clearing the symbol empties the label and turns its fill off.
    QTest::mouseClick(panel->cmdNoSymbol, Qt::LeftButton);
    EXPECT_FALSE(image->isVisible());
    EXPECT_TRUE(noSymbol->isVisible());
    EXPECT_EQ(noSymbol->text(), "");
    EXPECT_FALSE(noSymbol->autoFillBackground());
    EXPECT_EQ(f.state.penSymbol, "");

    // Clearing the colour turns the fill off and changes the tooltip to say no colour is selected.
    QTest::mouseClick(panel->cmdNoColor, Qt::LeftButton);
    EXPECT_FALSE(color->autoFillBackground());
    EXPECT_EQ(color->toolTip(), "No Color is Selected");
    EXPECT_EQ(f.state.penColor, "");
}

TEST(MainWindow, ToolButtonsFollowTheToolMode) {
    UiFixture f;
    f.newProject();
    ui::ToolPanel* p = f.window.toolPanel();
    // With no selection, the range tools start disabled.
    for (QToolButton* b : {p->chkFill, p->chkCopy, p->chkMove})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    QTest::mouseClick(p->chkPen, Qt::LeftButton);
    EXPECT_TRUE(p->chkPen->isChecked());
    EXPECT_EQ(f.state.toolMode, ToolMode::Pen);

    QTest::mouseClick(p->chkSelect, Qt::LeftButton);
    EXPECT_TRUE(p->chkSelect->isChecked());
    EXPECT_FALSE(p->chkPen->isChecked());
    EXPECT_EQ(f.state.toolMode, ToolMode::Select);
    EXPECT_TRUE(p->chkSelect->font().bold());
    // Choosing Select alone, before any range is anchored, still leaves the range tools disabled.
    for (QToolButton* b : {p->chkErase, p->chkFill, p->chkCopy, p->chkMove})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // A disabled button takes no click.
    QTest::mouseClick(p->chkFill, Qt::LeftButton);
    EXPECT_FALSE(p->chkFill->isChecked());
    EXPECT_EQ(f.state.toolMode, ToolMode::Select);

    // Anchoring a selection on the sheet enables the range tools.
    ui::SheetView* sheet = f.sheetView();
    ASSERT_NE(sheet, nullptr);
    // Pressing alone anchors the range and enables its tools. The release at (7, 8) then sets the
    // far corner.
    QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, f.cellCentre(5, 5));
    for (QToolButton* b : {p->chkErase, p->chkFill, p->chkCopy, p->chkMove})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, f.cellCentre(7, 8));
    EXPECT_EQ(sheet->model().selStartRow, 5);
    EXPECT_EQ(sheet->model().selStartCol, 5);
    EXPECT_EQ(sheet->model().selEndRow, 7);
    EXPECT_EQ(sheet->model().selEndCol, 8);

    // Fill with a range gives SelFill while Select stays checked.
    QTest::mouseClick(p->chkFill, Qt::LeftButton);
    EXPECT_TRUE(p->chkFill->isChecked());
    EXPECT_TRUE(p->chkSelect->isChecked());
    EXPECT_EQ(f.state.toolMode, ToolMode::SelFill);

    // Back to the pen: the select caption loses its mark and the range tools go.
    QTest::mouseClick(p->chkPen, Qt::LeftButton);
    EXPECT_EQ(f.state.toolMode, ToolMode::Pen);
    EXPECT_FALSE(p->chkSelect->isChecked());
    EXPECT_FALSE(p->chkFill->isChecked());
    EXPECT_FALSE(p->chkSelect->font().bold());
    for (QToolButton* b : {p->chkFill, p->chkCopy, p->chkMove})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(p->chkErase->isEnabled());

    // Clicking the checked pen again unchecks it and leaves no tool.
    QTest::mouseClick(p->chkPen, Qt::LeftButton);
    EXPECT_FALSE(p->chkPen->isChecked());
    EXPECT_EQ(f.state.toolMode, ToolMode::None);
}

TEST(MainWindow, CloseBoxAsksAboutChangesFirst) {
    UiFixture f;
    f.newProject();
    f.state.chart.cells(1, 1).color = "255";

    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                             MsgButtons::YesNoCancel);
    // Cancel keeps everything open, and close() reports the close event as refused.
    EXPECT_FALSE(f.window.close());
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_TRUE(f.state.projectOpen());
    EXPECT_NE(f.sheetView(), nullptr);
    EXPECT_EQ(f.window.splash(), nullptr);

    // No: the project goes without saving, the window stays on the splash.
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::No, MsgButtons::YesNoCancel);
    EXPECT_FALSE(f.window.close());
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_FALSE(f.state.projectOpen());
    EXPECT_EQ(f.sheetView(), nullptr);
    EXPECT_NE(f.window.splash(), nullptr);
    EXPECT_FALSE(f.window.toolPanel()->isVisible());
    expectProjectMenus(f, false);
    EXPECT_FALSE(std::filesystem::exists(f.platform.docs + "/grid1.kgd"));

    // With nothing open the close box ends the program.
    EXPECT_TRUE(f.window.close());
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_TRUE(f.prompter.done());
}

TEST(MainWindow, CancelledCloseLeavesANewProjectUnnamed) {
    // Every way of closing the project, each cancelled at the save question.
    const std::pair<const char*, void (*)(UiFixture&)> ways[] = {
        {"close box", [](UiFixture& f) { EXPECT_FALSE(f.window.close()); }},
        {"File > Exit", [](UiFixture& f) { f.window.action("mnuFileExit")->trigger(); }},
        {"File > Close", [](UiFixture& f) { f.window.action("mnuFileClose")->trigger(); }},
    };
    for (const auto& [label, endProgram] : ways) {
        SCOPED_TRACE(label);
        UiFixture f;
        f.newProject();
        // A file of the new project's default name already sits in the documents folder.
        const std::string existing = f.platform.docs + "/grid1.kgd";
        std::ofstream(existing) << "another chart";
        f.state.chart.cells(1, 1).color = "255";
        f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                                 MsgButtons::YesNoCancel);
        endProgram(f);
        ASSERT_TRUE(f.state.projectOpen());
        EXPECT_TRUE(f.window.isVisible());

        // The project was never saved, so File > Save still asks for a name.
        f.prompter.expectSaveFile("");
        f.window.action("mnuFileSave")->trigger();
        EXPECT_TRUE(f.prompter.done());
        std::ifstream in(existing);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "another chart");
    }
}

TEST(MainWindow, FileCloseAndExit) {
    struct Case {
        const char* label;
        bool project;
        bool changed;
        MsgAnswer answer;
        bool windowOpen;
        bool projectOpen;
    };
    // With no project or no changes, Exit closes at once. A changed project closes on No and stays
    // open on Cancel.
    const Case cases[] = {
        {"no project", false, false, MsgAnswer::Ok, false, false},
        {"unchanged project", true, false, MsgAnswer::Ok, false, false},
        {"changed, cancelled", true, true, MsgAnswer::Cancel, true, true},
        {"changed, not saved", true, true, MsgAnswer::No, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UiFixture f;
        if (c.project)
            f.newProject();
        if (c.changed) {
            f.state.chart.cells(2, 3).color = "255";
            f.prompter.expectMessage("Do you wish to Save changes?", "Close", c.answer,
                                     MsgButtons::YesNoCancel);
        }
        f.window.action("mnuFileExit")->trigger();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.window.isVisible(), c.windowOpen);
        EXPECT_EQ(f.state.projectOpen(), c.projectOpen);
    }

    // File > Close on an unchanged project returns to the splash and keeps the window.
    UiFixture f;
    f.newProject();
    f.window.action("mnuFileClose")->trigger();
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_FALSE(f.state.projectOpen());
    EXPECT_EQ(f.sheetView(), nullptr);
    EXPECT_NE(f.window.splash(), nullptr);
    EXPECT_TRUE(f.prompter.shown().empty());
}

TEST(MainWindow, NewOverAnOpenProjectShowsTheNewSheet) {
    UiFixture f;
    f.newProject();
    // Each round replaces a changed chart by a new one within one command.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        f.state.chart.cells(1, 1).color = "255";
        // No throws the changed chart away, with no save.
        f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?",
                                 "Open New Project", MsgAnswer::No, MsgButtons::YesNoCancel);
        f.window.action("mnuFileNew")->trigger();
        EXPECT_TRUE(f.prompter.done());
        ASSERT_TRUE(f.state.projectOpen());
        EXPECT_EQ(f.paintedCells(), 0);
        SheetWindow* sheet = f.controller.sheets().activeSheet();
        ASSERT_NE(sheet, nullptr);
        ui::SheetView* view = f.sheetView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(&view->model(), sheet);
        // The view must show the new sheet's buffer, not the one that went with the old sheet.
        ASSERT_EQ(&view->surface(), &sheet->surface());

        // What the pen draws reaches the screen.
        auto& buffer = static_cast<QImageSurface&>(sheet->surface());
        QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
        // The pen is turned on after the red palette pick, so a click on the view paints.
        QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
        const QPoint at = f.cellCentre(6, 8);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(f.state.chart.cells(6, 8).color, "255");
        // An empty dirty rect here means the view already took the painted area for repainting.
        EXPECT_TRUE(buffer.takeDirtyRect().isEmpty())
            << "the view did not take the painted area for a repaint";
        EXPECT_EQ(view->grab().toImage().pixelColor(at), QColor(255, 0, 0));
        // Pen off again, because the next round's click would otherwise uncheck it.
        QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    }
}

TEST(MainWindow, StaysMaximizedWhenRestored) {
    UiFixture f;
    f.window.showMaximized();
    // Events are processed so the window-state change takes effect before it is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.window.isMaximized());
    f.window.showNormal();
    QCoreApplication::processEvents();
    // Restoring the window leaves it maximized.
    EXPECT_TRUE(f.window.isMaximized());

    // Minimizing is left alone.
    f.window.showMinimized();
    QCoreApplication::processEvents();
    // Minimizing is not undone: the window stays minimized.
    EXPECT_TRUE(f.window.isMinimized());
}

} // namespace
} // namespace tess::test
