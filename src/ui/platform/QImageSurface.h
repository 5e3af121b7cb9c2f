// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sheet window's back buffer: a DrawSurface over a QImage in device pixels.
// Fills, lines and circles write the pixels directly; beads and text go
// through one QPainter that stays active between calls, because a pen stroke
// paints cell after cell and starting a painter per cell would dominate.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/DrawSurface.h"
#include "render/TextFit.h"

namespace tess {

class QImageSurface final : public DrawSurface, public TextFitMemo {
  public:
    static constexpr int32_t kSheetBackground = 16514043; // RGB(251, 251, 251)

    QImageSurface(int widthPx, int heightPx, double twipsPerPixel = 15, std::string windowName = "frmGrid",
                  int32_t backColor = kSheetBackground);
    ~QImageSurface() override;
    QImageSurface(const QImageSurface&) = delete;
    QImageSurface& operator=(const QImageSurface&) = delete;

    // The pixels drawn so far. Finishes the painter first, so the image can be
    // copied or shown without seeing half-done work; drawing resumes on demand.
    const QImage& image() const;
    // Hands the pixels over without a copy; the surface is left with no image
    // and must not be drawn on again.
    QImage takeImage();

    // The union of all pixels drawn since the last call (empty if none), for
    // repainting only that part of the widget.
    QRect takeDirtyRect();

    // Called on every refresh(), e.g. to schedule a widget update of takeDirtyRect().
    void setRefreshHandler(std::function<void()> handler) { refreshHandler_ = std::move(handler); }

    double twipsPerPixelX() const override { return tpp_; }
    double twipsPerPixelY() const override { return tpp_; }
    bool isPrinter() const override { return false; }
    std::string windowName() const override { return windowName_; }
    int32_t backColor() const override { return backColor_; }

    void clear() override;
    void fillRect(const PixelRect& r, int32_t color) override;
    void roundRect(const PixelRect& r, int32_t color, int diameter) override;
    void outlineRect(const PixelRect& r, int32_t color) override;

    void setPenWidth(int pixels) override {
        penWidth_ = pixels;
        setState_ |= kSetsPen;
    }
    int penWidth() const override { return penWidth_; }
    void line(double x1, double y1, double x2, double y2, int32_t color) override;
    void verticalLines(const std::vector<double>& xs, double y1, double y2, int32_t color) override;
    void circle(double cx, double cy, double radius, int32_t color) override;

    void setFont(const std::string& name, double points) override;
    void setFontSize(double points) override;
    std::string fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    void setTextColor(int32_t color) override {
        textColor_ = color;
        setState_ |= kSetsTextColor;
    }
    int32_t textColor() const override { return textColor_; }
    void drawText(double x, double y, const std::string& text) override;
    void drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) override;
    int fitText(const std::string& fontName, const std::string& text, double width, double height,
                int largest, int smallest, double& textWidthOut, double& textHeightOut) override;

    void refresh() override;

    // Cells up to this many device pixels a side are kept and copied; larger
    // ones cost about as much to copy as to draw.
    static constexpr int kLargestKeptCell = 24;
    CellStamp beginCell(const CellLook& look, int32_t x, int32_t y) override;
    bool endCell() override;
    // The kept cells of a surface hold for every surface of the same
    // resolution and background: a view painted afresh part by part hands
    // them on from one part's surface to the next, with its fonts, their
    // measures and laid-out texts and the symbols' fitted sizes. Cells of
    // another resolution or background are not taken.
    struct KeptCells;
    std::shared_ptr<KeptCells> keptCells() const { return kept_; }
    void useKeptCells(std::shared_ptr<KeptCells> cells);
    // Whether cells are kept and copied (they are unless switched off), and
    // how many were copied so far.
    void setKeepsCells(bool keep) { keepsCells_ = keep; }
    int cellsCopied() const { return cellsCopied_; }

    // The device pixel of the sheet that lands on the image's top-left pixel:
    // an image of part of the sheet (the visible part of a zoomed view) is
    // drawn with the same pixel rounding as an image of all of it.
    void setOrigin(QPoint devicePixel) { origin_ = devicePixel; }
    QPoint origin() const { return origin_; }

    // One row's run of pixels of a stroked shape, relative to its origin.
    struct Run {
        int row;
        int from;
        int to; // inclusive
    };

