// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QImageSurface.h"

#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "platform/SymbolFont.h"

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

// The pixels one look of cell writes, relative to the cell's origin pixel, in
// runs along the rows; and the surface state its drawing left behind.
struct QImageSurface::Stamp {
    // The look it is the stamp of.
    CellText color, symbol;
    int32_t width = 0, height = 0;
    uint64_t phase = 0;
    bool direct = false;
    struct Span {
        int16_t dy, dx, length;
        uint32_t first; // into pixels
    };
    std::vector<Span> spans;
    std::vector<QRgb> pixels;
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive
    // The same pixels for a copy that lands wholly inside the image: a block
    // of rows all written (a coloured cell's colour and what is drawn on it),
    // copied row after row, and the spans of whatever lies outside it.
    struct Block {
        int left = 0, top = 0, width = 0, height = 0; // relative to the origin pixel
        std::vector<QRgb> pixels;                     // row after row
        std::vector<Span> spans;                      // the rest, into restPixels
        std::vector<QRgb> restPixels;
    };
    std::unique_ptr<Block> block;
    // Which surface state the drawing set, and what it left there.
    bool setsFont = false, setsPen = false, setsTextColor = false;
    std::string fontName;
    double fontSize = 0;
    int penWidth = 1;
    int32_t textColor = 0;
};

// Kept cells by look; a look whose drawing could not be kept is kept as
// "draw it directly" so it is not tried again. An open-addressed table, a
// power of two in size: a repaint looks up every cell, and this is the
// cheapest look-up there is.
struct QImageSurface::KeptCells {
    double twipsPerPixel = 0;
    int32_t backColor = 0;
    struct Slot {
        uint64_t hash = 0;
        std::unique_ptr<Stamp> stamp;
    };
    std::vector<Slot> table;
    size_t count = 0;
    // Fonts at this resolution, by family name, and fitText's answers.
    std::unordered_map<std::string, std::unique_ptr<FontFamily>> families;
    std::unordered_map<FitKey, Fit, FitKeyHash> fits;
};

struct QImageSurface::Recording {
    std::unique_ptr<Stamp> stamp; // its look so far
    uint64_t hash = 0;
    int x = 0, y = 0; // the cell's origin pixel on the sheet
    QImage sheet;     // the sheet's image, set aside while the cell is drawn
    QPoint sheetOrigin;
    bool dirtyEmpty = true;
    int dirtyL = 0, dirtyT = 0, dirtyR = 0, dirtyB = 0;
    std::vector<uint8_t> written; // one per pixel of the cell's image
};

