// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend box on a sheet: a framed box captioned "LEGEND" whose entries and
// mouse handling come from the sheet model.
#include <QGroupBox>
#include <functional>

namespace tess {
class SheetWindow;
}

namespace tess::ui {

class LegendBoxView : public QGroupBox {
    Q_OBJECT
  public:
    LegendBoxView(SheetWindow& model, QWidget* parent);
    // Rebuilds the entries and places the box from the model.
    void syncFromModel();
    // Called after the mouse changed the model.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void applyPointer();
    SheetWindow& model_;
    std::function<void()> changed_;
};

} // namespace tess::ui
