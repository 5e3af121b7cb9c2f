// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QImageSurface.h"

#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tess {

namespace {

// Half away from zero, as std::lround, without the library call: a repaint
// rounds the ends of tens of thousands of strokes.
int roundHalfAway(double v) {
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

QRgb toRgb(int32_t color) {
    return qRgb(color & 255, (color >> 8) & 255, (color >> 16) & 255);
}

// Pen and brush state packed into one number so an unchanged one is skipped.
int64_t stateKey(int32_t color, int width) {
    return (static_cast<int64_t>(width) << 32) | static_cast<uint32_t>(color);
}

} // namespace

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
    // Short texts' widths: row and column numbers are measured on every repaint.
    std::unordered_map<std::string, double> shortWidths;
    struct LaidOut {
        QStaticText text;
        QRectF box; // what it covers, from its top-left: the line box and any ink outside it
    };
    std::unordered_map<std::string, LaidOut> laidOut;
    std::array<const LaidOut*, 128> singleChar{}; // shortcuts into laidOut
};

struct QImageSurface::FontFamily {
    std::string name;
    std::unordered_map<int64_t, std::unique_ptr<FontEntry>> sizes; // by thousandths of a point
    std::array<FontEntry*, 101> wholePoints{};                     // shortcuts into sizes
};

QImageSurface::QImageSurface(int widthPx, int heightPx, double twipsPerPixel, std::string windowName,
                             int32_t backColor)
    : tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15), windowName_(std::move(windowName)), backColor_(backColor),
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
    if (dirtyEmpty_)
        return QRect();
    dirtyEmpty_ = true;
    return QRect(QPoint(dirtyL_, dirtyT_), QPoint(dirtyR_, dirtyB_));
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
    const int64_t key = stateKey(color, 0);
    if (painterBrush_ != key) {
        p.setBrush(QColor::fromRgb(toRgb(color)));
        painterBrush_ = key;
    }
}

void QImageSurface::touch(const QRect& r) {
    const QRect inside = r & image_.rect();
    if (!inside.isEmpty())
        touchInside(inside.left(), inside.top(), inside.right(), inside.bottom());
}

void QImageSurface::fillPixels(QRect r, QRgb rgb) {
    // Test before clipping: intersecting would turn an inverted rect into a real one.
    if (r.isEmpty()) {
        return;
    }
    // Cell-sized fills come by the ten thousand: clip with plain numbers.
    const int x0 = std::max(r.left(), 0), y0 = std::max(r.top(), 0);
    const int x1 = std::min(r.right(), image_.width() - 1), y1 = std::min(r.bottom(), image_.height() - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    // Plain memory writes: far cheaper than a painter fill for cell-sized rects,
    // and exact about which edges are included.
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = y0; y <= y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + x0;
        std::fill_n(row, x1 - x0 + 1, rgb);
    }
    touchInside(x0, y0, x1, y1);
}

void QImageSurface::clear() {
    fillPixels(image_.rect(), toRgb(backColor_));
}

void QImageSurface::fillRect(const PixelRect& r, int32_t color) {
    fillPixels(QRect(r.left - origin_.x(), r.top - origin_.y(), r.right - r.left, r.bottom - r.top),
               toRgb(color));
}

void QImageSurface::roundRect(const PixelRect& sheetRect, int32_t color, int diameter) {
    const PixelRect r{sheetRect.left - origin_.x(), sheetRect.top - origin_.y(),
                      sheetRect.right - origin_.x(), sheetRect.bottom - origin_.y()};
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    if (diameter <= 0) {
        fillPixels(QRect(r.left, r.top, w, h), toRgb(color));
        return;
    }
    // A brick chart repaints thousands of beads of one size: rasterise the
    // shape once with the painter and copy its rows after that.
    const uint64_t key =
        (uint64_t(uint32_t(w)) << 42) | (uint64_t(uint32_t(h)) << 21) | uint64_t(uint32_t(diameter));
    auto it = beadShapes_.find(key);
    if (it == beadShapes_.end()) {
        QImage mask(w, h, QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        QPainter p(&mask);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        // A one-pixel aliased outline lies right of and below the mathematical
        // edge, so a rectangle one smaller covers left..right-1 and top..bottom-1.
        p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), diameter / 2.0, diameter / 2.0);
        p.end();
        std::vector<Run> runs;
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            int from = -1;
            for (int x = 0; x <= w; ++x) {
                const bool on = x < w && qAlpha(row[x]) != 0;
                if (on && from < 0)
                    from = x;
                if (!on && from >= 0) {
                    runs.push_back(Run{y, from, x - 1});
                    from = -1;
                }
            }
        }
        it = beadShapes_.emplace(key, std::move(runs)).first;
    }
    blitRuns(it->second, r.left, r.top, toRgb(color));
    touch(QRect(r.left, r.top, w, h));
}

