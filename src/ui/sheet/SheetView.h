// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sheet window on screen: shows the sheet model's back buffer and places the
// model's controls (header box, ...) from their twips. Mouse events go to the
// model converted to twips. A chart of any size has no back buffer: its view
// paints what it shows straight from the chart, and only what changed.
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <map>

#include "render/ViewZoom.h"
#include "sheet/SheetWindow.h"

namespace tess {
class ChangeSurface;
class QImageSurface;
} // namespace tess

namespace tess::ui {

class SheetView : public QWidget {
    Q_OBJECT
  public:
    // surface: the sheet's back buffer (a QImageSurface), or the change
    // surface of a chart of any size.
    SheetView(SheetWindow& model, DrawSurface& surface, QWidget* parent = nullptr);

    SheetWindow& model() { return model_; }
    DrawSurface& surface() { return surface_; }
    // True for a chart of any size: no header box, no legend box, no buffer.
    bool showsDocument() const { return changes_ != nullptr; }
    // Moves the sheet to this place in its parent (logical pixels).
    void scrollTo(QPoint place);

    // Re-reads the model: window place and size, header box.
    virtual void syncFromModel();
    // The sheet is going away: from now on the view neither paints nor
    // forwards anything.
    void detach();

    QGroupBox* frameHeader() { return frameHeader_; }
    class LegendBoxView* legendBox() {
        return legend_;
    }
    QLabel* label(const char* name) const;
    // The note label widget of a note index, or nullptr.
    QLabel* noteLabel(int index) const;

    // The window's zoom, 25 %..800 %. Changing it keeps the sheet point at
    // anchor (the view's logical pixels) where it is on the screen.
    double zoom() const { return mapping_.zoom; }
    void setZoom(double zoom, QPointF anchor);
    void setZoom(double zoom) { setZoom(zoom, QPointF(width() / 2.0, height() / 2.0)); }
    // The mapping every tool goes through: the view's pixels to sheet twips.
    const ViewMapping& mapping() const { return mapping_; }
    // A rectangle of sheet twips in the view's logical pixels, and back.
    QRect viewRect(const TwipRect& r) const;
    QPointF toTwips(QPointF logical) const {
        return {mapping_.toTwips(logical.x()), mapping_.toTwips(logical.y())};
    }

  signals:
    // A press or release may have changed tool buttons or menus.
    void toolStateChanged();
    // The user asked for a note's pop-up menu.
    void notePopupRequested(int index, QPoint globalPos);
    // Ctrl+wheel changed the zoom.
    void zoomChanged(double zoom);
    // The sheet moved or changed its size in its parent.
    void placeChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel slides the sheet like a pan: up and down, or sideways with Shift.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Brings the window's place, pointer and overlay shapes up to date after the mouse.
    void afterMouse(bool toolState);
    void applyCursor();
    void syncNotes();
    void paintOverlays(QPainter& p);
    QRect overlayBounds() const;

    SheetWindow& model_;
    DrawSurface& surface_;
    QImageSurface* buffer_;
    ChangeSurface* changes_;
    QGroupBox* frameHeader_;
    QLabel *lblDesigner_, *lblDescription_, *lblCreated_, *lblRev_, *label1_, *label2_;
    class LegendBoxView* legend_;
    std::map<int, QLabel*> notes_;
    // Where the window stands in its parent at the current zoom.
    QPoint place() const;
    void refreshMapping();

    ViewMapping mapping_;
    QRect lastOverlay_;
    bool detached_ = false;
    int shownPointer_ = -1;
};

} // namespace tess::ui
