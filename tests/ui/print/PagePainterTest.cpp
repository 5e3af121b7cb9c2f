// SPDX-License-Identifier: GPL-3.0-or-later
// The page painter on real pixels: a rectangle of the page painted alone comes
// out as the same rectangle of the whole page, on the screen and on paper.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "../../support/DensestOnSheet.h"
#include "app/AppState.h"
#include "model/QuietPrompter.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "ui/platform/QImageSurface.h"
#include "ui/print/PaperImageSurface.h"
#include "ui/print/QPainterSurface.h"

namespace tess::test {
namespace {

// The densest chart on its sheet, painted whole or in part.
struct DensestSheet : fixtures::DensestOnSheet {
    // Builds a PageSource from the fixture's chart state and sheet, sets the medium, the parts to
    // draw and the clip, and hands them to paintPage; the tests pass std::nullopt as the clip to
    // paint the whole page and a TwipRect to paint one rectangle of it.
    void paint(DrawSurface& page, PageMedium medium, unsigned parts, std::optional<TwipRect> clip) {
        const PageSource source{.state = state,
                                .cells = state.chart.cells,
                                .header = &sheet.header(),
                                .notes = &sheet.notes,
                                .legend = &sheet.legend,
                                .numberStep = sheet.numberStep(),
                                .window = &screen};
        PageOptions options;
        options.medium = medium;
        options.parts = parts;
        options.clip = clip;
        paintPage(source, page, options);
    }
};

// A fresh surface of each medium.
std::unique_ptr<DrawSurface> surfaceFor(PageMedium medium) {
    // The paper surface is made at 150 dpi, so one pixel is 1440 / 150 = 9.6 twips.
    if (medium == PageMedium::Paper)
        return std::make_unique<ui::PaperImageSurface>(150, false);
    return std::make_unique<QImageSurface>(817, 1057, 15.0, "frmGrid");
}

// Finds the pixels behind either kind of surface. The reference dynamic_cast throws std::bad_cast
// for any surface that is neither a PaperImageSurface nor a QImageSurface.
const QImage& imageOf(DrawSurface& s) {
    if (auto* paper = dynamic_cast<ui::PaperImageSurface*>(&s))
        return paper->image();
    return dynamic_cast<QImageSurface&>(s).image();
}

// Each medium's page is painted whole once. Each case then paints it again clipped to one
// rectangle and checks three things: every pixel wholly inside the rectangle matches the whole
// page, the rectangle is not blank, and some sampled pixel well outside it is missing.
TEST(PagePainter, ARectanglePaintedAloneMatchesTheWholePage) {
    DensestSheet d;
    const CellGrid& c = d.state.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    ASSERT_GT(d.sheet.notes.count(), 1);
    const NoteLabel& note = d.sheet.notes.labels.begin()->second;
    const TwipRect& header = d.sheet.header().frame;
    // Spans cell (r1, c1)'s top-left to cell (r2, c2)'s bottom-right, inset by 7 twips on every
    // side so the edges cut through cells rather than lying on grid lines; with left 1000 and
    // right 1500 the rectangle starts at 1007 and is 486 twips wide.
    auto between = [&](int r1, int c1, int r2, int c2) {
        return TwipRect{c(r1, c1).left + 7, c(r1, c1).top + 7, c(r2, c2).right - c(r1, c1).left - 14,
                        c(r2, c2).bottom - c(r1, c1).top - 14};
    };
    const struct Case {
        const char* what;
        TwipRect clip;
        // Only paper paints the header box, so this case is skipped on screen.
        bool paperOnly = false;
    } cases[] = {
        {"cells in the middle, cut through", between(rows / 3, cols / 3, rows / 2, cols / 2)},
        {"the top-left corner of the grid", {c(1, 1).left - 200, c(1, 1).top - 200, 900, 700}},
        {"the row numbers", {c(1, cols).right - 60, c(rows / 2, 1).top, 600, 1500}},
        {"the column numbers", {c(rows, 1).left + 500, c(rows, 1).bottom - 40, 2000, 400}},
        {"the legend box", d.sheet.legend.rect},
        {"a note", {note.left - 30, note.top + 20, note.width, note.height}},
        {"the header box's left half", {header.left, header.top, header.width / 2, header.height}, true},
    };
    for (PageMedium medium : {PageMedium::Screen, PageMedium::Paper}) {
        // The screen shows the header, legend and notes as widgets; paper paints them.
        const unsigned parts = medium == PageMedium::Paper ? page_part::All
                                                           : page_part::Cells | page_part::GridLines |
                                                                 page_part::Numbers | page_part::Lines;
        auto whole = surfaceFor(medium);
        whole->clear();
        d.paint(*whole, medium, parts, std::nullopt);
        // A deep copy, so the whole page stays fixed while the clipped surfaces are painted.
        const QImage full = imageOf(*whole).copy();
        // The X scale is used for both axes below.
        const double tpp = whole->twipsPerPixelX();

        for (const Case& k : cases) {
            if (k.paperOnly && medium == PageMedium::Screen)
                continue;
            SCOPED_TRACE(std::string(k.what) + (medium == PageMedium::Paper ? " on paper" : " on screen"));
            auto part = surfaceFor(medium);
            part->clear();
            d.paint(*part, medium, parts, k.clip);
            const QImage& alone = imageOf(*part);
            // Only pixels lying wholly inside the clip are compared: ceil on the near edges and
            // floor on the far edges, with the far edges exclusive. At 9.6 twips a pixel, a left
            // edge at 1007 twips (104.9) starts at pixel 105, and the far edges are clamped to the
            // image.
            const int x0 = int(std::ceil(k.clip.left / tpp)), y0 = int(std::ceil(k.clip.top / tpp));
            const int x1 = std::min(int(std::floor(k.clip.right() / tpp)), full.width());
            const int y1 = std::min(int(std::floor(k.clip.bottom() / tpp)), full.height());
            ASSERT_LT(x0, x1);
            ASSERT_LT(y0, y1);
            int inside = 0, painted = 0, outside = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    inside += full.pixel(x, y) != alone.pixel(x, y);
                    // The whole page's top-left pixel is taken as the background, so painted
                    // counts pixels in the rectangle that show something else.
                    painted += full.pixel(x, y) != full.pixel(0, 0);
                }
            // Every third pixel in each direction is sampled. A 40-pixel band around the rectangle
            // is left out of the count, so only pixels well away from it must show a difference.
            for (int y = 0; y < full.height(); y += 3)
                for (int x = 0; x < full.width(); x += 3)
                    outside += (x < x0 - 40 || x >= x1 + 40 || y < y0 - 40 || y >= y1 + 40) &&
                               full.pixel(x, y) != alone.pixel(x, y);
            EXPECT_EQ(inside, 0) << "pixels inside the rectangle differ";
            EXPECT_GT(painted, 0) << "the rectangle shows something of the page";
            EXPECT_GT(outside, 0) << "what lies well away from the rectangle is left out";
        }
    }
}

// The header's texts are large on a fine page (a 12-point title is 100 pixels
// high at 600 dpi), where the painter draws them another way than small ones:
// they must show there as they do at the screen's resolution.
TEST(PagePainter, TheHeaderShowsItsTextsAtEveryResolution) {
    DensestSheet d;
    const TwipRect& header = d.sheet.header().frame;
    // The share of dark pixels (grey below 128) inside the header frame, with only the header
    // painted. The QRect from two points includes both corners.
    auto inkShare = [&](int dpi) {
        ui::PaperImageSurface page(dpi, false);
        page.clear();
        d.paint(page, PageMedium::Paper, page_part::Header, std::nullopt);
        const QImage& image = page.image();
        const double tpp = page.twipsPerPixelX();
        const QRect box(QPoint(int(header.left / tpp), int(header.top / tpp)),
                        QPoint(int(header.right() / tpp), int(header.bottom() / tpp)));
        long dark = 0, all = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x, ++all)
                dark += qGray(image.pixel(x, y)) < 128;
        return double(dark) / double(all);
    };
    // The frame's lines thin out as the resolution grows; the letters do not.
    const double screen = inkShare(96), fine = inkShare(300), finest = inkShare(600);
    ASSERT_GT(screen, 0.0);
    EXPECT_GT(fine, 0.4 * screen);
    EXPECT_GT(finest, 0.6 * fine);
}

