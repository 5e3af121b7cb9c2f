// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/SheetScroller.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "render/ViewZoom.h"
#include "ui/sheet/SheetView.h"

namespace tess::ui {

SheetScroller::SheetScroller(QWidget* client) : QObject(client), client_(client) {
    h_ = new QScrollBar(Qt::Horizontal, client);
    h_->setObjectName("sheetScrollHorizontal");
    v_ = new QScrollBar(Qt::Vertical, client);
    v_->setObjectName("sheetScrollVertical");
    for (QScrollBar* bar : {h_, v_}) {
        bar->hide();
        bar->setSingleStep(40);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    }
    client_->installEventFilter(this);
}

void SheetScroller::setView(SheetView* view) {
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    if (view_)
        connect(view_, &SheetView::placeChanged, this, [this] { follow(); });
    follow();
}

QRect SheetScroller::viewport() const {
    return QRect(0, 0, client_->width() - (v_->isVisible() ? v_->width() : 0),
                 client_->height() - (h_->isVisible() ? h_->height() : 0));
}

bool SheetScroller::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        follow();
    return QObject::eventFilter(watched, event);
}

void SheetScroller::follow() {
    following_ = true;
    if (!view_) {
        h_->hide();
        v_->hide();
        following_ = false;
        return;
    }
    const int t = client_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, h_);
    const QRect r = view_->geometry();
    const int w = client_->width(), h = client_->height();
    // A bar takes room from the other direction, which may then need its own.
    bool needH = false, needV = false;
    for (int pass = 0; pass < 2; ++pass) {
        needH = r.width() + 2 * kMargin > w - (needV ? t : 0);
        needV = r.height() + 2 * kMargin > h - (needH ? t : 0);
    }
    const int viewW = std::max(1, w - (needV ? t : 0)), viewH = std::max(1, h - (needH ? t : 0));
    // The value is how far the sheet's edge has moved past the margin; a
    // sheet panned beyond the range widens it rather than jump back.
    auto set = [](QScrollBar* bar, bool need, int value, int extent, int page) {
        bar->setVisible(need);
        if (!need)
            return;
        const int most = std::max(0, extent - page);
        bar->setRange(std::min(0, value), std::max(most, value));
        bar->setPageStep(page);
        bar->setValue(value);
        bar->raise();
    };
    h_->setGeometry(0, h - t, viewW, t);
    v_->setGeometry(w - t, 0, t, viewH);
    set(h_, needH, kMargin - r.x(), r.width() + 2 * kMargin, viewW);
    set(v_, needV, kMargin - r.y(), r.height() + 2 * kMargin, viewH);
    following_ = false;
}

void SheetScroller::scrolled() {
    if (following_ || !view_)
        return;
    QPoint at = view_->pos();
    if (h_->isVisible())
        at.setX(kMargin - h_->value());
    if (v_->isVisible())
        at.setY(kMargin - v_->value());
    view_->scrollTo(at);
}

ZoomBox::ZoomBox(QWidget* parent) : QComboBox(parent) {
    setObjectName("zoomBox");
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setToolTip("Zoom: pick a size or type a percentage from 25% to 800%");
    for (int percent : {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 600, 800})
        addItem(QString("%1%").arg(percent), percent / 100.0);
    connect(this, &QComboBox::activated, this, [this] { take(); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { take(); });
    showZoom(1);
}

void ZoomBox::showZoom(double zoom) {
    const QSignalBlocker block(this);
    setEditText(QString("%1%").arg(static_cast<int>(std::lround(zoom * 100))));
}

double ZoomBox::parseZoom(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith('%'))
        t.chop(1);
    bool ok = false;
    const double percent = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(percent) && percent > 0 ? percent / 100 : 0;
}

void ZoomBox::take() {
    const double zoom = parseZoom(currentText());
    if (zoom <= 0) {
        // Not a percentage: the box shows the zoom as it is.
        emit zoomRequested(0);
        return;
    }
    emit zoomRequested(clampZoom(zoom));
}

} // namespace tess::ui