void QImageSurface::outlineRect(const PixelRect& sheetRect, int32_t color) {
    const PixelRect r{sheetRect.left - origin_.x(), sheetRect.top - origin_.y(),
                      sheetRect.right - origin_.x(), sheetRect.bottom - origin_.y()};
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

// Lines and circles are rasterised here rather than by the painter: symbol
// strokes are a few pixels long, and the painter's per-call set-up cost many
// times the pixels themselves (a full chart redraw has tens of thousands).
// A pixel is drawn when its centre lies within half the pen width of the
// stroke; pixel p has its centre at p, so a one-pixel line at y = 5 lights row
// 5 as on Windows. The stroke is nudged a hair up and left so even widths,
// whose edges fall exactly on pixel centres, come out that many pixels wide.
namespace {

constexpr double kNudge = 1.0 / 1024;

// Runs of a line from (0, 0) to (dx, dy).
std::vector<QImageSurface::Run> segmentRuns(int dx, int dy, double half) {
    const double ax = -kNudge;
    const double ay = -kNudge;
    const double bx = dx - kNudge;
    const double by = dy - kNudge;
    const int top = static_cast<int>(std::ceil(std::min(ay, by) - half));
    const int bottom = static_cast<int>(std::floor(std::max(ay, by) + half));
    const double len2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    const double half2 = half * half;
    const double bandHalfWidth = dy != 0 ? half * std::sqrt(len2) / std::abs(dy) : 0;
    std::vector<QImageSurface::Run> runs;
    // The stroke is convex, so each row meets it in one run of pixels: the union
    // of the row's runs through the two round ends and through the straight part.
    for (int y = top; y <= bottom; ++y) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double ry = y - ey;
            if (ry * ry <= half2) {
                const double rx = std::sqrt(half2 - ry * ry);
                lo = std::min(lo, ex - rx);
                hi = std::max(hi, ex + rx);
            }
        }
        if (len2 > 0) {
            // Straight part: within the band around the line, between the ends.
            double bandLo = -std::numeric_limits<double>::infinity();
            double bandHi = -bandLo;
            if (dy != 0) {
                const double xc = ax + (y - ay) * dx / dy;
                bandLo = xc - bandHalfWidth;
                bandHi = xc + bandHalfWidth;
            } else if (std::abs(y - ay) > half) {
                bandHi = bandLo; // a horizontal band this row misses
            }
            double endLo = -std::numeric_limits<double>::infinity();
            double endHi = -endLo;
            if (dx != 0) {
                // x where the projection onto the stroke is at its start and its end.
                const double x0 = ax - (y - ay) * dy / dx;
                const double x1 = x0 + len2 / dx;
                endLo = std::min(x0, x1);
                endHi = std::max(x0, x1);
            } else {
                const double t = (y - ay) * dy / len2;
                if (t < 0 || t > 1) {
                    endHi = endLo;
                }
            }
            const double runLo = std::max(bandLo, endLo);
            const double runHi = std::min(bandHi, endHi);
            if (runLo <= runHi) {
                lo = std::min(lo, runLo);
                hi = std::max(hi, runHi);
            }
        }
        if (lo <= hi && std::ceil(lo) <= std::floor(hi)) {
            runs.push_back({y, static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi))});
        }
    }
    return runs;
}

// Runs of a ring round (0, 0).
std::vector<QImageSurface::Run> ringRuns(double radius, double half) {
    const double c = -kNudge;
    const double outer2 = (radius + half) * (radius + half);
    const double inner2 = radius - half > 0 ? (radius - half) * (radius - half) : -1;
    const int extent = static_cast<int>(std::ceil(radius + half)) + 1;
    std::vector<QImageSurface::Run> runs;
    for (int y = -extent; y <= extent; ++y) {
        const double py = y - c;
        int runStart = 0;
        bool inRun = false;
        for (int x = -extent; x <= extent + 1; ++x) {
            const double px = x - c;
            const double d2 = px * px + py * py;
            const bool inside = x <= extent && d2 <= outer2 && d2 >= inner2;
            if (inside && !inRun) {
                runStart = x;
                inRun = true;
            } else if (!inside && inRun) {
                runs.push_back({y, runStart, x - 1});
                inRun = false;
            }
        }
    }
    return runs;
}

constexpr size_t kShapeCacheLimit = 4096;