namespace {

// Room around a kept cell for strokes that reach past it.
constexpr int kStampMargin = 4;
constexpr size_t kStampLimit = 4096;

constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;

uint64_t mixWord(uint64_t h, uint64_t word) {
    h = (h ^ word) * kMix;
    return h ^ (h >> 29);
}

// Spans of a kept cell are a few pixels long: fixed-size copies, overlapping
// where the length is not a multiple of their size, beat a call to memcpy.
void copyPixels(QRgb* out, const QRgb* in, int n) {
    if (n >= 4) {
        int k = 0;
        for (; k + 4 < n; k += 4)
            std::memcpy(out + k, in + k, 4 * sizeof(QRgb));
        std::memcpy(out + n - 4, in + n - 4, 4 * sizeof(QRgb));
    } else if (n >= 2) {
        std::memcpy(out, in, 2 * sizeof(QRgb));
        std::memcpy(out + n - 2, in + n - 2, 2 * sizeof(QRgb));
    } else if (n == 1) {
        *out = *in;
    }
}

// A solid kept cell, row after row: rows of a width known when compiled are
// a few moves each, without a loop over the row.
template <int Width> void copyRowsOf(uchar* out, qsizetype stride, const QRgb* in, int rows) {
    for (int r = 0; r < rows; ++r, out += stride, in += Width)
        std::memcpy(out, in, Width * sizeof(QRgb));
}
using CopyRows = void (*)(uchar*, qsizetype, const QRgb*, int);
constexpr int kWidestCopiedRow = 32;
template <int... W>
constexpr std::array<CopyRows, sizeof...(W)> rowCopiers(std::integer_sequence<int, W...>) {
    return {&copyRowsOf<W + 1>...};
}
constexpr auto kRowCopiers = rowCopiers(std::make_integer_sequence<int, kWidestCopiedRow>{});

void copyRows(uchar* out, qsizetype stride, const QRgb* in, int width, int rows) {
    if (width <= kWidestCopiedRow) {
        kRowCopiers[static_cast<size_t>(width - 1)](out, stride, in, rows);
        return;
    }
    for (int r = 0; r < rows; ++r, out += stride, in += width)
        std::memcpy(out, in, static_cast<size_t>(width) * sizeof(QRgb));
}

// Never 0: a slot with hash 0 is empty.
uint64_t lookHash(const CellLook& look) {
    uint64_t h = mixWord(0, (static_cast<uint64_t>(look.color.id()) << 32) | look.symbol.id());
    h = mixWord(h, look.phase);
    h = mixWord(h, (static_cast<uint64_t>(static_cast<uint32_t>(look.width)) << 32) |
                       static_cast<uint32_t>(look.height));
    return h | 1;
}

} // namespace

const QImageSurface::Stamp* QImageSurface::findStamp(const CellLook& look, uint64_t hash) const {
    const std::vector<KeptCells::Slot>& table = kept_->table;
    if (table.empty())
        return nullptr;
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const KeptCells::Slot& slot = table[i];
        if (!slot.stamp)
            return nullptr;
        const Stamp& s = *slot.stamp;
        if (slot.hash == hash && s.width == look.width && s.height == look.height && s.phase == look.phase &&
            s.color == look.color && s.symbol == look.symbol)
            return &s;
    }
}

void QImageSurface::keepStamp(uint64_t hash, std::unique_ptr<Stamp> stamp) {
    KeptCells& kept = *kept_;
    if (kept.count >= kStampLimit) {
        kept.table.clear();
        kept.count = 0;
    }
    // At most half full, so probes stay short.
    if (2 * (kept.count + 1) > kept.table.size()) {
        std::vector<KeptCells::Slot> old = std::exchange(
            kept.table, std::vector<KeptCells::Slot>(std::max<size_t>(256, 2 * kept.table.size())));
        kept.count = 0;
        for (KeptCells::Slot& slot : old)
            if (slot.stamp)
                keepStamp(slot.hash, std::move(slot.stamp));
    }
    const size_t mask = kept.table.size() - 1;
    size_t i = hash & mask;
    while (kept.table[i].stamp)
        i = (i + 1) & mask;
    kept.table[i] = KeptCells::Slot{hash, std::move(stamp)};
    ++kept.count;
}

void QImageSurface::useKeptCells(std::shared_ptr<KeptCells> cells) {
    if (cells && !recording_ && cells->twipsPerPixel == tpp_ && cells->backColor == backColor_ &&
        cells != kept_) {
        kept_ = std::move(cells);
        // The fonts in use were this surface's own: they are found again in the kept ones.
        family_ = nullptr;
        font_ = nullptr;
        painterFont_ = nullptr;
    }
}

