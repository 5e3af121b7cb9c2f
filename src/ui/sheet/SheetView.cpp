// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/SheetView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "render/ChangeSurface.h"
#include "sheet/GridSheet.h"
#include "ui/app/ToolArt.h"
#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"
#include "ui/sheet/LegendBoxView.h"
#include "ui/sheet/SheetArea.h"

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

void apply(QLabel* l, const LabelBox& box, const QRect& place, double zoom) {
    l->setGeometry(place);
    QFont f("Arial");
    f.setPointSizeF(box.fontSize * zoom);
    l->setFont(f);
    l->setText(QString::fromStdString(box.text));
}

} // namespace

SheetView::SheetView(SheetWindow& model, DrawSurface& surface, QWidget* parent)
    : QWidget(parent), model_(model), surface_(surface), buffer_(dynamic_cast<QImageSurface*>(&surface)),
      changes_(dynamic_cast<ChangeSurface*>(&surface)) {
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

    refreshMapping();
    legend_ = new LegendBoxView(model_, this);
    legend_->setMapping(&mapping_);

    setMouseTracking(true);
    // The surface's pixels are the sheet at 100 %: they cover zoom times as many of the view's.
    auto showDirty = [this](const QRect& dirty) {
        const double z = mapping_.zoom;
        update(z == 1 ? dirty
                      : QRectF(dirty.x() * z, dirty.y() * z, dirty.width() * z, dirty.height() * z)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1));
    };
    if (buffer_)
        buffer_->setRefreshHandler([this, showDirty] {
            // While the sheet is hidden for a full repaint the drawing piles up
            // and is shown in one go when the repaint ends.
            if (model_.hiddenForRepaint)
                return;
            const QRect dirty = buffer_->takeDirtyRect();
            if (!dirty.isEmpty())
                showDirty(dirty);
        });
    if (changes_)
        changes_->setRefreshHandler([this, showDirty] {
            if (model_.hiddenForRepaint)
                return;
            const ChangeSurface::Touched t = changes_->takeTouched();
            if (t.everything)
                update();
            else if (!t.empty())
                showDirty(
                    QRect(QPoint(t.rect.left, t.rect.top), QPoint(t.rect.right - 1, t.rect.bottom - 1)));
        });
}

void SheetView::scrollTo(QPoint at) {
    if (detached_)
        return;
    model_.left = mapping_.toTwips(at.x());
    model_.top = mapping_.toTwips(at.y());
    if (place() != pos())
        move(place());
    emit placeChanged();
}

QLabel* SheetView::label(const char* name) const {
    return findChild<QLabel*>(name);
}

void SheetView::detach() {
    detached_ = true;
    if (buffer_)
        buffer_->setRefreshHandler(nullptr);
    if (changes_)
        changes_->setRefreshHandler(nullptr);
    legend_->setEnabled(false);
    for (auto& [index, label] : notes_)
        label->removeEventFilter(this);
    setEnabled(false);
}

QPoint SheetView::place() const {
    return QPoint(static_cast<int>(std::lround(mapping_.toLogical(model_.left))),
                  static_cast<int>(std::lround(mapping_.toLogical(model_.top))));
}

QRect SheetView::viewRect(const TwipRect& r) const {
    auto at = [this](double twips) { return static_cast<int>(std::lround(mapping_.toLogical(twips))); };
    return QRect(at(r.left), at(r.top), at(r.width), at(r.height));
}

void SheetView::refreshMapping() {
    mapping_.baseTwipsPerPixel = screenTwipsPerPixel();
    mapping_.deviceRatio = devicePixelRatioF();
}

void SheetView::setZoom(double zoom, QPointF anchor) {
    if (detached_)
        return;
    refreshMapping();
    const double before = mapping_.zoom;
    const double after = clampZoom(zoom);
    if (after == before)
        return;
    // The sheet point under the anchor stays where it is in the parent.
    const QPointF placeNow = place();
    const QPointF placeThen = placeNow + anchor - anchor * (after / before);
    mapping_.zoom = after;
    model_.left = mapping_.toTwips(placeThen.x());
    model_.top = mapping_.toTwips(placeThen.y());
    syncFromModel();
    lastOverlay_ = overlayBounds();
    emit zoomChanged(after);
}

