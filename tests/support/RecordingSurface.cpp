// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingSurface.h"

#include <ostream>
#include <utility>

namespace tess::test {

namespace {
DrawCall call(Op op, double a = 0, double b = 0, double c = 0, double d = 0, int32_t color = 0, int n = 0,
              std::string text = {}) {
    DrawCall out;
    out.op = op;
    out.a = a;
    out.b = b;
    out.c = c;
    out.d = d;
    out.color = color;
    out.n = n;
    out.text = std::move(text);
    return out;
}
} // namespace

const char* opName(Op op) {
    switch (op) {
    case Op::Clear:
        return "Clear";
    case Op::Fill:
        return "Fill";
    case Op::RoundRect:
        return "RoundRect";
    case Op::Outline:
        return "Outline";
    case Op::PenWidth:
        return "PenWidth";
    case Op::Line:
        return "Line";
    case Op::Circle:
        return "Circle";
    case Op::Font:
        return "Font";
    case Op::FontSize:
        return "FontSize";
    case Op::TextColor:
        return "TextColor";
    case Op::Text:
        return "Text";
    case Op::Refresh:
        return "Refresh";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, const DrawCall& call) {
    os << opName(call.op) << '(' << call.a << ", " << call.b << ", " << call.c << ", " << call.d
       << " color=" << call.color << " n=" << call.n;
    if (!call.text.empty()) {
        os << " \"" << call.text << '"';
    }
    return os << ')';
}

RecordingSurface::RecordingSurface(double twipsPerPixel, std::string windowName, int32_t backColor,
                                   bool printer)
    : tppX_(twipsPerPixel), tppY_(twipsPerPixel), windowName_(std::move(windowName)), backColor_(backColor),
      printer_(printer) {}

std::vector<DrawCall> RecordingSurface::only(std::initializer_list<Op> ops) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls) {
        for (Op op : ops) {
            if (call.op == op) {
                out.push_back(call);
                break;
            }
        }
    }
    return out;
}

void RecordingSurface::clear() {
    calls.push_back(call(Op::Clear));
}

void RecordingSurface::fillRect(const PixelRect& r, int32_t color) {
    calls.push_back(call(Op::Fill, double(r.left), double(r.top), double(r.right), double(r.bottom), color));
}

void RecordingSurface::roundRect(const PixelRect& r, int32_t color, int diameter) {
    calls.push_back(call(Op::RoundRect, double(r.left), double(r.top), double(r.right), double(r.bottom),
                         color, diameter));
}

void RecordingSurface::outlineRect(const PixelRect& r, int32_t color) {
    calls.push_back(
        call(Op::Outline, double(r.left), double(r.top), double(r.right), double(r.bottom), color));
}

void RecordingSurface::setPenWidth(int pixels) {
    penWidth_ = pixels;
    calls.push_back(call(Op::PenWidth, double(pixels)));
}

void RecordingSurface::line(double x1, double y1, double x2, double y2, int32_t color) {
    calls.push_back(call(Op::Line, x1, y1, x2, y2, color, penWidth_));
}

void RecordingSurface::circle(double cx, double cy, double radius, int32_t color) {
    calls.push_back(call(Op::Circle, cx, cy, radius, 0, color, penWidth_));
}

void RecordingSurface::setFont(const std::string& name, double points) {
    fontName_ = name;
    fontSize_ = points;
    calls.push_back(call(Op::Font, points, 0, 0, 0, 0, 0, name));
}

void RecordingSurface::setFontSize(double points) {
    fontSize_ = points;
    calls.push_back(call(Op::FontSize, points));
}

double RecordingSurface::textWidth(const std::string& text) {
    return kCharWidthPerPoint * fontSize_ * static_cast<double>(text.size());
}

double RecordingSurface::textHeight(const std::string&) {
    return kLineHeightPerPoint * fontSize_;
}

void RecordingSurface::setTextColor(int32_t color) {
    textColor_ = color;
    calls.push_back(call(Op::TextColor, 0, 0, 0, 0, color));
}

void RecordingSurface::drawText(double x, double y, const std::string& text) {
    calls.push_back(call(Op::Text, x, y, fontSize_, 0, textColor_, 0, text));
}

void RecordingSurface::refresh() {
    calls.push_back(call(Op::Refresh));
}

} // namespace tess::test
