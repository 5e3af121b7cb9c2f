// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend box on a sheet: a framed box captioned "LEGEND" whose entries and
// mouse handling come from the sheet model.
#include <QGroupBox>
#include <functional>

#include "render/ViewZoom.h"

namespace tess {
class SheetWindow;
struct TwipRect;
} // namespace tess

namespace tess::ui {

class LegendBoxView : public QGroupBox {
    Q_OBJECT
  public:
    LegendBoxView(SheetWindow& model, QWidget* parent);
    // Rebuilds the entries and places the box from the model.
    void syncFromModel();
    // Called after the mouse changed the model.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    // The sheet view's zoom, which the box's place, entries and mouse follow.
    void setMapping(const ViewMapping* mapping) { mapping_ = mapping; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void applyPointer();
    QRect rectOf(const TwipRect& r) const;
    double zoom() const { return mapping_ ? mapping_->zoom : 1; }
    double toTwips(double logical) const {
        return mapping_ ? mapping_->toTwips(logical) : twipsAt100(logical);
    }
    static double twipsAt100(double logical);
    SheetWindow& model_;
    const ViewMapping* mapping_ = nullptr;
    std::function<void()> changed_;
};

} // namespace tess::ui
