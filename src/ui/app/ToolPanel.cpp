// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ToolPanel.h"

#include <QEvent>
#include <QMouseEvent>

#include "chart/SymbolTable.h"
#include "legend/GridColors.h"
#include "ui/app/SymbolArt.h"
#include "ui/platform/FirstShow.h"
#include "ui/platform/Twips.h"

namespace tess::ui {
namespace {

template <typename W> W* place(W* w, const char* name, double left, double top, double width, double height) {
    w->setObjectName(name);
    w->setGeometry(pxRect(left, top, width, height));
    return w;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, double left, double top,
                 double width, double height) {
    auto* f = place(new QGroupBox(caption, parent), name, left, top, width, height);
    f->setFlat(false);
    return f;
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& entries, double top) {
    auto* c = place(new QComboBox(parent), name, 120, top, 1575, 315);
    // The font before the entries: a list lays out its pop-up again at each
    // change of font, and an empty one costs next to nothing.
    QFont f("Arial");
    f.setPointSizeF(8.25);
    c->setFont(f);
    c->addItems(entries);
    return c;
}

QStringList perInch(const QString& unit) {
    QStringList out;
    for (int n = 3; n <= 15; ++n)
        out << QString("%1 %2/in").arg(n).arg(unit);
    return out;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& tip, double left, double top) {
    auto* b = place(new QToolButton(parent), name, left, top, 650, 600);
    b->setCheckable(true);
    b->setToolTip(tip);
    return b;
}

// Picture positions inside the symbol groups, by palette entry.
struct PicturePlace {
    int group;
    double left, top, width, height;
};
constexpr PicturePlace kPicturePlaces[16] = {
    {1, 135, 150, 300, 300}, {1, 470, 150, 300, 300}, {1, 810, 150, 300, 300}, {1, 1150, 150, 300, 300},
    {1, 135, 500, 300, 300}, {1, 470, 500, 300, 300}, {1, 810, 500, 300, 300}, {1, 1150, 500, 300, 300},
    {2, 135, 150, 495, 220}, {2, 135, 400, 495, 220}, {3, 135, 150, 495, 225}, {3, 135, 400, 495, 225},
    {2, 750, 150, 700, 220}, {2, 750, 400, 700, 220}, {3, 750, 150, 705, 225}, {3, 750, 400, 705, 225},
};

} // namespace

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("picMain");

    frameTools = frame(this, "frameTools", "TOOLS", 120, 80, 1575, 2250);
    chkSelect = toolButton(frameTools, "chkSelect", "Select cells.", 100, 270);
    chkSelect->setText("SEL");
    QFont selFont("Arial");
    selFont.setPointSizeF(9.75);
    chkSelect->setFont(selFont);
    chkPen =
        toolButton(frameTools, "chkPen", "DRAW using Pen selected from Color or Symbol pallet.", 825, 270);
    chkErase = toolButton(frameTools, "chkErase", "ERASE cells", 825, 900);
    chkFill = toolButton(frameTools, "chkFill", "FILL selected range.", 100, 900);
    chkCopy = toolButton(frameTools, "chkCopy", "COPY selected cells.", 100, 1530);
    chkMove = toolButton(frameTools, "chkMove", "MOVE selected cells.", 825, 1530);
    chkPen->setText("PEN");
    chkErase->setText("ERASE");
    chkFill->setText("FILL");
    chkCopy->setText("COPY");
    chkMove->setText("MOVE");
    for (QToolButton* b : {chkFill, chkCopy, chkMove})
        b->setEnabled(false);

    frameColor = frame(this, "frameColor", "SEL PEN", 120, 2400, 1575, 615);
    frameColor->setStyleSheet("QGroupBox#frameColor { font-weight: bold; color: rgb(128, 0, 0); }");
    lblColor = place(new QLabel(frameColor), "lblColor", 100, 255, 300, 300);
    lblColor->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblColor->setToolTip("No Color is Selected");
    imageSymbol = place(new QLabel(frameColor), "imageSymbol", 500, 255, 300, 300);
    imageSymbol->setScaledContents(true);
    imageSymbol->setToolTip("Selected Symbol");
    imageSymbol->hide();
    lblNoSymb = place(new QLabel(frameColor), "lblNoSymb", 500, 255, 300, 300);
    lblNoSymb->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblNoSymb->setAlignment(Qt::AlignCenter);
    lblNoSymb->setToolTip("No Symbol is Selected");