// Paper drawn through a painter, one cell at a time: the order an image gets.
class CellByCell final : public DrawSurface {
  public:
    // Keeps a reference to the wrapped surface, which must outlive this object.
    explicit CellByCell(DrawSurface& paper) : p_(paper) {}
    // The one answer that differs from the wrapped surface. Reporting no grouping makes paintPage
    // draw cell by cell, while every drawing call below still lands on the same wrapped surface.
    bool groupsDrawing() const override { return false; }
    double twipsPerPixelX() const override { return p_.twipsPerPixelX(); }
    double twipsPerPixelY() const override { return p_.twipsPerPixelY(); }
    bool isPrinter() const override { return p_.isPrinter(); }
    std::string windowName() const override { return p_.windowName(); }
    int32_t backColor() const override { return p_.backColor(); }
    void clear() override { p_.clear(); }
    void fillRect(const PixelRect& r, int32_t color) override { p_.fillRect(r, color); }
    void roundRect(const PixelRect& r, int32_t color, int diameter) override {
        p_.roundRect(r, color, diameter);
    }
    void outlineRect(const PixelRect& r, int32_t color) override { p_.outlineRect(r, color); }
    void setPenWidth(int pixels) override { p_.setPenWidth(pixels); }
    int penWidth() const override { return p_.penWidth(); }
    void line(double x1, double y1, double x2, double y2, int32_t color) override {
        p_.line(x1, y1, x2, y2, color);
    }
    void circle(double cx, double cy, double radius, int32_t color) override {
        p_.circle(cx, cy, radius, color);
    }
    void setFont(const std::string& name, double points) override { p_.setFont(name, points); }
    void setFontSize(double points) override { p_.setFontSize(points); }
    std::string fontName() const override { return p_.fontName(); }
    double fontSize() const override { return p_.fontSize(); }
    double textWidth(const std::string& text) override { return p_.textWidth(text); }
    double textHeight(const std::string& text) override { return p_.textHeight(text); }
    void setTextColor(int32_t color) override { p_.setTextColor(color); }
    int32_t textColor() const override { return p_.textColor(); }
    void drawText(double x, double y, const std::string& text) override { p_.drawText(x, y, text); }
    // Not forwarded: refresh does nothing here.
    void refresh() override {}