QImageSurface::QImageSurface(int widthPx, int heightPx, double twipsPerPixel, std::string windowName,
                             int32_t backColor)
    : tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15), windowName_(std::move(windowName)), backColor_(backColor),
      image_(std::max(widthPx, 1), std::max(heightPx, 1), QImage::Format_RGB32) {
    // Font sizes in points must come out at this surface's resolution.
    const int dotsPerMeter = static_cast<int>(std::lround(1440.0 / tpp_ / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(toRgb(backColor_));
    kept_ = std::make_shared<KeptCells>();
    kept_->twipsPerPixel = tpp_;
    kept_->backColor = backColor_;
    // Cells may show their colours' pattern symbols, characters of this font.
    ui::ensureSymbolFont();
}

QImageSurface::~QImageSurface() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

CellStamp QImageSurface::beginCell(const CellLook& look, int32_t x, int32_t y) {
    if (!keepsCells_ || recording_ || look.width <= 0 || look.height <= 0 || look.width > kLargestKeptCell ||
        look.height > kLargestKeptCell)
        return CellStamp::Direct;
    const uint64_t hash = lookHash(look);
    if (const Stamp* kept = findStamp(look, hash)) {
        if (kept->direct)
            return CellStamp::Direct;
        copyStamp(*kept, x - origin_.x(), y - origin_.y());
        ++cellsCopied_;
        return CellStamp::Copied;
    }
    // The first cell of its look is drawn into an image of its own, on the
    // sheet's background, with the sheet's resolution and pixel rounding.
    if (painter_.isActive())
        painter_.end();
    auto rec = std::make_unique<Recording>();
    rec->hash = hash;
    rec->stamp = std::make_unique<Stamp>();
    rec->stamp->color = look.color;
    rec->stamp->symbol = look.symbol;
    rec->stamp->width = look.width;
    rec->stamp->height = look.height;
    rec->stamp->phase = look.phase;
    rec->x = x;
    rec->y = y;
    const int w = look.width + 2 * kStampMargin, h = look.height + 2 * kStampMargin;
    rec->sheet = QImage(w, h, QImage::Format_RGB32);
    rec->sheet.setDotsPerMeterX(image_.dotsPerMeterX());
    rec->sheet.setDotsPerMeterY(image_.dotsPerMeterY());
    rec->sheet.fill(toRgb(backColor_));
    rec->sheet.swap(image_);
    dropPixels();
    rec->sheetOrigin = origin_;
    origin_ = QPoint(x - kStampMargin, y - kStampMargin);
    rec->dirtyEmpty = dirtyEmpty_;
    rec->dirtyL = dirtyL_, rec->dirtyT = dirtyT_, rec->dirtyR = dirtyR_, rec->dirtyB = dirtyB_;
    dirtyEmpty_ = true;
    rec->written.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    setState_ = 0;
    recording_ = std::move(rec);
    return CellStamp::Recording;
}

void QImageSurface::markWritten(int x0, int y0, int x1, int y1) {
    const int w = image_.width();
    for (int y = y0; y <= y1; ++y)
        std::fill_n(recording_->written.begin() + static_cast<ptrdiff_t>(y) * w + x0, x1 - x0 + 1,
                    uint8_t{1});
}

bool QImageSurface::endCell() {
    if (!recording_)
        return false;
    if (painter_.isActive())
        painter_.end();
    std::unique_ptr<Recording> rec = std::move(recording_);
    QImage cellImage;
    cellImage.swap(rec->sheet);
    image_.swap(cellImage);
    dropPixels();
    origin_ = rec->sheetOrigin;
    const int w = cellImage.width(), h = cellImage.height();
    // A stroke that reached the cell image's edge may have been cut there.
    const bool cut = !dirtyEmpty_ && (dirtyL_ <= 0 || dirtyT_ <= 0 || dirtyR_ >= w - 1 || dirtyB_ >= h - 1);
    dirtyEmpty_ = rec->dirtyEmpty;
    dirtyL_ = rec->dirtyL, dirtyT_ = rec->dirtyT, dirtyR_ = rec->dirtyR, dirtyB_ = rec->dirtyB;

    std::unique_ptr<Stamp> stamp = std::move(rec->stamp);
    stamp->direct = cut;
    if (!cut) {
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(cellImage.constScanLine(y));
            const uint8_t* mark = rec->written.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w;) {
                if (!mark[x]) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < w && mark[x])
                    ++x;
                stamp->spans.push_back(Stamp::Span{
                    static_cast<int16_t>(y - kStampMargin), static_cast<int16_t>(from - kStampMargin),
                    static_cast<int16_t>(x - from), static_cast<uint32_t>(stamp->pixels.size())});
                stamp->pixels.insert(stamp->pixels.end(), row + from, row + x);
                if (stamp->right < stamp->left) {
                    stamp->left = from - kStampMargin, stamp->right = x - 1 - kStampMargin;
                    stamp->top = y - kStampMargin;
                }
                stamp->left = std::min(stamp->left, from - kStampMargin);
                stamp->right = std::max(stamp->right, x - 1 - kStampMargin);
                stamp->bottom = y - kStampMargin;
            }
        }
        keepBlock(*stamp, cellImage, rec->written);
        stamp->setsFont = (setState_ & kSetsFont) != 0;
        stamp->setsPen = (setState_ & kSetsPen) != 0;
        stamp->setsTextColor = (setState_ & kSetsTextColor) != 0;
        stamp->fontName = fontName_;
        stamp->fontSize = fontSize_;
        stamp->penWidth = penWidth_;
        stamp->textColor = textColor_;
    }
    const Stamp& kept = *stamp;
    keepStamp(rec->hash, std::move(stamp));
    if (kept.direct)
        return false;
    copyStamp(kept, rec->x - origin_.x(), rec->y - origin_.y());
    return true;
}