void SheetView::syncFromModel() {
    if (detached_)
        return;
    refreshMapping();
    setGeometry(QRect(place(), viewRect(TwipRect{0, 0, model_.width(), model_.height()}).size()));
    const HeaderBox& h = model_.header();
    frameHeader_->setGeometry(viewRect(h.frame));
    QFont hf = frameHeader_->font();
    hf.setPointSizeF(8.25 * mapping_.zoom);
    frameHeader_->setFont(hf);
    frameHeader_->setTitle(QString::fromStdString(h.caption));
    const double z = mapping_.zoom;
    apply(lblDesigner_, h.lblDesigner, viewRect(h.lblDesigner.rect), z);
    apply(lblDescription_, h.lblDescription, viewRect(h.lblDescription.rect), z);
    apply(lblCreated_, h.lblCreated, viewRect(h.lblCreated.rect), z);
    apply(lblRev_, h.lblRev, viewRect(h.lblRev.rect), z);
    apply(label1_, h.label1, viewRect(h.label1.rect), z);
    apply(label2_, h.label2, viewRect(h.label2.rect), z);
    legend_->syncFromModel();
    if (changes_) {
        // A chart of any size shows its texts and legend beside the view.
        frameHeader_->hide();
        legend_->hide();
    }
    syncNotes();
    applyCursor();
    update();
    emit placeChanged();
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
        f.setPointSizeF(note.fontSize * mapping_.zoom);
        l->setFont(f);
        l->setText(QString::fromStdString(note.text));
        l->setGeometry(viewRect(TwipRect{note.left, note.top, note.width, note.height}));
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
    const QPointF at = toTwips(event->position());
    model_.mouseDown(buttonsOf(event->button()), at.x(), at.y());
    afterMouse(true);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    if (detached_)
        return;
    const QPointF at = toTwips(event->position());
    model_.mouseMove(buttonsOf(event->buttons()), at.x(), at.y());
    afterMouse(false);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (detached_)
        return;
    const QPointF at = toTwips(event->position());
    model_.mouseUp(buttonsOf(event->button()), at.x(), at.y());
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
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms around the pointer, a step per notch.
        if (delta.y() != 0)
            setZoom(delta.y() > 0 ? zoomInStep(zoom()) : zoomOutStep(zoom()), event->position());
        event->accept();
        return;
    }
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
    const QPoint at = place();
    if (at != pos()) {
        move(at);
        emit placeChanged();
    }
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
        model_.noteMouseDown(index, buttonsOf(me->button()), toTwips(me->position()).x(),
                             toTwips(me->position()).y());
        return true;
    case QEvent::MouseMove:
        model_.noteMouseMove(index, buttonsOf(me->buttons()), toTwips(me->position()).x(),
                             toTwips(me->position()).y());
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
    auto add = [&](const TwipRect& t) { r = r.united(viewRect(t).adjusted(-3, -3, 3, 3)); };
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
    auto rect = [this](const TwipRect& t) { return QRectF(viewRect(t)); };
    auto at = [this](double x, double y) {
        return QPointF(std::lround(mapping_.toLogical(x)), std::lround(mapping_.toLogical(y)));
    };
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
            p.drawLine(at(grid->line1.x1, grid->line1.y1), at(grid->line1.x2, grid->line1.y2));
        }
        if (grid->lineDel.visible) {
            p.setPen(QPen(QColor(255, 0, 0), 3));
            p.drawLine(at(grid->lineDel.x1, grid->lineDel.y1), at(grid->lineDel.x2, grid->lineDel.y2));
        }
    }
}

void SheetView::paintEvent(QPaintEvent* event) {
    if (detached_)
        return;
    QPainter p(this);
    refreshMapping();
    if (!buffer_ || mapping_.zoom != 1 || mapping_.deviceRatio != 1) {
        // Painted afresh at the screen's resolution from the chart, only the
        // rectangle asked for and that in tiles: at 800 % an image of the
        // whole page would not fit in memory.
        constexpr int kTile = 512;
        const QRect r = event->rect() & rect();
        for (int y = r.top(); y <= r.bottom(); y += kTile)
            for (int x = r.left(); x <= r.right(); x += kTile) {
                const QRect tile = QRect(x, y, kTile, kTile) & r;
                p.drawImage(tile.topLeft(), paintSheetArea(model_, mapping_, tile));
            }
        paintOverlays(p);
        return;
    }
    const QImage& image = buffer_->image();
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