    framePalette = frame(this, "framePalette", "", 120, 2950, 1575, 1950);
    constexpr double xs[4] = {135, 470, 810, 1150};
    constexpr double ys[5] = {150, 495, 855, 1200, 1545};
    // Slot 5 stands left of slot 4 in the second row.
    constexpr int slotAt[5][4] = {
        {0, 1, 2, 3}, {5, 4, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}, {16, 17, 18, -1}};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int slot = slotAt[r][c];
            if (slot < 0)
                continue;
            const QByteArray name = "lbl" + QByteArray::number(slot);
            auto* well = place(new QLabel(framePalette), name.constData(), xs[c], ys[r], 300, 300);
            well->setFrameStyle(QFrame::Box | QFrame::Plain);
            well->setAutoFillBackground(true);
            well->installEventFilter(this);
            wells[slot] = well;
        }
    }
    cmdNoColor = place(new QPushButton(framePalette), "cmdNoColor", 1150, 1535, 350, 350);
    cmdNoColor->setToolTip("Remove Pen Color");

    const double groupTop = 2950 + 1950;
    for (int g = 0; g < 4; ++g) {
        const QByteArray name = "frameSymbols" + QByteArray::number(g + 1);
        frameSymbols[g] = frame(this, name.constData(), "", 120, groupTop, 1575, 1460);
        frameSymbols[g]->setVisible(g == 0);
    }
    for (int i = 0; i < 16; ++i) {
        const PaletteSymbol& sym = kPaletteSymbols[i];
        const PicturePlace& p = kPicturePlaces[i];
        const std::string control(sym.control);
        auto* b = place(new QToolButton(frameSymbols[p.group - 1]), control.c_str(), p.left, p.top, p.width,
                        p.height);
        b->setToolTip(QString::fromUtf8(sym.tooltip.data(), static_cast<int>(sym.tooltip.size())));
        b->setAutoRaise(true);
        b->setIconSize(b->size());
        // Drawing the symbol loads its font: left until the button shows.
        whenFirstShown(b, [b, &sym] {
            b->setIcon(symbolIcon(std::string(sym.key), sym.span, b->size(), b->devicePixelRatioF()));
        });
        pictureSymbols[i] = b;
    }
    constexpr double textXs[5] = {70, 361, 652, 943, 1234};
    for (int d = 1; d <= 9; ++d) {
        const QByteArray name = "lblSymb" + QByteArray::number(d);
        const double x = textXs[(d - 1) % 5];
        const double y = d <= 5 ? 150 : 480;
        auto* l = place(new QLabel(QString::number(d), frameSymbols[3]), name.constData(), x, y, 255, 255);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip("No Symbol");
        l->installEventFilter(this);
        textSymbols[d - 1] = l;
    }

    frameMore = frame(this, "frameMore", "more...", 120, groupTop + 1460 - 615, 1575, 615);
    frameMore->setStyleSheet("QGroupBox#frameMore { font-weight: bold; }");
    constexpr double cmdXs[4] = {50, 320, 590, 870};
    for (int g = 0; g < 4; ++g) {
        const QByteArray name = "cmd" + QByteArray::number(g + 1);
        auto* b = place(new QPushButton(QString::number(g + 1), frameMore), name.constData(), cmdXs[g], 250,
                        250, 255);
        b->setToolTip(QString("Select Symbol group %1").arg(g + 1));
        groupButtons[g] = b;
    }
    cmdNoSymbol = place(new QPushButton(frameMore), "cmdNoSymbol", 1170, 180, 350, 350);
    cmdNoSymbol->setToolTip("Remove Pen Symbol");
    frameMore->raise();

    const double listTop = groupTop + 1460 + 150;
    comboSquares = list(this, "comboSquares", perInch("squares"), listTop);
    comboStitches = list(this, "comboStitches", perInch("stitches"), listTop);
    comboRows = list(this, "comboRows", perInch("rows"), listTop + 315 + 50);
    comboGridColor = list(this, "comboGridColor", {}, 2950 + 1950 + 150);
    comboBrickOrientation =
        list(this, "comboBrickOrientation", {"BrickOrient Horz", "BrickOrient Vert"}, 2950 + 1950 + 515);
    comboGrid = list(this, "comboGrid", {"Grid .12", "Grid .18", "Grid .25"}, 2950 + 1950 + 880);
    for (QComboBox* c : {comboStitches, comboRows, comboGridColor, comboBrickOrientation, comboGrid})
        c->hide();

    setMinimumWidth(px(1845));
    setFixedWidth(px(1845));
}

bool ToolPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 19; ++i) {
            if (watched == wells[i]) {
                emit wellClicked(i);
                return true;
            }
        }
        for (int d = 0; d < 9; ++d) {
            if (watched == textSymbols[d]) {
                emit textSymbolClicked(d + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tess::ui