void QImageSurface::keepBlock(Stamp& stamp, const QImage& cell, const std::vector<uint8_t>& written) {
    // The block: the columns of the most common span, over the longest run of
    // rows that have all of them written.
    if (stamp.spans.empty())
        return;
    std::map<std::pair<int, int>, int> counts;
    for (const Stamp::Span& span : stamp.spans)
        ++counts[{span.dx, span.length}];
    const auto common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    const int w = cell.width(), h = cell.height();
    const int x0 = common.first + kStampMargin, x1 = x0 + common.second - 1;
    auto whole = [&](int y) {
        const uint8_t* mark = written.data() + static_cast<size_t>(y) * w;
        return std::all_of(mark + x0, mark + x1 + 1, [](uint8_t m) { return m != 0; });
    };
    int bestTop = 0, bestRows = 0;
    for (int y = 0; y < h;) {
        if (!whole(y)) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < h && whole(y))
            ++y;
        if (y - top > bestRows)
            bestTop = top, bestRows = y - top;
    }
    // A block of a row or two saves nothing over the spans.
    if (bestRows < 3)
        return;
    auto block = std::make_unique<Stamp::Block>();
    block->left = x0 - kStampMargin;
    block->top = bestTop - kStampMargin;
    block->width = x1 - x0 + 1;
    block->height = bestRows;
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        const uint8_t* mark = written.data() + static_cast<size_t>(y) * w;
        const bool inBlock = y >= bestTop && y < bestTop + bestRows;
        if (inBlock)
            block->pixels.insert(block->pixels.end(), row + x0, row + x1 + 1);
        for (int x = 0; x < w;) {
            if (!mark[x] || (inBlock && x >= x0 && x <= x1)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < w && mark[x] && !(inBlock && x >= x0 && x <= x1))
                ++x;
            block->spans.push_back(
                Stamp::Span{static_cast<int16_t>(y - kStampMargin), static_cast<int16_t>(from - kStampMargin),
                            static_cast<int16_t>(x - from), static_cast<uint32_t>(block->restPixels.size())});
            block->restPixels.insert(block->restPixels.end(), row + from, row + x);
        }
    }
    stamp.block = std::move(block);
}

