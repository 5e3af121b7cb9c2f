// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/TopToolBar.h"

#include "ui/platform/Twips.h"
#include "ui/platform/WindowFonts.h"

namespace tess::ui {
namespace {

QComboBox* list(QWidget* parent, const char* name, const QString& tip, const QStringList& entries,
                double left, double width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(pxRect(left, 60, width, 315));
    c->setToolTip(tip);
    // The font before the entries: a list lays out its pop-up again at each
    // change of font, and an empty one costs next to nothing.
    QFont f("Arial");
    f.setPointSizeF(8.25);
    c->setFont(f);
    c->addItems(entries);
    return c;
}

QToolButton* lineTool(QWidget* parent, const char* name, const QString& tip, double left) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(pxRect(left, 50, 350, 350));
    b->setCheckable(true);
    b->setToolTip(tip);
    return b;
}

} // namespace

TopToolBar::TopToolBar(QWidget* parent) : QWidget(parent) {
    setObjectName("picToolbar");
    // Laid out for the Windows dialog font; its lists name Arial. Set before
    // the controls are made, they take it as they come instead of each
    // being told of a change.
    setFont(windowsDialogFont());
    setFixedHeight(px(475));
    comboOrientation =
        list(this, "comboOrientation", "Sheet Orientation", {"Portrait", "Landscape"}, 50, 1750);
    comboScale = list(this, "comboScale", "View Scale", {"100%", "75%"}, 1875, 975);
    cmdNote = new QPushButton(this);
    cmdNote->setObjectName("cmdNote");
    cmdNote->setGeometry(pxRect(3000, 50, 350, 350));
    cmdNote->setToolTip("Add a Note");
    cmdNote->setText("N");
    cmdNote->setStyleSheet("QPushButton#cmdNote { background-color: rgb(192, 192, 255); }");
    chkDrawLine = lineTool(this, "chkDrawLine", "DRAW LINE", 3500);
    chkDeleteLine = lineTool(this, "chkDeleteLine", "Select Line for Deletion", 3870);
    comboLineWidth =
        list(this, "comboLineWidth", "", {"Line Width = 1", "Line Width = 2", "Line Width = 3"}, 4400, 1575);
}

} // namespace tess::ui
