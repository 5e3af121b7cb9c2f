// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page-sized image as the printer: the sheet's own image surface (its fast
// fills, cached strokes and laid-out symbols, the same pixel rules) at the
// page's resolution, white, and reporting itself as the printer so cell
// painting takes the printer's rules (bead corners in printer pixels).
#include <QImage>
#include <memory>

#include "platform/QImageSurface.h"
#include "render/DrawSurface.h"
#include "render/TextFit.h"

namespace tess::ui {

class PaperImageSurface final : public DrawSurface, public TextFitMemo {
  public:
    // A Letter page at dpi dots per inch, portrait or landscape, all white.
    PaperImageSurface(int dpi, bool landscape);
    // A page of any size in pixels at dpi dots per inch (a chart of any size).
    PaperImageSurface(int widthPx, int heightPx, int dpi);

    // The page as drawn so far.
    const QImage& image() const { return page_.image(); }

    double twipsPerPixelX() const override { return page_.twipsPerPixelX(); }
    double twipsPerPixelY() const override { return page_.twipsPerPixelY(); }
    bool isPrinter() const override { return true; }
    std::string windowName() const override { return ""; }
    int32_t backColor() const override { return kWhite; }

    void clear() override { page_.clear(); }
    void fillRect(const PixelRect& r, int32_t color) override { page_.fillRect(r, color); }
    void roundRect(const PixelRect& r, int32_t color, int diameter) override {
        page_.roundRect(r, color, diameter);
    }
    void outlineRect(const PixelRect& r, int32_t color) override { page_.outlineRect(r, color); }
    void setPenWidth(int pixels) override { page_.setPenWidth(pixels); }
    int penWidth() const override { return page_.penWidth(); }
    void line(double x1, double y1, double x2, double y2, int32_t color) override {
        page_.line(x1, y1, x2, y2, color);
    }
    void verticalLines(const std::vector<double>& xs, double y1, double y2, int32_t color) override {
        page_.verticalLines(xs, y1, y2, color);
    }
    void circle(double cx, double cy, double radius, int32_t color) override {
        page_.circle(cx, cy, radius, color);
    }
    void setFont(const std::string& name, double points) override { page_.setFont(name, points); }
    void setFontSize(double points) override { page_.setFontSize(points); }
    std::string fontName() const override { return page_.fontName(); }
    double fontSize() const override { return page_.fontSize(); }
    double textWidth(const std::string& text) override { return page_.textWidth(text); }
    double textHeight(const std::string& text) override { return page_.textHeight(text); }
    void setTextColor(int32_t color) override { page_.setTextColor(color); }
    int32_t textColor() const override { return page_.textColor(); }
    void drawText(double x, double y, const std::string& text) override { page_.drawText(x, y, text); }
    void drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) override {
        page_.drawTextClipped(x, y, text, box);
    }
    // The page's resolution never changes: symbol fits are asked once per look.
    int fitText(const std::string& fontName, const std::string& text, double width, double height,
                int largest, int smallest, double& textWidthOut, double& textHeightOut) override {
        return page_.fitText(fontName, text, width, height, largest, smallest, textWidthOut, textHeightOut);
    }
    // Paper shows nothing early.
    void refresh() override {}

    static constexpr int32_t kWhite = 16777215;

  private:
    QImageSurface page_;
};

} // namespace tess::ui