  private:
    DrawSurface& p_;
};

// A PDF gets every cell's colour first and then the symbols ink by ink; the
// page must look exactly as it does drawn cell by cell.
TEST(PagePainter, CellsGroupedForAPdfLookAsDrawnCellByCell) {
    // Paints the same cells and grid lines twice onto Letter pages at 300 dpi: once through the
    // grouping QPainterSurface and once through CellByCell wrapped around it. The two images must
    // be equal pixel for pixel.
    DensestSheet d;
    auto paper = [&](bool grouped) {
        QImage image(2550, 3300, QImage::Format_RGB32); // Letter at 300 dpi
        // 300 dpi is 300 / 0.0254 ≈ 11811 dots per metre.
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        QPainter painter(&image);
        ui::QPainterSurface surface(painter);
        EXPECT_TRUE(surface.groupsDrawing());
        CellByCell oneByOne(surface);
        // The cast gives both branches of the conditional one type, DrawSurface&.
        d.paint(grouped ? static_cast<DrawSurface&>(surface) : oneByOne, PageMedium::Paper,
                page_part::Cells | page_part::GridLines, std::nullopt);
        // Ends the painter before the image is returned, so all drawing has reached it.
        painter.end();
        return image;
    };
    const QImage grouped = paper(true), oneByOne = paper(false);
    std::set<QRgb> colours;
    // Every seventh pixel is sampled. More than 10 distinct colours shows the page is not blank or
    // one flat colour, which would make the equality check below pass trivially.
    for (int y = 0; y < grouped.height(); y += 7)
        for (int x = 0; x < grouped.width(); x += 7)
            colours.insert(grouped.pixel(x, y));
    EXPECT_GT(colours.size(), 10u) << "the page holds the chart's colours and both inks";
    EXPECT_TRUE(grouped == oneByOne);
}

} // namespace
} // namespace tess::test
