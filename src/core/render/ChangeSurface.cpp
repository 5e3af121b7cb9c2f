// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ChangeSurface.h"

#include <algorithm>
#include <cmath>

namespace tess {
namespace {

int32_t floorPx(double v) {
    return static_cast<int32_t>(std::floor(v));
}
int32_t ceilPx(double v) {
    return static_cast<int32_t>(std::ceil(v));
}

} // namespace

ChangeSurface::ChangeSurface(double twipsPerPixel, std::string windowName, int32_t backColor)
    : tpp_(twipsPerPixel), windowName_(std::move(windowName)), backColor_(backColor) {}

void ChangeSurface::touch(const PixelRect& r) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (!touchedAny_) {
        touched_ = r;
        touchedAny_ = true;
        return;
    }
    touched_.left = std::min(touched_.left, r.left);
    touched_.top = std::min(touched_.top, r.top);
    touched_.right = std::max(touched_.right, r.right);
    touched_.bottom = std::max(touched_.bottom, r.bottom);
}

void ChangeSurface::line(double x1, double y1, double x2, double y2, int32_t) {
    // A pen of w pixels lights up to w pixels either side of the line.
    const int reach = std::max(1, penWidth_);
    touch({floorPx(std::min(x1, x2) / tpp_) - reach, floorPx(std::min(y1, y2) / tpp_) - reach,
           ceilPx(std::max(x1, x2) / tpp_) + reach + 1, ceilPx(std::max(y1, y2) / tpp_) + reach + 1});
}

void ChangeSurface::circle(double cx, double cy, double radius, int32_t) {
    const int reach = std::max(1, penWidth_);
    touch({floorPx((cx - radius) / tpp_) - reach, floorPx((cy - radius) / tpp_) - reach,
           ceilPx((cx + radius) / tpp_) + reach + 1, ceilPx((cy + radius) / tpp_) + reach + 1});
}

double ChangeSurface::textWidth(const std::string& text) {
    // Arial's digits are 0.556 em wide; a point is 20 twips.
    return static_cast<double>(text.size()) * 0.556 * fontSize_ * 20;
}

double ChangeSurface::textHeight(const std::string&) {
    return 1.15 * fontSize_ * 20;
}

void ChangeSurface::drawText(double x, double y, const std::string& text) {
    const double w = textWidth(text), h = textHeight(text);
    touch({floorPx(x / tpp_) - 1, floorPx(y / tpp_) - 1, ceilPx((x + w) / tpp_) + 2,
           ceilPx((y + h) / tpp_) + 2});
}

void ChangeSurface::refresh() {
    if (refreshHandler_)
        refreshHandler_();
}

ChangeSurface::Touched ChangeSurface::takeTouched() {
    Touched t;
    t.everything = everything_;
    if (touchedAny_)
        t.rect = touched_;
    everything_ = false;
    touchedAny_ = false;
    touched_ = {};
    return t;
}

} // namespace tess
