// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paper as a DrawSurface: a QPainter on the printer, a QPdfWriter or a
// page-sized QImage. Logical coordinates are twips from the painter's origin
// (the printable area's top-left); fills take device pixels and, as on the
// sheet's back buffer, leave out the right and bottom edges.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/DrawSurface.h"

namespace tess::ui {

class QPainterSurface final : public DrawSurface {
  public:
    // The painter must be active on its device and stay so while this surface
    // is used. Twips per pixel follow from the device's resolution.
    explicit QPainterSurface(QPainter& painter);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    double twipsPerPixelX() const override { return tppX_; }
    double twipsPerPixelY() const override { return tppY_; }
    bool isPrinter() const override { return true; }
    std::string windowName() const override { return ""; }
    int32_t backColor() const override { return 16777215; }
    bool groupsDrawing() const override { return true; }

    // Paper is white: clearing fills the device white.
    void clear() override;
    void fillRect(const PixelRect& r, int32_t color) override;
    void roundRect(const PixelRect& r, int32_t color, int diameter) override;
    void outlineRect(const PixelRect& r, int32_t color) override;

    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    int penWidth() const override { return penWidth_; }
    void line(double x1, double y1, double x2, double y2, int32_t color) override;
    void circle(double cx, double cy, double radius, int32_t color) override;

    void setFont(const std::string& name, double points) override;
    void setFontSize(double points) override;
    std::string fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    void setTextColor(int32_t color) override { textColor_ = color; }
    int32_t textColor() const override { return textColor_; }
    void drawText(double x, double y, const std::string& text) override;
    void drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) override;

    // Paper has nothing to show early.
    void refresh() override {}

  private:
    struct FontEntry;
    FontEntry& font();
    void usePen(int32_t color, int width);
    void noPen();
    void useBrush(int32_t color);

    QPainter& p_;
    double tppX_;
    double tppY_;
    int penWidth_ = 1;
    std::string fontName_ = "Arial";
    double fontSize_ = 8;
    int32_t textColor_ = 0;

    // What the painter is set to, so unchanged state is not set again.
    int64_t painterPen_ = -2;
    int64_t painterBrush_ = -2;
    const FontEntry* painterFont_ = nullptr;

    // Fonts by name and thousandths of a point: a symbol is measured at up to
    // eighteen sizes per cell.
    std::unordered_map<std::string, std::unique_ptr<FontEntry>> fonts_;
    FontEntry* font_ = nullptr;
};

} // namespace tess::ui
