// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A DrawSurface that draws nothing and logs every call with its arguments, so
// tests can compare what was drawn against expected coordinates. Text is
// measured with a fixed metric: each character is 12 twips wide and a line
// 24 twips high per point of font size.
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

#include "render/DrawSurface.h"

namespace tess::test {

enum class Op {
    Clear,
    Fill,
    RoundRect,
    Outline,
    PenWidth,
    Line,
    Circle,
    Font,
    FontSize,
    TextColor,
    Text,
    Refresh,
};

struct DrawCall {
    Op op = Op::Clear;
    // Fill, RoundRect, Outline: left, top, right, bottom (pixels).
    // Line: x1, y1, x2, y2. Circle: cx, cy, radius (twips). Text: x, y.
    // Text: c = font size in points. PenWidth: a = width. Font, FontSize: a = points.
    double a = 0, b = 0, c = 0, d = 0;
    int32_t color = 0; // Fill, RoundRect, Outline, Line, Circle, TextColor, Text
    int n = 0;         // RoundRect diameter; Line, Circle, Text: pen width in force
    std::string text;  // Font: name; Text: the text
};

std::ostream& operator<<(std::ostream& os, const DrawCall& call);
const char* opName(Op op);

class RecordingSurface : public DrawSurface {
  public:
    static constexpr double kCharWidthPerPoint = 12;
    static constexpr double kLineHeightPerPoint = 24;

    explicit RecordingSurface(double twipsPerPixel = 15, std::string windowName = "frmGrid",
                              int32_t backColor = 16514043, bool printer = false);

    std::vector<DrawCall> calls;

    // The calls of the given kinds, in order.
    std::vector<DrawCall> only(std::initializer_list<Op> ops) const;
    void forget() { calls.clear(); }

    double twipsPerPixelX() const override { return tppX_; }
    double twipsPerPixelY() const override { return tppY_; }
    void setTwipsPerPixel(double x, double y) {
        tppX_ = x;
        tppY_ = y;
    }
    bool isPrinter() const override { return printer_; }
    std::string windowName() const override { return windowName_; }
    int32_t backColor() const override { return backColor_; }

    void clear() override;
    void fillRect(const PixelRect& r, int32_t color) override;
    void roundRect(const PixelRect& r, int32_t color, int diameter) override;
    void outlineRect(const PixelRect& r, int32_t color) override;

    void setPenWidth(int pixels) override;
    int penWidth() const override { return penWidth_; }
    void line(double x1, double y1, double x2, double y2, int32_t color) override;
    void circle(double cx, double cy, double radius, int32_t color) override;

    void setFont(const std::string& name, double points) override;
    void setFontSize(double points) override;
    std::string fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    void setTextColor(int32_t color) override;
    int32_t textColor() const override { return textColor_; }
    void drawText(double x, double y, const std::string& text) override;

    void refresh() override;

  private:
    double tppX_;
    double tppY_;
    std::string windowName_;
    int32_t backColor_;
    bool printer_;
    int penWidth_ = 1;
    std::string fontName_ = "MS Sans Serif";
    double fontSize_ = 8;
    int32_t textColor_ = 0;
};

} // namespace tess::test
