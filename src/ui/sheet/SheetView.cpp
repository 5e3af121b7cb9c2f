// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/SheetView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "sheet/GridSheet.h"
#include "ui/app/ToolArt.h"
#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"
#include "ui/sheet/LegendBoxView.h"

namespace tess::ui {
namespace {

QLabel* headerLabel(QWidget* parent, const char* name, bool boxed, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (boxed)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

void apply(QLabel* l, const LabelBox& box) {
    l->setGeometry(pxRect(box.rect.left, box.rect.top, box.rect.width, box.rect.height));
    QFont f("Arial");
    f.setPointSizeF(box.fontSize);
    l->setFont(f);
    l->setText(QString::fromStdString(box.text));
}

} // namespace

SheetView::SheetView(SheetWindow& model, QImageSurface& surface, QWidget* parent)
    : QWidget(parent), model_(model), surface_(surface) {
    setObjectName(QString::fromStdString(model.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    frameHeader_ = new QGroupBox(this);
    frameHeader_->setObjectName("frameHeader");
    QFont hf("Arial");
    hf.setPointSizeF(8.25);
    hf.setBold(true);
    frameHeader_->setFont(hf);
    lblDesigner_ = headerLabel(frameHeader_, "lblDesigner", true, Qt::AlignLeft);
    lblDescription_ = headerLabel(frameHeader_, "lblDescription", true, Qt::AlignLeft);
    lblCreated_ = headerLabel(frameHeader_, "lblCreated", true, Qt::AlignHCenter);
    lblRev_ = headerLabel(frameHeader_, "lblRev", true, Qt::AlignHCenter);
    label1_ = headerLabel(frameHeader_, "Label1", false, Qt::AlignLeft);
    label2_ = headerLabel(frameHeader_, "Label2", false, Qt::AlignLeft);
    for (QLabel* l : {lblDesigner_, lblDescription_, lblCreated_, lblRev_}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet("background: white;");
    }

    legend_ = new LegendBoxView(model_, this);

    setMouseTracking(true);
    surface_.setRefreshHandler([this] {
        // While the sheet is hidden for a full repaint the drawing piles up
        // and is shown in one go when the repaint ends.
        if (model_.hiddenForRepaint)
            return;
        const QRect dirty = surface_.takeDirtyRect();
        if (!dirty.isEmpty())
            update(dirty);
    });
}

QLabel* SheetView::label(const char* name) const {
    return findChild<QLabel*>(name);
}

void SheetView::detach() {
    detached_ = true;
    surface_.setRefreshHandler(nullptr);
    legend_->setEnabled(false);
    for (auto& [index, label] : notes_)
        label->removeEventFilter(this);
    setEnabled(false);
}

void SheetView::syncFromModel() {
    if (detached_)
        return;
    setGeometry(pxRect(model_.left, model_.top, model_.width(), model_.height()));
    const HeaderBox& h = model_.header();
    frameHeader_->setGeometry(pxRect(h.frame.left, h.frame.top, h.frame.width, h.frame.height));
    frameHeader_->setTitle(QString::fromStdString(h.caption));
    apply(lblDesigner_, h.lblDesigner);
    apply(lblDescription_, h.lblDescription);
    apply(lblCreated_, h.lblCreated);
    apply(lblRev_, h.lblRev);
    apply(label1_, h.label1);
    apply(label2_, h.label2);
    legend_->syncFromModel();
    syncNotes();
    applyCursor();
    update();
}

QLabel* SheetView::noteLabel(int index) const {
    auto it = notes_.find(index);
    return it == notes_.end() ? nullptr : it->second;
}

void SheetView::syncNotes() {
    const auto& labels = model_.notes.labels;
    for (auto it = notes_.begin(); it != notes_.end();) {
        if (!labels.count(it->first)) {
            delete it->second;
            it = notes_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [index, note] : labels) {
        QLabel*& l = notes_[index];
        if (!l) {
            l = new QLabel(this);
            l->setObjectName(QString("lblNote%1").arg(index));
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor(251, 251, 251));
            l->setPalette(pal);
            l->setProperty("noteIndex", index);
            l->installEventFilter(this);
            l->show();
        }
        QFont f("Arial");
        f.setPointSizeF(note.fontSize);
        l->setFont(f);
        l->setText(QString::fromStdString(note.text));
        l->setGeometry(pxRect(note.left, note.top, note.width, note.height));
        l->raise();
    }
}

namespace {

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? SheetWindow::LeftButton : 0) |
           (b & Qt::RightButton ? SheetWindow::RightButton : 0) |
           (b & Qt::MiddleButton ? SheetWindow::MiddleButton : 0);
}

} // namespace

void SheetView::mousePressEvent(QMouseEvent* event) {
    if (detached_)
        return;
    model_.mouseDown(buttonsOf(event->button()), twips(event->position().x()), twips(event->position().y()));
    afterMouse(true);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    if (detached_)
        return;
    model_.mouseMove(buttonsOf(event->buttons()), twips(event->position().x()), twips(event->position().y()));
    afterMouse(false);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (detached_)
        return;
    model_.mouseUp(buttonsOf(event->button()), twips(event->position().x()), twips(event->position().y()));
    afterMouse(true);
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (detached_)
        return;
    if (event->key() == Qt::Key_Delete) {
        model_.keyDown(46);
    } else if (event->key() == Qt::Key_Escape) {
        model_.keyPress(27);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    afterMouse(true);
}

void SheetView::applyCursor() {
    // Called on every mouse move: change the pointer only when it changes.
    if (model_.toolPointer == shownPointer_)
        return;
    shownPointer_ = model_.toolPointer;
    if (shownPointer_ == SheetWindow::kPanPointer)
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(toolCursor(shownPointer_));
}

void SheetView::wheelEvent(QWheelEvent* event) {
    if (detached_)
        return;
    // A notch moves the page a third of an inch.
    constexpr double kTwipsPerNotch = 480;
    const QPoint delta = event->angleDelta();
    const double notchesY = delta.y() / 120.0, notchesX = delta.x() / 120.0;
    if (event->modifiers() & Qt::ShiftModifier)
        model_.left += (notchesY + notchesX) * kTwipsPerNotch;
    else {
        model_.top += notchesY * kTwipsPerNotch;
        model_.left += notchesX * kTwipsPerNotch;
    }
    afterMouse(false);
    event->accept();
}

void SheetView::afterMouse(bool toolState) {
    const QRect place = pxRect(model_.left, model_.top, model_.width(), model_.height());
    if (place.topLeft() != pos())
        move(place.topLeft());
    applyCursor();
    const QRect overlay = overlayBounds();
    if (overlay != lastOverlay_) {
        update(lastOverlay_.united(overlay));
        lastOverlay_ = overlay;
    }
    if (toolState) {
        syncNotes();
        emit toolStateChanged();
    }
}

bool SheetView::eventFilter(QObject* watched, QEvent* event) {
    const QVariant indexValue = watched->property("noteIndex");
    if (!indexValue.isValid())
        return QWidget::eventFilter(watched, event);
    const int index = indexValue.toInt();
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::RightButton) {
            emit notePopupRequested(index, me->globalPosition().toPoint());
            return true;
        }
        model_.noteMouseDown(index, buttonsOf(me->button()), twips(me->position().x()),
                             twips(me->position().y()));
        return true;
    case QEvent::MouseMove:
        model_.noteMouseMove(index, buttonsOf(me->buttons()), twips(me->position().x()),
                             twips(me->position().y()));
        syncNotes();
        return true;
    case QEvent::MouseButtonRelease:
        model_.noteMouseUp(index);
        emit toolStateChanged();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QRect SheetView::overlayBounds() const {
    QRect r;
    auto add = [&](const TwipRect& t) {
        r = r.united(pxRect(t.left, t.top, t.width, t.height).adjusted(-3, -3, 3, 3));
    };
    if (model_.shapeSelectVisible)
        add(model_.shapeSelect);
    if (model_.shapeDragVisible)
        add(model_.shapeDrag);
    if (const auto* grid = dynamic_cast<const GridSheet*>(&model_)) {
        auto addLine = [&](double x1, double y1, double x2, double y2) {
            add(TwipRect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)});
        };
        if (grid->line1.visible)
            addLine(grid->line1.x1, grid->line1.y1, grid->line1.x2, grid->line1.y2);
        if (grid->lineDel.visible)
            addLine(grid->lineDel.x1, grid->lineDel.y1, grid->lineDel.x2, grid->lineDel.y2);
    }
    return r;
}

void SheetView::paintOverlays(QPainter& p) {
    auto rect = [](const TwipRect& t) { return QRectF(px(t.left), px(t.top), px(t.width), px(t.height)); };
    if (model_.shapeSelectVisible) {
        const QRectF r = rect(model_.shapeSelect);
        p.fillRect(r, QBrush(QColor(240, 240, 225), Qt::DiagCrossPattern));
        p.setPen(QPen(QColor(192, 192, 192), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (model_.shapeDragVisible) {
        const QRectF r = rect(model_.shapeDrag);
        p.fillRect(r, QBrush(Qt::black, Qt::DiagCrossPattern));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    if (const auto* grid = dynamic_cast<const GridSheet*>(&model_)) {
        if (grid->line1.visible) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(px(grid->line1.x1), px(grid->line1.y1)),
                       QPointF(px(grid->line1.x2), px(grid->line1.y2)));
        }
        if (grid->lineDel.visible) {
            p.setPen(QPen(QColor(255, 0, 0), 3));
            p.drawLine(QPointF(px(grid->lineDel.x1), px(grid->lineDel.y1)),
                       QPointF(px(grid->lineDel.x2), px(grid->lineDel.y2)));
        }
    }
}

void SheetView::paintEvent(QPaintEvent* event) {
    if (detached_)
        return;
    QPainter p(this);
    const QImage& image = surface_.image();
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), image, r);
    // Anything beyond the buffer shows the sheet's background.
    const QRect inside = r.intersected(QRect(QPoint(0, 0), image.size()));
    if (inside != r) {
        QRegion rest = QRegion(r).subtracted(QRegion(inside));
        for (const QRect& q : rest)
            p.fillRect(q, QColor(251, 251, 251));
    }
    paintOverlays(p);
}

} // namespace tess::ui