  private:
    struct FontEntry;
    struct FontFamily;
    struct Stamp;
    // The kept stamp of a look, or none.
    const Stamp* findStamp(const CellLook& look, uint64_t hash) const;
    void keepStamp(uint64_t hash, std::unique_ptr<Stamp> stamp);
    void copyStamp(const Stamp& stamp, int x, int y);
    // Adds to a stamp the block form of its pixels, for copies wholly inside the image.
    static void keepBlock(Stamp& stamp, const QImage& cell, const std::vector<uint8_t>& written);
    void paintText(double x, double y, const std::string& text);
    // Marks pixels of the cell being kept as written (image coordinates, inclusive).
    void markWritten(int x0, int y0, int x1, int y1);

    QPainter& painter();
    void usePen(int32_t color, int width);
    void useBrush(int32_t color);
    void fillPixels(QRect r, QRgb rgb);
    void blitRuns(const std::vector<Run>& runs, int ox, int oy, QRgb rgb);
    void touch(const QRect& r);
    // Adds the pixels x0..x1, y0..y1 (inclusive, already inside the image) to the dirty rectangle.
    void touchInside(int x0, int y0, int x1, int y1) {
        if (dirtyEmpty_) {
            dirtyL_ = x0, dirtyT_ = y0, dirtyR_ = x1, dirtyB_ = y1;
            dirtyEmpty_ = false;
            return;
        }
        dirtyL_ = std::min(dirtyL_, x0), dirtyT_ = std::min(dirtyT_, y0);
        dirtyR_ = std::max(dirtyR_, x1), dirtyB_ = std::max(dirtyB_, y1);
    }
    FontEntry& font();
    FontEntry& fontFor(FontFamily& family, double points);

    double tpp_;
    std::string windowName_;
    int32_t backColor_;
    int penWidth_ = 1;
    std::string fontName_ = "MS Sans Serif";
    double fontSize_ = 8;
    int32_t textColor_ = 0;

    mutable QImage image_;
    mutable QPainter painter_;
    // The image's pixels for writing, kept between calls: asking the image
    // checks for a shared copy every time, and cells are copied by the ten
    // thousand. Whatever hands the image out or swaps it drops them.
    struct Pixels {
        uchar* bits = nullptr;
        qsizetype stride = 0;
        int width = 0, height = 0;
    };
    mutable Pixels pixels_;
    const Pixels& pixels() {
        if (!pixels_.bits)
            pixels_ = Pixels{image_.bits(), image_.bytesPerLine(), image_.width(), image_.height()};
        return pixels_;
    }
    void dropPixels() const { pixels_ = Pixels{}; }
    // What the active painter is set to, so unchanged state is not set again.
    int64_t painterPen_ = -1;
    int64_t painterBrush_ = -1;
    const FontEntry* painterFont_ = nullptr;

    FontFamily* family_ = nullptr;
    FontEntry* font_ = nullptr;

    // Rasterised strokes by what decides their pixels: lines by the offset
    // between their ends and the pen width, rings by radius and pen width.
    std::unordered_map<uint64_t, std::vector<Run>> lineShapes_;
    std::map<std::pair<double, int>, std::vector<Run>> ringShapes_;
    // Beads (filled rounded rectangles) by width, height and corner diameter.
    std::unordered_map<uint64_t, std::vector<Run>> beadShapes_;

    // Answers of fitText: the symbol search gives the same text the same
    // rectangle cell after cell.
    struct FitKey {
        std::string font;
        std::string text;
        double width, height;
        int largest, smallest;
        bool operator==(const FitKey&) const = default;
    };
    struct FitKeyHash {
        size_t operator()(const FitKey& k) const noexcept;
    };
    struct Fit {
        int size;
        double width, height;
    };

    std::shared_ptr<KeptCells> kept_;
    bool keepsCells_ = true;
    // Which state the drawing of the cell being kept set.
    static constexpr unsigned kSetsFont = 1, kSetsPen = 2, kSetsTextColor = 4;
    unsigned setState_ = 0;
    int cellsCopied_ = 0;
    // The cell being kept: drawn into its own small image, every written pixel marked.
    struct Recording;
    std::unique_ptr<Recording> recording_;

    QPoint origin_;
    // The dirty rectangle, inclusive pixel bounds; kept as numbers because
    // every fill and stroke widens it.
    bool dirtyEmpty_ = true;
    int dirtyL_ = 0, dirtyT_ = 0, dirtyR_ = 0, dirtyB_ = 0;
    std::function<void()> refreshHandler_;
};

} // namespace tess
