#include "platform/QImageSurface.h"

#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace tess {

namespace {

QRgb toRgb(int32_t color) {
    return qRgb(color & 255, (color >> 8) & 255, (color >> 16) & 255);
}

// Pen and brush state packed into one number so an unchanged one is skipped.
int64_t stateKey(int32_t color, int width) {
    return (static_cast<int64_t>(width) << 32) | static_cast<uint32_t>(color);
}
constexpr int64_t kNoBrush = -2;

int toPixel(double twips, double twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace

// One font at one size, resolved for this image's resolution. The symbol
// search measures a glyph at up to eighteen sizes per cell, so single
// characters' widths and their laid-out text are kept.
struct QImageSurface::FontEntry {
    FontEntry(const QFont& f, QPaintDevice* device, double twipsPerPixel)
        : font(f, device), metrics(font, device), heightTwips(metrics.height() * twipsPerPixel) {
        widthTwips.fill(-1);
    }
    QFont font;
    QFontMetricsF metrics;
    double heightTwips;
    std::array<double, 128> widthTwips;
    struct LaidOut {
        QStaticText text;
        QRectF box;  // what it covers, from its top-left: the line box and any ink outside it
    };
    std::unordered_map<std::string, LaidOut> laidOut;
};

struct QImageSurface::FontFamily {
    std::string name;
    std::unordered_map<int64_t, std::unique_ptr<FontEntry>> sizes;  // by thousandths of a point
};

QImageSurface::QImageSurface(int widthPx, int heightPx, double twipsPerPixel, std::string windowName,
                             int32_t backColor)
    : tpp_(twipsPerPixel), windowName_(std::move(windowName)), backColor_(backColor),
      image_(std::max(widthPx, 1), std::max(heightPx, 1), QImage::Format_RGB32) {
    // Font sizes in points must come out at this surface's resolution.
    const int dotsPerMeter = static_cast<int>(std::lround(1440.0 / tpp_ / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(toRgb(backColor_));
}

QImageSurface::~QImageSurface() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

const QImage& QImageSurface::image() const {
    if (painter_.isActive()) {
        painter_.end();
    }
    return image_;
}

QRect QImageSurface::takeDirtyRect() {
    const QRect r = dirty_;
    dirty_ = QRect();
    return r;
}

QPainter& QImageSurface::painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painterPen_ = -1;
        painterBrush_ = -1;
        painterFont_ = nullptr;
    }
    return painter_;
}

void QImageSurface::usePen(int32_t color, int width) {
    QPainter& p = painter();
    const int64_t key = stateKey(color, width);
    if (painterPen_ != key) {
        p.setPen(QPen(QColor::fromRgb(toRgb(color)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painterPen_ = key;
    }
}

void QImageSurface::useBrush(int32_t color) {
    QPainter& p = painter();
    const int64_t key = color < 0 ? kNoBrush : stateKey(color, 0);
    if (painterBrush_ != key) {
        if (key == kNoBrush) {
            p.setBrush(Qt::NoBrush);
        } else {
            p.setBrush(QColor::fromRgb(toRgb(color)));
        }
        painterBrush_ = key;
    }
}

void QImageSurface::touch(const QRect& r) { dirty_ |= r & image_.rect(); }

void QImageSurface::fillPixels(QRect r, QRgb rgb) {
    // Test before clipping: intersecting would turn an inverted rect into a real one.
    if (r.isEmpty()) {
        return;
    }
    r &= image_.rect();
    if (r.isEmpty()) {
        return;
    }
    // Plain memory writes: far cheaper than a painter fill for cell-sized rects,
    // and exact about which edges are included.
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        std::fill_n(row, r.width(), rgb);
    }
    touch(r);
}

void QImageSurface::clear() { fillPixels(image_.rect(), toRgb(backColor_)); }

void QImageSurface::fillRect(const PixelRect& r, int32_t color) {
    fillPixels(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), toRgb(color));
}

void QImageSurface::roundRect(const PixelRect& r, int32_t color, int diameter) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    if (diameter <= 0) {
        fillPixels(QRect(r.left, r.top, w, h), toRgb(color));
        return;
    }
    usePen(color, 1);
    useBrush(color);
    // A one-pixel aliased outline lies right of and below the mathematical edge,
    // so a rectangle one smaller covers left..right-1 and top..bottom-1.
    painter().drawRoundedRect(QRect(r.left, r.top, w - 1, h - 1), diameter / 2.0, diameter / 2.0);
    touch(QRect(r.left, r.top, w, h));
}

void QImageSurface::outlineRect(const PixelRect& r, int32_t color) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    const QRgb rgb = toRgb(color);
    fillPixels(QRect(r.left, r.top, w, 1), rgb);
    fillPixels(QRect(r.left, r.bottom - 1, w, 1), rgb);
    fillPixels(QRect(r.left, r.top, 1, h), rgb);
    fillPixels(QRect(r.right - 1, r.top, 1, h), rgb);
}

void QImageSurface::line(double x1, double y1, double x2, double y2, int32_t color) {
    const int width = std::max(penWidth_, 1);
    const QPoint a(toPixel(x1, tpp_), toPixel(y1, tpp_));
    const QPoint b(toPixel(x2, tpp_), toPixel(y2, tpp_));
    usePen(color, width);
    painter().drawLine(a, b);
    const QRect box = QRect(a, b).normalized();
    touch(box.adjusted(-width - 1, -width - 1, width + 1, width + 1));
}

void QImageSurface::circle(double cx, double cy, double radius, int32_t color) {
    const int width = std::max(penWidth_, 1);
    const QPointF centre(cx / tpp_, cy / tpp_);
    const double r = radius / tpp_;
    usePen(color, width);
    useBrush(-1);
    painter().drawEllipse(centre, r, r);
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    touch(box.toAlignedRect().adjusted(-width - 1, -width - 1, width + 1, width + 1));
}

void QImageSurface::setFont(const std::string& name, double points) {
    if (name != fontName_) {
        fontName_ = name;
        family_ = nullptr;
        font_ = nullptr;
    }
    setFontSize(points);
}

void QImageSurface::setFontSize(double points) {
    if (points != fontSize_) {
        fontSize_ = points;
        font_ = nullptr;
    }
}

QImageSurface::FontEntry& QImageSurface::fontFor(FontFamily& family, double points) {
    const int64_t key = std::llround(points * 1000);
    auto it = family.sizes.find(key);
    if (it == family.sizes.end()) {
        QFont f(QString::fromStdString(family.name));
        f.setPointSizeF(points > 0 ? points : 1);
        it = family.sizes.emplace(key, std::make_unique<FontEntry>(f, &image_, tpp_)).first;
    }
    return *it->second;
}

QImageSurface::FontEntry& QImageSurface::font() {
    if (!font_) {
        if (!family_) {
            auto& slot = families_[fontName_];
            if (!slot) {
                slot = std::make_unique<FontFamily>();
                slot->name = fontName_;
            }
            family_ = slot.get();
        }
        font_ = &fontFor(*family_, fontSize_);
    }
    return *font_;
}

double QImageSurface::textWidth(const std::string& text) {
    FontEntry& f = font();
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 128) {
        double& w = f.widthTwips[static_cast<unsigned char>(text[0])];
        if (w < 0) {
            w = f.metrics.horizontalAdvance(QString::fromStdString(text)) * tpp_;
        }
        return w;
    }
    return f.metrics.horizontalAdvance(QString::fromStdString(text)) * tpp_;
}

double QImageSurface::textHeight(const std::string&) { return font().heightTwips; }

void QImageSurface::drawText(double x, double y, const std::string& text) {
    if (text.empty()) {
        return;
    }
    FontEntry& f = font();
    QPainter& p = painter();
    if (painterFont_ != &f) {
        p.setFont(f.font);
        painterFont_ = &f;
    }
    usePen(textColor_, 1);
    auto it = f.laidOut.find(text);
    if (it == f.laidOut.end()) {
        const QString qtext = QString::fromStdString(text);
        FontEntry::LaidOut laid{QStaticText(qtext), {}};
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.prepare(QTransform(), f.font);
        const QRectF ink = f.metrics.tightBoundingRect(qtext).translated(0, f.metrics.ascent());
        laid.box = QRectF(0, 0, f.metrics.horizontalAdvance(qtext), f.metrics.height()) | ink;
        it = f.laidOut.emplace(text, std::move(laid)).first;
    }
    const QPointF topLeft(x / tpp_, y / tpp_);
    p.drawStaticText(topLeft, it->second.text);
    touch(it->second.box.translated(topLeft).toAlignedRect());
}

void QImageSurface::refresh() {
    if (refreshHandler_) {
        refreshHandler_();
    }
}

}  // namespace tess