void QImageSurface::copyStamp(const Stamp& stamp, int x, int y) {
    const Pixels& px = pixels();
    const int width = px.width, height = px.height;
    uchar* const bits = px.bits;
    const qsizetype stride = px.stride;
    const QRgb* const pixels = stamp.pixels.data();
    const bool inside =
        x + stamp.left >= 0 && y + stamp.top >= 0 && x + stamp.right < width && y + stamp.bottom < height;
    if (inside && stamp.block) {
        const Stamp::Block& b = *stamp.block;
        copyRows(bits + (y + b.top) * stride + (x + b.left) * qsizetype(sizeof(QRgb)), stride,
                 b.pixels.data(), b.width, b.height);
        for (const Stamp::Span& span : b.spans)
            copyPixels(reinterpret_cast<QRgb*>(bits + (y + span.dy) * stride) + x + span.dx,
                       b.restPixels.data() + span.first, span.length);
    } else
        for (const Stamp::Span& span : stamp.spans) {
            const int row = y + span.dy;
            int from = x + span.dx, to = from + span.length; // to: one past the end
            const QRgb* in = pixels + span.first;
            if (!inside) {
                if (row < 0 || row >= height)
                    continue;
                if (from < 0) {
                    in -= from;
                    from = 0;
                }
                to = std::min(to, width);
            }
            copyPixels(reinterpret_cast<QRgb*>(bits + row * stride) + from, in, to - from);
        }
    const int left = std::max(x + stamp.left, 0), top = std::max(y + stamp.top, 0);
    const int right = std::min(x + stamp.right, width - 1), bottom = std::min(y + stamp.bottom, height - 1);
    if (stamp.right >= stamp.left && left <= right && top <= bottom)
        touchInside(left, top, right, bottom);
    if (stamp.setsFont)
        setFont(stamp.fontName, stamp.fontSize);
    if (stamp.setsPen)
        penWidth_ = stamp.penWidth;
    if (stamp.setsTextColor)
        textColor_ = stamp.textColor;
    refresh();
}

const QImage& QImageSurface::image() const {
    if (painter_.isActive()) {
        painter_.end();
    }
    // The caller may keep a copy that shares the pixels.
    dropPixels();
    return image_;
}