// Cuts the segment to the box (Liang-Barsky); false when nothing is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& box) {
    double t0 = 0;
    double t1 = 1;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const std::array<std::pair<double, double>, 4> edges = {
        {{-dx, x1 - box.left()}, {dx, box.right() - x1}, {-dy, y1 - box.top()}, {dy, box.bottom() - y1}}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0) {
                return false;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const double sx = x1;
    const double sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

} // namespace

void QImageSurface::blitRuns(const std::vector<Run>& runs, int ox, int oy, QRgb rgb) {
    const int width = image_.width();
    const int height = image_.height();
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int top = left;
    int bottom = right;
    for (const Run& run : runs) {
        const int y = oy + run.row;
        if (y < 0 || y >= height) {
            continue;
        }
        const int from = std::max(ox + run.from, 0);
        const int to = std::min(ox + run.to, width - 1);
        if (from > to) {
            continue;
        }
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + from, row + to + 1, rgb);
        left = std::min(left, from);
        right = std::max(right, to);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (left <= right) {
        touchInside(left, top, right, bottom);
    }
}

void QImageSurface::line(double x1, double y1, double x2, double y2, int32_t color) {
    const int width = std::clamp(penWidth_, 1, 255);
    double ax = x1 / tpp_;
    double ay = y1 / tpp_;
    double bx = x2 / tpp_;
    double by = y2 / tpp_;
    // Whatever lies well outside the image cannot show; cutting it off keeps
    // the arithmetic below in range for any input.
    // In the sheet's pixels: the origin is taken off after rounding, so a part
    // of the sheet rounds exactly like the whole.
    const QRectF box = QRectF(image_.rect().translated(origin_))
                           .adjusted(-2.0 * width, -2.0 * width, 2.0 * width, 2.0 * width);
    if (!clipSegment(ax, ay, bx, by, box)) {
        return;
    }
    // Ends land on whole pixels, as logical coordinates do on Windows; the
    // shape then depends only on the offset between them and the pen width,
    // and a redraw repeats a handful of those.
    const int ix = roundHalfAway(ax);
    const int iy = roundHalfAway(ay);
    const int dx = roundHalfAway(bx) - ix;
    const int dy = roundHalfAway(by) - iy;
    const uint64_t key = (static_cast<uint64_t>(dx + (1 << 24)) << 34) |
                         (static_cast<uint64_t>(dy + (1 << 24)) << 8) | static_cast<uint64_t>(width);
    auto it = lineShapes_.find(key);
    if (it == lineShapes_.end()) {
        if (lineShapes_.size() >= kShapeCacheLimit) {
            lineShapes_.clear();
        }
        it = lineShapes_.emplace(key, segmentRuns(dx, dy, width / 2.0)).first;
    }
    blitRuns(it->second, ix - origin_.x(), iy - origin_.y(), toRgb(color));
}

