// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface with no pixels: it remembers which device pixels a drawing would
// have touched, and nothing else. A chart of any size has no back buffer (a
// 1,000 x 1,000 chart is far larger than any image); its view paints what it
// shows straight from the chart, and its sheet draws on this surface so that
// every edit says which pixels to paint again.
#include <functional>
#include <string>

#include "render/DrawSurface.h"

namespace tess {

class ChangeSurface : public DrawSurface {
  public:
    ChangeSurface(double twipsPerPixel, std::string windowName, int32_t backColor);

    double twipsPerPixelX() const override { return tpp_; }
    double twipsPerPixelY() const override { return tpp_; }
    bool isPrinter() const override { return false; }
    std::string windowName() const override { return windowName_; }
    int32_t backColor() const override { return backColor_; }

    // Everything is to be painted again.
    void clear() override { everything_ = true; }
    void fillRect(const PixelRect& r, int32_t) override { touch(r); }
    void roundRect(const PixelRect& r, int32_t, int) override { touch(r); }
    void outlineRect(const PixelRect& r, int32_t) override {
        touch({r.left, r.top, r.right + 1, r.bottom + 1});
    }
    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    int penWidth() const override { return penWidth_; }
    void line(double x1, double y1, double x2, double y2, int32_t color) override;
    void circle(double cx, double cy, double radius, int32_t color) override;

    void setFont(const std::string& name, double points) override {
        fontName_ = name;
        fontSize_ = points;
    }
    void setFontSize(double points) override { fontSize_ = points; }
    std::string fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    // Measured roughly as Arial sets digits and letters; a platform with
    // fonts measures them exactly.
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    void setTextColor(int32_t color) override { textColor_ = color; }
    int32_t textColor() const override { return textColor_; }
    void drawText(double x, double y, const std::string& text) override;

    // Tells the handler, which takes what was touched.
    void refresh() override;
    void setRefreshHandler(std::function<void()> handler) { refreshHandler_ = std::move(handler); }

    // Device pixels to paint again, [left, right) x [top, bottom).
    void touch(const PixelRect& r);
    struct Touched {
        bool everything = false;
        PixelRect rect; // empty (right <= left) when nothing but everything
        bool empty() const { return !everything && (rect.right <= rect.left || rect.bottom <= rect.top); }
    };
    // What was touched since the last call.
    Touched takeTouched();

  private:
    double tpp_;
    std::string windowName_;
    int32_t backColor_;
    int penWidth_ = 1;
    std::string fontName_ = "Arial";
    double fontSize_ = 8;
    int32_t textColor_ = 0;
    bool everything_ = false;
    bool touchedAny_ = false;
    PixelRect touched_;
    std::function<void()> refreshHandler_;
};

} // namespace tess