QImage QImageSurface::takeImage() {
    if (painter_.isActive()) {
        painter_.end();
    }
    dropPixels();
    return std::exchange(image_, QImage());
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
    const Pixels& px = pixels();
    const int x0 = std::max(r.left(), 0), y0 = std::max(r.top(), 0);
    const int x1 = std::min(r.right(), px.width - 1), y1 = std::min(r.bottom(), px.height - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    // Plain memory writes: far cheaper than a painter fill for cell-sized rects,
    // and exact about which edges are included.
    uchar* const bits = px.bits;
    const qsizetype stride = px.stride;
    const int n = x1 - x0 + 1;
    // Wide fills (clearing the sheet) copy the first row: the copy moves many
    // pixels per instruction where the fill stores one.
    constexpr int kWideFill = 32;
    if (n >= kWideFill) {
        QRgb* const first = reinterpret_cast<QRgb*>(bits + y0 * stride) + x0;
        std::fill_n(first, n, rgb);
        for (int y = y0 + 1; y <= y1; ++y)
            std::memcpy(reinterpret_cast<QRgb*>(bits + y * stride) + x0, first,
                        static_cast<size_t>(n) * sizeof(QRgb));
    } else if (n == 1) {
        // A one-pixel column (a vertical line): a pixel a row, down the image.
        uchar* p = bits + y0 * stride + x0 * qsizetype(sizeof(QRgb));
        for (int y = y0; y <= y1; ++y, p += stride)
            *reinterpret_cast<QRgb*>(p) = rgb;
    } else {
        for (int y = y0; y <= y1; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + x0, n, rgb);
    }
    touchInside(x0, y0, x1, y1);
    if (recording_)
        markWritten(x0, y0, x1, y1);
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
    const Pixels& px = pixels();
    const int width = px.width;
    const int height = px.height;
    uchar* const bits = px.bits;
    const qsizetype stride = px.stride;
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int top = left;
    int bottom = right;
    const bool recording = recording_ != nullptr;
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
        if (recording)
            markWritten(from, y, to, y);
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
    if (width == 1 && (dx == 0 || dy == 0)) {
        // A one-pixel line along a pixel row or column lights exactly the
        // pixels from one end to the other: the grid's lines are all such.
        fillPixels(QRect(std::min(ix, ix + dx) - origin_.x(), std::min(iy, iy + dy) - origin_.y(),
                         std::abs(dx) + 1, std::abs(dy) + 1),
                   toRgb(color));
        return;
    }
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

void QImageSurface::verticalLines(const std::vector<double>& xs, double y1, double y2, int32_t color) {
    // One-pixel lines down the same rows are written row by row: down one
    // column at a time, every pixel would be on a row, and a page, of its own.
    struct Column {
        int x, top, bottom;
    };
    std::vector<Column> columns;
    columns.reserve(xs.size());
    const QRectF box = QRectF(image_.rect().translated(origin_)).adjusted(-2.0, -2.0, 2.0, 2.0);
    const Pixels& px = pixels();
    for (const double x : xs) {
        double ax = x / tpp_, ay = y1 / tpp_, bx = ax, by = y2 / tpp_;
        if (!clipSegment(ax, ay, bx, by, box))
            continue;
        const int ix = roundHalfAway(ax) - origin_.x();
        const int iy = roundHalfAway(ay), jy = roundHalfAway(by);
        const int top = std::max(std::min(iy, jy) - origin_.y(), 0);
        const int bottom = std::min(std::max(iy, jy) - origin_.y(), px.height - 1);
        if (ix >= 0 && ix < px.width && top <= bottom)
            columns.push_back({ix, top, bottom});
    }
    const bool sameRows = std::all_of(columns.begin(), columns.end(), [&](const Column& c) {
        return c.top == columns.front().top && c.bottom == columns.front().bottom;
    });
    if (recording_ || std::clamp(penWidth_, 1, 255) != 1 || columns.empty() || !sameRows) {
        DrawSurface::verticalLines(xs, y1, y2, color);
        return;
    }
    const QRgb rgb = toRgb(color);
    const int top = columns.front().top, bottom = columns.front().bottom;
    int left = px.width, right = -1;
    for (const Column& c : columns)
        left = std::min(left, c.x), right = std::max(right, c.x);
    for (int y = top; y <= bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(px.bits + y * px.stride);
        for (const Column& c : columns)
            row[c.x] = rgb;
    }
    touchInside(left, top, right, bottom);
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
    setState_ |= kSetsFont;
    if (name != fontName_) {
        fontName_ = name;
        family_ = nullptr;
        font_ = nullptr;
    }
    setFontSize(points);
}

void QImageSurface::setFontSize(double points) {
    setState_ |= kSetsFont;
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
            auto& slot = kept_->families[fontName_];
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
    auto& fits = kept_->fits;
    auto it = fits.find(key);
    if (it == fits.end()) {
        Fit fit{};
        fit.size =
            quickTextFit(*this, fontName, text, width, height, largest, smallest, fit.width, fit.height);
        if (fits.size() >= 4096)
            fits.clear();
        it = fits.emplace(std::move(key), fit).first;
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
    if (!recording_) {
        paintText(x, y, text);
        return;
    }
    // Text is blended into what lies under it: the written pixels are the ones it changed.
    if (painter_.isActive())
        painter_.end();
    const QImage before = image_.copy();
    paintText(x, y, text);
    if (painter_.isActive())
        painter_.end();
    for (int row = 0; row < image_.height(); ++row) {
        const QRgb* now = reinterpret_cast<const QRgb*>(image_.constScanLine(row));
        const QRgb* was = reinterpret_cast<const QRgb*>(before.constScanLine(row));
        for (int col = 0; col < image_.width(); ++col)
            if (now[col] != was[col])
                markWritten(col, row, col, row);
    }
}

void QImageSurface::paintText(double x, double y, const std::string& text) {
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
