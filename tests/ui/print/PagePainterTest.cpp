// SPDX-License-Identifier: GPL-3.0-or-later
// The page painter on real pixels: a rectangle of the page painted alone comes
// out as the same rectangle of the whole page, on the screen and on paper.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "../../support/DensestOnSheet.h"
#include "app/AppState.h"
#include "model/QuietPrompter.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "ui/platform/QImageSurface.h"
#include "ui/print/PaperImageSurface.h"

namespace tess::test {
namespace {

// The densest chart on its sheet, painted whole or in part.
struct DensestSheet : fixtures::DensestOnSheet {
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
    if (medium == PageMedium::Paper)
        return std::make_unique<ui::PaperImageSurface>(150, false);
    return std::make_unique<QImageSurface>(817, 1057, 15.0, "frmGrid");
}

const QImage& imageOf(DrawSurface& s) {
    if (auto* paper = dynamic_cast<ui::PaperImageSurface*>(&s))
        return paper->image();
    return dynamic_cast<QImageSurface&>(s).image();
}

TEST(PagePainter, ARectanglePaintedAloneMatchesTheWholePage) {
    DensestSheet d;
    const CellGrid& c = d.state.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    ASSERT_GT(d.sheet.notes.count(), 1);
    const NoteLabel& note = d.sheet.notes.labels.begin()->second;
    const TwipRect& header = d.sheet.header().frame;
    auto between = [&](int r1, int c1, int r2, int c2) {
        return TwipRect{c(r1, c1).left + 7, c(r1, c1).top + 7, c(r2, c2).right - c(r1, c1).left - 14,
                        c(r2, c2).bottom - c(r1, c1).top - 14};
    };
    const struct Case {
        const char* what;
        TwipRect clip;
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
        const QImage full = imageOf(*whole).copy();
        const double tpp = whole->twipsPerPixelX();

        for (const Case& k : cases) {
            if (k.paperOnly && medium == PageMedium::Screen)
                continue;
            SCOPED_TRACE(std::string(k.what) + (medium == PageMedium::Paper ? " on paper" : " on screen"));
            auto part = surfaceFor(medium);
            part->clear();
            d.paint(*part, medium, parts, k.clip);
            const QImage& alone = imageOf(*part);
            const int x0 = int(std::ceil(k.clip.left / tpp)), y0 = int(std::ceil(k.clip.top / tpp));
            const int x1 = std::min(int(std::floor(k.clip.right() / tpp)), full.width());
            const int y1 = std::min(int(std::floor(k.clip.bottom() / tpp)), full.height());
            ASSERT_LT(x0, x1);
            ASSERT_LT(y0, y1);
            int inside = 0, painted = 0, outside = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    inside += full.pixel(x, y) != alone.pixel(x, y);
                    painted += full.pixel(x, y) != full.pixel(0, 0);
                }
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

} // namespace
} // namespace tess::test
