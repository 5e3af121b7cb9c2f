// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scroll bars along the client area's right and bottom edges, shown when the
// sheet (or a chart of any size) is larger than the window, and the zoom box:
// the window's zoom, which the user may type. The sheet's place in the window
// stays the model's own (panning and the wheel move it too); the bars follow
// it and move it.
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QScrollBar>

namespace tess::ui {

class SheetView;

class SheetScroller : public QObject {
    Q_OBJECT
  public:
    explicit SheetScroller(QWidget* client);

    // The view the bars follow; nullptr when no chart is open.
    void setView(SheetView* view);
    QScrollBar* horizontalBar() const { return h_; }
    QScrollBar* verticalBar() const { return v_; }
    // The part of the client area the bars leave uncovered.
    QRect viewport() const;
    // The room kept round a sheet scrolled to its edge, logical pixels.
    static constexpr int kMargin = 8;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();
    void scrolled();

    QWidget* client_;
    QPointer<SheetView> view_;
    QScrollBar* h_;
    QScrollBar* v_;
    bool following_ = false;
};

// The zoom as a percentage the user can pick or type ("150%" or "150").
class ZoomBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ZoomBox(QWidget* parent = nullptr);
    // Shows a zoom (1 for 100 %).
    void showZoom(double zoom);
    // The zoom a typed text asks for; 0 when it is not a percentage.
    static double parseZoom(const QString& text);

  signals:
    void zoomRequested(double zoom);

  private:
    void take();
};

} // namespace tess::ui
