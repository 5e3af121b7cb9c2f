// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes that take only digits (and a period) let the keyboard through:
// Tab and Backtab move on, Enter and Escape reach the dialog, and the
// clipboard, select-all and cursor keys edit as in any box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <vector>

#include "RecordingPrintJob.h"
#include "UiFixture.h"
#include "legend/ColorMixer.h"
#include "ui/legend/ColorDialog.h"
#include "ui/print/FrmMargins.h"
#include "ui/print/FrmPrint.h"

namespace tess::test {
namespace {

// A key to whatever holds the focus in the window.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, mods);
}

// The widgets Tab (or Backtab) visits from start until the focus comes back to
// it; empty when it never comes back.
std::vector<QWidget*> focusCycle(QWidget* window, QWidget* start, Qt::Key key) {
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited;
    for (int i = 0; i < 40; ++i) {
        QWidget* before = window->focusWidget();
        press(window, key);
        QWidget* now = window->focusWidget();
        if (now == before)
            return {}; // the key was swallowed: a trap
        if (now == start)
            return visited;
        visited.push_back(now);
    }
    return {};
}

bool contains(const std::vector<QWidget*>& v, QWidget* w) {
    return std::find(v.begin(), v.end(), w) != v.end();
}

// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and the cursor keys in a filtered box that
// holds text, which it holds again at the end.
void editsLikeAnyBox(QWidget* window, QLineEdit* box) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QString text = box->text();
    ASSERT_GE(text.size(), 1);
    box->setFocus(Qt::TabFocusReason);
    box->end(false);
    press(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), text);
    QGuiApplication::clipboard()->clear();
    press(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    press(window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    press(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->cursorPosition(), text.size());
    press(window, Qt::Key_Left);
    EXPECT_EQ(box->cursorPosition(), text.size() - 1);
    press(window, Qt::Key_Home);
    EXPECT_EQ(box->cursorPosition(), 0);
    press(window, Qt::Key_Right);
    EXPECT_EQ(box->cursorPosition(), 1);
    press(window, Qt::Key_End);
    EXPECT_EQ(box->cursorPosition(), text.size());
    // The filter itself still holds: a letter is not typed.
    press(window, Qt::Key_Q);
    EXPECT_EQ(box->text(), text);
}

TEST(DialogKeys, PrintDialogCopiesBox) {
    UiFixture f;
    f.newProject();
    RecordingPrintJob job;
    ui::FrmPrint d(f.state, f.controller.sheets().activeSheet(), f.printer, job, f.prompter, &f.window);
    ASSERT_TRUE(d.load());
    d.show();

    const std::vector<QWidget*> forward = focusCycle(&d, d.txtCopies, Qt::Key_Tab);
    for (QWidget* w : std::initializer_list<QWidget*>{d.chkGrid, d.chkPrintLegend, d.cmdCancel, d.cmdOK})
        EXPECT_TRUE(contains(forward, w)) << w->objectName().toStdString();
    const std::vector<QWidget*> backward = focusCycle(&d, d.txtCopies, Qt::Key_Backtab);
    EXPECT_EQ(std::vector<QWidget*>(backward.rbegin(), backward.rend()), forward);

    editsLikeAnyBox(&d, d.txtCopies);

    // Enter prints with what the box holds.
    d.txtCopies->setFocus();
    d.txtCopies->selectAll();
    QTest::keyClicks(d.txtCopies, "2");
    press(&d, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(job.steps, (std::vector<std::string>{"copies 2", "page", "endDoc"}));

    // Escape cancels: nothing printed.
    RecordingPrintJob job2;
    ui::FrmPrint e(f.state, f.controller.sheets().activeSheet(), f.printer, job2, f.prompter, &f.window);
    ASSERT_TRUE(e.load());
    e.show();
    e.txtCopies->setFocus();
    press(&e, Qt::Key_Escape);
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(job2.steps.empty());
    EXPECT_TRUE(f.prompter.done());
}

TEST(DialogKeys, MarginsDialogBoxes) {
    UiFixture f;
    f.newProject();
    const double leftBefore = f.state.chart.settings.marginLeft;
    {
        ui::FrmMargins d(f.state, f.settings, f.printer, f.prompter, f.controller.sheets().activeSheet(),
                         &f.window);
        d.load();
        d.show();
        for (QLineEdit* start : {d.txtTopBottom, d.txtLeftRight}) {
            const std::vector<QWidget*> forward = focusCycle(&d, start, Qt::Key_Tab);
            for (QWidget* w : std::initializer_list<QWidget*>{d.txtTopBottom, d.txtLeftRight, d.cmdCancel,
                                                              d.cmdApply, d.cmdOK})
                if (w != start) {
                    EXPECT_TRUE(contains(forward, w)) << w->objectName().toStdString();
                }
            const std::vector<QWidget*> backward = focusCycle(&d, start, Qt::Key_Backtab);
            EXPECT_EQ(std::vector<QWidget*>(backward.rbegin(), backward.rend()), forward);
        }
        editsLikeAnyBox(&d, d.txtTopBottom);
        editsLikeAnyBox(&d, d.txtLeftRight);

        // Enter is OK: the typed margin is stored.
        d.txtTopBottom->setFocus();
        d.txtTopBottom->selectAll();
        QTest::keyClicks(d.txtTopBottom, "0.75");
        press(&d, Qt::Key_Enter);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(f.state.chart.settings.marginTop, 1080);
    }
    {
        // Escape is Cancel: nothing stored.
        ui::FrmMargins d(f.state, f.settings, f.printer, f.prompter, f.controller.sheets().activeSheet(),
                         &f.window);
        d.load();
        d.show();
        d.txtLeftRight->setFocus();
        d.txtLeftRight->selectAll();
        QTest::keyClicks(d.txtLeftRight, "0.9");
        press(&d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(f.state.chart.settings.marginLeft, leftBefore);
    }
    EXPECT_TRUE(f.prompter.done());
}

TEST(DialogKeys, ColourMixerBoxes) {
    UiFixture f;
    ColorMixer mixer(f.prompter);
    int applied = -1;
    mixer.open(4, 128 + 256 * 64 + 65536 * 32, [&](int, ColorValue c) { applied = c; });
    ui::ColorDialog d(mixer, &f.window);
    d.show();
    ASSERT_EQ(d.boxes[0]->text(), "128");

    const std::vector<QWidget*> forward = focusCycle(&d, d.boxes[0], Qt::Key_Tab);
    for (QWidget* w : std::initializer_list<QWidget*>{d.boxes[1], d.boxes[2], d.sliders[0], d.sliders[1],
                                                      d.sliders[2], d.cmdApply, d.cmdClose})
        EXPECT_TRUE(contains(forward, w)) << w->objectName().toStdString();
    const std::vector<QWidget*> backward = focusCycle(&d, d.boxes[0], Qt::Key_Backtab);
    EXPECT_EQ(std::vector<QWidget*>(backward.rbegin(), backward.rend()), forward);

    for (QLineEdit* box : d.boxes)
        editsLikeAnyBox(&d, box);
    EXPECT_EQ(d.sliders[0]->value(), 128);
    EXPECT_EQ(d.sliders[1]->value(), 64);
    EXPECT_EQ(d.sliders[2]->value(), 32);

    // Enter reaches the box (the mixer has no default button, so nothing is
    // applied); Escape closes the dialog.
    QSignalSpy entered(d.boxes[1], &QLineEdit::returnPressed);
    d.boxes[1]->setFocus();
    press(&d, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(applied, -1);
    press(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(f.prompter.done());
}

} // namespace
} // namespace tess::test
