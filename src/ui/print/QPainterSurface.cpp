// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/QPainterSurface.h"

#include <QPaintDevice>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "ui/platform/SymbolFont.h"

namespace tess::ui {
namespace {

QColor toColor(int32_t color) {
    return QColor(color & 255, (color >> 8) & 255, (color >> 16) & 255);
}

int64_t stateKey(int32_t color, int width) {
    return (static_cast<int64_t>(width) << 32) | static_cast<uint32_t>(color);
}

} // namespace

struct QPainterSurface::FontEntry {
    FontEntry(const QFont& f, QPaintDevice* device, double tppX, double tppY)
        : font(f, device), metrics(font, device), heightTwips(metrics.height() * tppY), tppX(tppX) {
        widthTwips.fill(-1);
    }
    double width(const std::string& text) {
        if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 128) {
            double& w = widthTwips[static_cast<unsigned char>(text[0])];
            if (w < 0)
                w = metrics.horizontalAdvance(QString::fromStdString(text)) * tppX;
            return w;
        }
        return metrics.horizontalAdvance(QString::fromStdString(text)) * tppX;
    }
    QFont font;
    QFontMetricsF metrics;
    double heightTwips;
    double tppX;
    std::array<double, 128> widthTwips;
};

QPainterSurface::QPainterSurface(QPainter& painter) : p_(painter) {
    QPaintDevice* d = p_.device();
    const int dpiX = d && d->logicalDpiX() > 0 ? d->logicalDpiX() : 600;
    const int dpiY = d && d->logicalDpiY() > 0 ? d->logicalDpiY() : 600;
    tppX_ = 1440.0 / dpiX;
    tppY_ = 1440.0 / dpiY;
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    // Cells may carry their colours' pattern symbols, characters of this font.
    ensureSymbolFont();
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::usePen(int32_t color, int width) {
    const int64_t key = stateKey(color, width);
    if (painterPen_ != key) {
        p_.setPen(QPen(toColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painterPen_ = key;
    }
}

void QPainterSurface::noPen() {
    if (painterPen_ != -1) {
        p_.setPen(Qt::NoPen);
        painterPen_ = -1;
    }
}

void QPainterSurface::useBrush(int32_t color) {
    const int64_t key = stateKey(color, 0);
    if (painterBrush_ != key) {
        p_.setBrush(toColor(color));
        painterBrush_ = key;
    }
}

void QPainterSurface::clear() {
    if (QPaintDevice* d = p_.device())
        p_.fillRect(QRect(0, 0, d->width(), d->height()), Qt::white);
}

void QPainterSurface::fillRect(const PixelRect& r, int32_t color) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    // What QPainter::fillRect does, without setting the pen and brush back
    // afterwards: a PDF writes the fill colour out again at every change, so
    // cell after cell of one colour would each repeat it.
    noPen();
    useBrush(color);
    p_.drawRect(QRect(r.left, r.top, w, h));
}

void QPainterSurface::roundRect(const PixelRect& r, int32_t color, int diameter) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    if (diameter <= 0) {
        fillRect(r, color);
        return;
    }
    // Outline and fill in one colour: the filled shape covers left..right-1
    // and top..bottom-1, like the sheet's beads.
    noPen();
    useBrush(color);
    p_.drawRoundedRect(QRectF(r.left, r.top, w, h), diameter / 2.0, diameter / 2.0);
}

void QPainterSurface::outlineRect(const PixelRect& r, int32_t color) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    fillRect({r.left, r.top, r.right, r.top + 1}, color);
    fillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
    fillRect({r.left, r.top, r.left + 1, r.bottom}, color);
    fillRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

void QPainterSurface::line(double x1, double y1, double x2, double y2, int32_t color) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const int width = std::max(penWidth_, 1);
    // Ends land on whole pixels, as logical coordinates do on the sheet.
    const QPointF a(std::round(x1 / tppX_), std::round(y1 / tppY_));
    const QPointF b(std::round(x2 / tppX_), std::round(y2 / tppY_));
    usePen(color, width);
    p_.drawLine(a, b);
}

void QPainterSurface::circle(double cx, double cy, double radius, int32_t color) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius))
        return;
    usePen(color, std::max(penWidth_, 1));
    if (painterBrush_ != -1) {
        p_.setBrush(Qt::NoBrush);
        painterBrush_ = -1;
    }
    p_.drawEllipse(QPointF(cx / tppX_, cy / tppY_), std::abs(radius) / tppX_, std::abs(radius) / tppY_);
}

void QPainterSurface::setFont(const std::string& name, double points) {
    if (name != fontName_) {
        fontName_ = name;
        font_ = nullptr;
    }
    setFontSize(points);
}

void QPainterSurface::setFontSize(double points) {
    if (points != fontSize_) {
        fontSize_ = points;
        font_ = nullptr;
    }
}

QPainterSurface::FontEntry& QPainterSurface::font() {
    if (!font_) {
        const double points = std::isfinite(fontSize_) ? std::clamp(fontSize_, 0.25, 1000.0) : 8.0;
        const std::string key = fontName_ + '\n' + std::to_string(std::llround(points * 1000));
        auto& slot = fonts_[key];
        if (!slot) {
            QFont f(QString::fromStdString(fontName_));
            f.setPointSizeF(points);
            slot = std::make_unique<FontEntry>(f, p_.device(), tppX_, tppY_);
        }
        font_ = slot.get();
    }
    return *font_;
}

double QPainterSurface::textWidth(const std::string& text) {
    return font().width(text);
}

double QPainterSurface::textHeight(const std::string&) {
    return font().heightTwips;
}

void QPainterSurface::drawText(double x, double y, const std::string& text) {
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y))
        return;
    FontEntry& f = font();
    if (painterFont_ != &f) {
        p_.setFont(f.font);
        painterFont_ = &f;
    }
    // Text is filled in the pen's colour: the pen's width does not matter,
    // and keeping it spares a PDF a change of pen between symbols.
    if (painterPen_ < 0 || static_cast<uint32_t>(painterPen_) != static_cast<uint32_t>(textColor_))
        usePen(textColor_, 1);
    p_.drawText(QPointF(x / tppX_, y / tppY_ + f.metrics.ascent()), QString::fromStdString(text));
}

void QPainterSurface::drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) {
    p_.setClipRect(QRectF(box.left / tppX_, box.top / tppY_, (box.right - box.left) / tppX_,
                          (box.bottom - box.top) / tppY_));
    drawText(x, y, text);
    p_.setClipping(false);
}

} // namespace tess::ui