void QImageSurface::circle(double cx, double cy, double radius, int32_t color) {
    const int width = std::clamp(penWidth_, 1, 255);
    const double r = std::abs(radius / tpp_);
    const double x = cx / tpp_;
    const double y = cy / tpp_;
    const QRectF box =
        QRectF(image_.rect().translated(origin_)).adjusted(-r - width, -r - width, r + width, r + width);
    // Also false for NaN; a ring larger than any image is not drawn either.
    if (!(box.contains(x, y) && r < image_.width() + image_.height())) {
        return;
    }
    const std::pair<double, int> key{r, width};
    auto it = ringShapes_.find(key);
    if (it == ringShapes_.end()) {
        if (ringShapes_.size() >= kShapeCacheLimit) {
            ringShapes_.clear();
        }
        it = ringShapes_.emplace(key, ringRuns(r, width / 2.0)).first;
    }
    blitRuns(it->second, static_cast<int>(std::lround(x)) - origin_.x(),
             static_cast<int>(std::lround(y)) - origin_.y(), toRgb(color));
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

QImageSurface::FontEntry& QImageSurface::fontFor(FontFamily& family, double requested) {
    const double points = std::isfinite(requested) ? std::clamp(requested, 0.25, 1000.0) : 8.0;
    const int whole = static_cast<int>(points);
    const bool isWhole = whole == points && whole < static_cast<int>(family.wholePoints.size());
    if (isWhole && family.wholePoints[static_cast<size_t>(whole)]) {
        return *family.wholePoints[static_cast<size_t>(whole)];
    }
    const int64_t key = std::llround(points * 1000);
    auto it = family.sizes.find(key);
    if (it == family.sizes.end()) {
        QFont f(QString::fromStdString(family.name));
        f.setPointSizeF(points);
        it = family.sizes.emplace(key, std::make_unique<FontEntry>(f, &image_, tpp_)).first;
    }
    if (isWhole) {
        family.wholePoints[static_cast<size_t>(whole)] = it->second.get();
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
    constexpr size_t kKeptLength = 8;
    if (text.size() <= kKeptLength) {
        auto it = f.shortWidths.find(text);
        if (it == f.shortWidths.end())
            it = f.shortWidths.emplace(text, f.metrics.horizontalAdvance(QString::fromStdString(text)) * tpp_)
                     .first;
        return it->second;
    }
    return f.metrics.horizontalAdvance(QString::fromStdString(text)) * tpp_;
}

size_t QImageSurface::FitKeyHash::operator()(const FitKey& k) const noexcept {
    const std::hash<std::string> text;
    const std::hash<double> number;
    size_t h = text(k.text);
    h = h * 31 + text(k.font);
    h = h * 31 + number(k.width);
    h = h * 31 + number(k.height);
    return h * 31 + static_cast<size_t>(k.largest * 64 + k.smallest);
}

int QImageSurface::fitText(const std::string& fontName, const std::string& text, double width, double height,
                           int largest, int smallest, double& textWidthOut, double& textHeightOut) {
    // What fits depends only on the question and this surface's fixed resolution.
    FitKey key{fontName, text, width, height, largest, smallest};
    auto it = fits_.find(key);
    if (it == fits_.end()) {
        Fit fit{};
        fit.size =
            searchTextFit(*this, fontName, text, width, height, largest, smallest, fit.width, fit.height);
        if (fits_.size() >= 4096)
            fits_.clear();
        it = fits_.emplace(std::move(key), fit).first;
    } else {
        setFont(fontName, it->second.size ? it->second.size : smallest);
    }
    textWidthOut = it->second.width;
    textHeightOut = it->second.height;
    return it->second.size;
}

double QImageSurface::textHeight(const std::string&) {
    return font().heightTwips;
}

void QImageSurface::drawText(double x, double y, const std::string& text) {
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    FontEntry& f = font();
    QPainter& p = painter();
    if (painterFont_ != &f) {
        p.setFont(f.font);
        painterFont_ = &f;
    }
    usePen(textColor_, 1);
    const QPointF topLeft(x / tpp_ - origin_.x(), y / tpp_ - origin_.y());
    const QRectF bounds(image_.rect());

    // Symbols are a character or two drawn thousands of times per redraw, so
    // their layout is kept; longer texts (notes, titles) are laid out per call.
    constexpr size_t kKeptLength = 4;
    if (text.size() > kKeptLength) {
        const QString qtext = QString::fromStdString(text);
        p.drawText(topLeft + QPointF(0, f.metrics.ascent()), qtext);
        const QRectF box = QRectF(0, 0, f.metrics.horizontalAdvance(qtext), f.metrics.height()) |
                           f.metrics.tightBoundingRect(qtext).translated(0, f.metrics.ascent());
        touch((box.translated(topLeft) & bounds).toAlignedRect());
        return;
    }
    const bool ascii = text.size() == 1 && static_cast<unsigned char>(text[0]) < 128;
    const FontEntry::LaidOut* laid = ascii ? f.singleChar[static_cast<unsigned char>(text[0])] : nullptr;
    if (!laid) {
        auto it = f.laidOut.find(text);
        if (it == f.laidOut.end()) {
            const QString qtext = QString::fromStdString(text);
            FontEntry::LaidOut entry{QStaticText(qtext), {}};
            entry.text.setTextFormat(Qt::PlainText);
            entry.text.prepare(QTransform(), f.font);
            const QRectF ink = f.metrics.tightBoundingRect(qtext).translated(0, f.metrics.ascent());
            entry.box = QRectF(0, 0, f.metrics.horizontalAdvance(qtext), f.metrics.height()) | ink;
            it = f.laidOut.emplace(text, std::move(entry)).first;
        }
        laid = &it->second;
        if (ascii) {
            f.singleChar[static_cast<unsigned char>(text[0])] = laid;
        }
    }
    p.drawStaticText(topLeft, laid->text);
    touch((laid->box.translated(topLeft) & bounds).toAlignedRect());
}

void QImageSurface::drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) {
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    const QRectF clip(box.left / tpp_, box.top / tpp_, (box.right - box.left) / tpp_,
                      (box.bottom - box.top) / tpp_);
    QPainter& p = painter();
    p.setClipRect(clip);
    const QRect before = takeDirtyRect();
    drawText(x, y, text);
    // Only what the clip let through was touched.
    const QRect drawn = takeDirtyRect() & clip.toAlignedRect();
    touch(before);
    touch(drawn);
    p.setClipping(false);
}

void QImageSurface::refresh() {
    if (refreshHandler_) {
        refreshHandler_();
    }
}

} // namespace tess
