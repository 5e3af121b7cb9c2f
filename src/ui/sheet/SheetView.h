// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sheet window on screen: shows the sheet model's back buffer and places the
// model's controls (header box, ...) from their twips. Mouse events go to the
// model converted to twips.
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <map>

#include "sheet/SheetWindow.h"

namespace tess {
class QImageSurface;
}

namespace tess::ui {

class SheetView : public QWidget {
    Q_OBJECT
  public:
    SheetView(SheetWindow& model, QImageSurface& surface, QWidget* parent = nullptr);

    SheetWindow& model() { return model_; }
    QImageSurface& surface() { return surface_; }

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

  signals:
    // A press or release may have changed tool buttons or menus.
    void toolStateChanged();
    // The user asked for a note's pop-up menu.
    void notePopupRequested(int index, QPoint globalPos);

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
    QImageSurface& surface_;
    QGroupBox* frameHeader_;
    QLabel *lblDesigner_, *lblDescription_, *lblCreated_, *lblRev_, *label1_, *label2_;
    class LegendBoxView* legend_;
    std::map<int, QLabel*> notes_;
    QRect lastOverlay_;
    bool detached_ = false;
    int shownPointer_ = -1;
};

} // namespace tess::ui
