// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/SheetSurfaces.h"

#include <cmath>

#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"

namespace tess::ui {
namespace {

// Remembers what changed, and measures text as the view's painting will.
class QtChangeSurface final : public ChangeSurface {
  public:
    QtChangeSurface(double tpp, const std::string& windowName)
        : ChangeSurface(tpp, windowName, QImageSurface::kSheetBackground), measure_(1, 1, tpp, windowName) {}
    void setFont(const std::string& name, double points) override {
        ChangeSurface::setFont(name, points);
        measure_.setFont(name, points);
    }
    void setFontSize(double points) override {
        ChangeSurface::setFontSize(points);
        measure_.setFontSize(points);
    }
    double textWidth(const std::string& text) override { return measure_.textWidth(text); }
    double textHeight(const std::string& text) override { return measure_.textHeight(text); }

  private:
    QImageSurface measure_;
};

} // namespace

std::unique_ptr<DrawSurface> SheetSurfaces::createSheetSurface(const std::string& windowName) {
    const double tpp = screenTwipsPerPixel();
    const int side = static_cast<int>(std::ceil(15840 / tpp)) + 1;
    return std::make_unique<QImageSurface>(side, side, tpp, windowName);
}

std::unique_ptr<ChangeSurface> SheetSurfaces::createChangeSurface(const std::string& windowName) {
    return std::make_unique<QtChangeSurface>(screenTwipsPerPixel(), windowName);
}

} // namespace tess::ui
