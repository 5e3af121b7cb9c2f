// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/LegendBoxView.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "sheet/SheetWindow.h"
#include "ui/app/SymbolArt.h"
#include "ui/platform/Twips.h"

namespace tess::ui {
namespace {

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? SheetWindow::LeftButton : 0) |
           (b & Qt::RightButton ? SheetWindow::RightButton : 0) |
           (b & Qt::MiddleButton ? SheetWindow::MiddleButton : 0);
}

// The palette key of a legend picture is the control's name; the pen key drops "image".
std::string penKeyOf(const std::string& legendKey) {
    return legendKey.rfind("image", 0) == 0 ? legendKey.substr(5) : legendKey;
}

} // namespace

QRect LegendBoxView::rectOf(const TwipRect& r) const {
    if (!mapping_)
        return pxRect(r.left, r.top, r.width, r.height);
    auto at = [this](double twips) { return static_cast<int>(std::lround(mapping_->toLogical(twips))); };
    return QRect(at(r.left), at(r.top), at(r.width), at(r.height));
}

double LegendBoxView::twipsAt100(double logical) {
    return twips(logical);
}

LegendBoxView::LegendBoxView(SheetWindow& model, QWidget* parent)
    : QGroupBox("LEGEND", parent), model_(model) {
    setObjectName("frameLegend");
    QFont f("Arial");
    f.setPointSizeF(8.25);
    setFont(f);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void LegendBoxView::syncFromModel() {
    const LegendBox& box = model_.legend;
    setGeometry(rectOf(box.rect));
    setVisible(box.visible);
    QFont frameFont("Arial");
    frameFont.setPointSizeF(8.25 * zoom());
    setFont(frameFont);
    qDeleteAll(findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly));

    int k = 1;
    for (const LegendSwatch& s : box.lblColor) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("lblColor%1").arg(k++));
        l->setGeometry(rectOf(s.rect));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignCenter);
        if (s.tag == "color") {
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window,
                         QColor(s.background & 255, (s.background >> 8) & 255, (s.background >> 16) & 255));
            l->setPalette(pal);
        } else {
            l->setText(QString::fromStdString(s.caption));
        }
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->show();
    }
    k = 1;
    for (const LegendPicture& p : box.imageSymbol) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("imageSymbol%1").arg(k++));
        l->setGeometry(rectOf(p.rect));
        l->setPixmap(symbolPicture(penKeyOf(p.tag), p.span, l->size(), l->devicePixelRatioF()));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->show();
    }
    k = 1;
    for (const LabelBox& t : box.lblText) {
        auto* l = new QLabel(QString::fromStdString(t.text), this);
        l->setObjectName(QString("lblText%1").arg(k++));
        l->setGeometry(rectOf(t.rect));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        QFont f("Arial");
        f.setPointSizeF(t.fontSize * zoom());
        l->setFont(f);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->show();
    }
    applyPointer();
}

void LegendBoxView::applyPointer() {
    switch (model_.legend.pointer) {
    case Pointer::SizeWE:
        setCursor(Qt::SizeHorCursor);
        break;
    case Pointer::SizeAll:
        setCursor(Qt::SizeAllCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void LegendBoxView::mousePressEvent(QMouseEvent* event) {
    model_.legendMouseDown(buttonsOf(event->button()), toTwips(event->position().x()),
                           toTwips(event->position().y()));
    applyPointer();
}

void LegendBoxView::mouseMoveEvent(QMouseEvent* event) {
    const TwipRect before = model_.legend.rect;
    model_.legendMouseMove(buttonsOf(event->buttons()), toTwips(event->position().x()),
                           toTwips(event->position().y()));
    if (!(model_.legend.rect == before)) {
        const bool widthChanged = model_.legend.rect.width != before.width;
        if (widthChanged)
            syncFromModel();
        else
            setGeometry(rectOf(model_.legend.rect));
        if (changed_)
            changed_();
    }
    applyPointer();
}

void LegendBoxView::mouseReleaseEvent(QMouseEvent*) {
    model_.legendMouseUp();
    applyPointer();
}

} // namespace tess::ui
