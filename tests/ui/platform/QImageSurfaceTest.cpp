// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QImageSurface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLine>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "render/CellPainter.h"
#include "render/PagePainter.h"
#include "sheet/GridGeometry.h"

namespace tess {
namespace {

constexpr int32_t kRed = 255;
constexpr int32_t kBlue = 16711680;
const QRgb kBackgroundRgb = qRgb(251, 251, 251);

QRgb pixel(const QImageSurface& s, int x, int y) {
    return s.image().pixel(x, y);
}

// Pixels of the given colour inside box, and outside it.
struct Count {
    int inside = 0;
    int outside = 0;
};
Count countColour(const QImageSurface& s, QRgb rgb, const QRect& box) {
    Count n;
    const QImage& img = s.image();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == rgb) {
                (box.contains(x, y) ? n.inside : n.outside)++;
            }
        }
    }
    return n;
}

TEST(QImageSurface, StartsAndClearsToTheBackground) {
    QImageSurface s(40, 30);
    EXPECT_EQ(s.image().size(), QSize(40, 30));
    EXPECT_EQ(s.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(s.backColor(), 16514043);
    EXPECT_EQ(pixel(s, 0, 0), kBackgroundRgb);
    s.fillRect({0, 0, 40, 30}, kRed);
    s.clear();
    EXPECT_EQ(countColour(s, kBackgroundRgb, QRect(0, 0, 40, 30)).inside, 40 * 30);
}

TEST(QImageSurface, FillsLeaveOutTheRightAndBottomEdges) {
    struct Case {
        PixelRect r;
        QRect painted; // empty when nothing may change
    };
    const std::vector<Case> cases = {
        {{2, 3, 5, 7}, QRect(2, 3, 3, 4)},
        {{0, 0, 1, 1}, QRect(0, 0, 1, 1)},
        {{5, 5, 5, 9}, QRect()},             // no width
        {{6, 6, 3, 9}, QRect()},             // inverted
        {{8, 9, 12, 14}, QRect(8, 9, 2, 1)}, // clipped to the 10 x 10 image
    };
    for (const Case& c : cases) {
        QImageSurface s(10, 10);
        s.fillRect(c.r, kRed);
        const Count n = countColour(s, qRgb(255, 0, 0), c.painted);
        EXPECT_EQ(n.inside, c.painted.width() * c.painted.height()) << c.r.left << "," << c.r.top;
        EXPECT_EQ(n.outside, 0) << c.r.left << "," << c.r.top;
        EXPECT_EQ(s.takeDirtyRect(), c.painted);
    }
}

TEST(QImageSurface, RoundRectCornersAreRoundOnlyWithADiameter) {
    for (const int d : {0, 6}) {
        SCOPED_TRACE("diameter " + std::to_string(d));
        QImageSurface s(40, 40);
        s.roundRect({10, 12, 30, 28}, kBlue, d);
        const QRgb blue = qRgb(0, 0, 255);
        EXPECT_EQ(pixel(s, 10, 12) == blue, d == 0); // top-left corner
        EXPECT_EQ(pixel(s, 29, 27) == blue, d == 0); // bottom-right corner
        EXPECT_EQ(pixel(s, 20, 12), blue);           // edges are covered ...
        EXPECT_EQ(pixel(s, 20, 27), blue);
        EXPECT_EQ(pixel(s, 10, 20), blue);
        EXPECT_EQ(pixel(s, 29, 20), blue);
        EXPECT_EQ(pixel(s, 20, 20), blue);           // ... and so is the inside,
        EXPECT_EQ(pixel(s, 30, 20), kBackgroundRgb); // but not right of right-1
        EXPECT_EQ(pixel(s, 20, 28), kBackgroundRgb); // or below bottom-1
        EXPECT_EQ(countColour(s, blue, QRect(10, 12, 20, 16)).outside, 0);
        EXPECT_EQ(s.takeDirtyRect(), QRect(10, 12, 20, 16));
    }
}

TEST(QImageSurface, OutlineTouchesOnlyTheBorder) {
    QImageSurface s(20, 20);
    s.outlineRect({2, 3, 12, 10}, kRed);
    const QRgb red = qRgb(255, 0, 0);
    // 10 x 7 rectangle: its border has 2*10 + 2*5 pixels.
    EXPECT_EQ(countColour(s, red, QRect(2, 3, 10, 7)).inside, 30);
    EXPECT_EQ(countColour(s, red, QRect(2, 3, 10, 7)).outside, 0);
    EXPECT_EQ(pixel(s, 11, 9), red);
    EXPECT_EQ(pixel(s, 5, 5), kBackgroundRgb);
}

int litInRow(const QImageSurface& s, int y, int x0, int x1, QRgb rgb) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        n += pixel(s, x, y) == rgb ? 1 : 0;
    }
    return n;
}
int litInColumn(const QImageSurface& s, int x, int y0, int y1, QRgb rgb) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        n += pixel(s, x, y) == rgb ? 1 : 0;
    }
    return n;
}

TEST(QImageSurface, LinesAreAsThickAsThePen) {
    const QRgb red = qRgb(255, 0, 0);
    for (const int width : {1, 2, 3, 4}) {
        SCOPED_TRACE("width " + std::to_string(width));
        QImageSurface s(60, 60, 15);
        s.setPenWidth(width);
        s.line(15 * 10, 15 * 20, 15 * 40, 15 * 20, kRed); // pixels (10,20)-(40,20)
        s.line(15 * 50, 15 * 10, 15 * 50, 15 * 50, kRed); // pixels (50,10)-(50,50)
        EXPECT_EQ(litInColumn(s, 25, 0, 59, red), width);
        EXPECT_EQ(litInRow(s, 30, 0, 59, red), width);
        if (width == 1) {
            // A one-pixel line lights the rows and columns it names, ends included.
            EXPECT_EQ(pixel(s, 10, 20), red);
            EXPECT_EQ(pixel(s, 40, 20), red);
            EXPECT_EQ(pixel(s, 9, 20), kBackgroundRgb);
            EXPECT_EQ(pixel(s, 41, 20), kBackgroundRgb);
            EXPECT_EQ(pixel(s, 50, 10), red);
            EXPECT_EQ(pixel(s, 50, 9), kBackgroundRgb);
        } else {
            // Wider pens have round ends that reach past the end points (an
            // even width, like its thickness, leans up and left by a pixel).
            EXPECT_EQ(pixel(s, 9, 20), red);
            EXPECT_EQ(pixel(s, 41, 20) == red, width >= 3);
            EXPECT_EQ(pixel(s, 8, 20) == red, width >= 4);
        }
        EXPECT_EQ(s.penWidth(), width);
    }
}

TEST(QImageSurface, SlantedLinesHaveNoGaps) {
    const QRgb blue = qRgb(0, 0, 255);
    for (const int width : {1, 2}) {
        for (const QLine& l : {QLine(10, 10, 40, 30), QLine(10, 30, 20, 5), QLine(45, 50, 5, 40)}) {
            QImageSurface s(60, 60, 15);
            s.setPenWidth(width);
            s.line(15 * l.x1(), 15 * l.y1(), 15 * l.x2(), 15 * l.y2(), kBlue);
            // Walk along the longer axis: every step has pixels, never too many.
            const bool wide = std::abs(l.dx()) >= std::abs(l.dy());
            const int from = wide ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
            const int to = wide ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
            for (int i = from; i <= to; ++i) {
                const int n = wide ? litInColumn(s, i, 0, 59, blue) : litInRow(s, i, 0, 59, blue);
                EXPECT_GE(n, 1) << width << " at " << i;
                EXPECT_LE(n, width + 2) << width << " at " << i;
            }
            // Nothing outside the line's box widened by the pen.
            const QRect box = QRect(l.p1(), l.p2()).normalized().adjusted(-width, -width, width, width);
            EXPECT_EQ(countColour(s, blue, box).outside, 0);
        }
    }
}

TEST(QImageSurface, CirclesAreOutlinesRoundTheCentre) {
    const QRgb red = qRgb(255, 0, 0);
    for (const int width : {1, 2}) {
        QImageSurface c(60, 60, 15);
        c.setPenWidth(width);
        c.circle(15 * 30, 15 * 30, 15 * 10, kRed); // radius 10 pixels round (30, 30)
        EXPECT_EQ(pixel(c, 30, 30), kBackgroundRgb);
        for (const QPoint& p : {QPoint(30, 20), QPoint(30, 40), QPoint(20, 30), QPoint(40, 30)}) {
            EXPECT_EQ(pixel(c, p.x(), p.y()), red) << width << ": " << p.x() << "," << p.y();
        }
        EXPECT_EQ(litInRow(c, 30, 0, 29, red), width); // the left side's thickness
        EXPECT_EQ(countColour(c, red, QRect(19, 19, 23, 23)).outside, 0);
    }
}

TEST(QImageSurface, StrokesFarOutsideTheImageAreCutNotFatal) {
    const QRgb red = qRgb(255, 0, 0);
    QImageSurface s(40, 40, 15);
    s.line(-1e12, 15 * 5, 1e12, 15 * 5, kRed); // crosses the whole image on row 5
    EXPECT_EQ(litInRow(s, 5, 0, 39, red), 40);
    EXPECT_EQ(litInRow(s, 6, 0, 39, red), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    s.line(nan, 0, 100, 100, kBlue);
    s.line(-1e300, -1e300, -1e299, -1e299, kBlue);
    s.line(0, 0, inf, inf, kBlue);
    s.circle(nan, 300, 150, kBlue);
    s.circle(300, 300, inf, kBlue);
    s.circle(1e300, 300, 150, kBlue);
    s.setPenWidth(100000);
    s.line(300, 300, 310, 310, kBlue);
    EXPECT_EQ(litInRow(s, 5, 0, 39, red) + litInRow(s, 5, 0, 39, qRgb(0, 0, 255)), 40);
}

TEST(QImageSurface, TextIsMeasuredInTwipsAtTheSurfaceResolution) {
    QImageSurface normal(100, 100, 15); // 96 dpi
    QImageSurface fine(100, 100, 7.5);  // 192 dpi
    normal.setFont("Arial", 12);
    fine.setFont("Arial", 12);
    EXPECT_EQ(normal.fontName(), "Arial");
    EXPECT_EQ(normal.fontSize(), 12);
    const double h = normal.textHeight("M");
    // About 1.15 line spacing of 240 twips; the same length whatever the resolution.
    EXPECT_GT(h, 240);
    EXPECT_LT(h, 360);
    EXPECT_NEAR(fine.textHeight("M"), h, h * 0.1);
    EXPECT_NEAR(fine.textWidth("M"), normal.textWidth("M"), normal.textWidth("M") * 0.15);

    EXPECT_GT(normal.textWidth("MM"), normal.textWidth("M"));
    const double at12 = normal.textWidth("M");
    normal.setFontSize(20);
    EXPECT_GT(normal.textWidth("M"), at12);
    EXPECT_GT(normal.textHeight("M"), h);
    normal.setFontSize(12);
    EXPECT_EQ(normal.textWidth("M"), at12);
}

TEST(QImageSurface, TextIsDrawnFromItsTopLeftInTheTextColour) {
    // A symbol character, and a longer text that takes the uncached path.
    for (const std::string text : {"M", "MW", "Knit two together"}) {
        SCOPED_TRACE(text);
        QImageSurface s(300, 100, 15);
        s.setFont("Arial", 20);
        s.setTextColor(kBlue);
        const double w = s.textWidth(text) / 15;
        const double h = s.textHeight(text) / 15;
        s.drawText(15 * 20, 15 * 30, text);
        const QRect box(20, 30, static_cast<int>(w) + 2, static_cast<int>(h) + 2);
        // Antialiased edges are blends; the strokes themselves are the text colour.
        const Count blue = countColour(s, qRgb(0, 0, 255), box);
        EXPECT_GT(blue.inside, 20);
        EXPECT_EQ(blue.outside, 0);
        const QRect dirty = s.takeDirtyRect();
        EXPECT_TRUE(dirty.contains(box.adjusted(0, 0, -2, -2)));
        EXPECT_LE(dirty.width(), box.width() + 2);
        EXPECT_EQ(s.textColor(), kBlue);
    }
}

TEST(QImageSurface, DirtyRectCollectsEverythingSinceItWasTaken) {
    QImageSurface s(100, 100, 15);
    EXPECT_TRUE(s.takeDirtyRect().isNull());
    s.fillRect({10, 10, 20, 20}, kRed);
    s.fillRect({50, 60, 55, 70}, kRed);
    EXPECT_EQ(s.takeDirtyRect(), QRect(QPoint(10, 10), QPoint(54, 69)));
    EXPECT_TRUE(s.takeDirtyRect().isNull());
    s.setPenWidth(2);
    s.line(15 * 40, 15 * 40, 15 * 45, 15 * 42, kRed);
    const QRect dirty = s.takeDirtyRect();
    EXPECT_TRUE(dirty.contains(QRect(QPoint(40, 40), QPoint(45, 42))));
    EXPECT_LT(dirty.width(), 15);
    int refreshed = 0;
    s.setRefreshHandler([&] { ++refreshed; });
    s.refresh();
    EXPECT_EQ(refreshed, 1);
}

TEST(QImageSurface, CopiesOfTheImageDoNotChangeWithLaterDrawing) {
    QImageSurface s(30, 30, 15);
    s.setPenWidth(1);
    s.line(0, 15 * 5, 15 * 29, 15 * 5, kRed); // leaves the painter running
    const QImage before = s.image();
    s.line(0, 15 * 10, 15 * 29, 15 * 10, kBlue);
    s.fillRect({0, 20, 30, 21}, kBlue);
    EXPECT_EQ(before.pixel(15, 10), kBackgroundRgb);
    EXPECT_EQ(before.pixel(15, 20), kBackgroundRgb);
    EXPECT_EQ(before.pixel(15, 5), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(s, 15, 10), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(s, 15, 20), qRgb(0, 0, 255));
}

// A pen stroke over a cell must repaint no more of the widget than that cell.
TEST(QImageSurface, PaintingACellTouchesOnlyThatCell) {
    AppState s;
    const double side = cellSideTwips(15, 1);
    s.chart.cells.allocate(5, 5);
    layoutCells(s.chart.cells, 5, 5, 720, 720, side, side, 1, false);
    QImageSurface sheet(100, 100, 15);
    s.penColor = "255";
    s.penSymbol = "symbol8";
    {
        ChartEdit edit(s.door, "Pen");
        paintCell(s, sheet, 2, 3);
    }
    // Cell (2, 3): 912.96..1009.44 across, 816.48..912.96 down: pixels 61..67, 54..61.
    const QRect cell(QPoint(61, 54), QPoint(66, 60));
    const QRect dirty = sheet.takeDirtyRect();
    EXPECT_TRUE(cell.contains(dirty))
        << dirty.x() << "," << dirty.y() << " " << dirty.width() << "x" << dirty.height();
    const Count red = countColour(sheet, qRgb(255, 0, 0), cell);
    EXPECT_GT(red.inside, 0);
    EXPECT_EQ(red.outside, 0);
    // The grid line pixels on the cell's top and left stay background.
    EXPECT_EQ(pixel(sheet, 61, 57), kBackgroundRgb);
    EXPECT_EQ(pixel(sheet, 63, 54), kBackgroundRgb);
    EXPECT_EQ(s.chart.cells(2, 3).color, "255");
    EXPECT_EQ(s.chart.cells(2, 3).symbol, "symbol8");
}

// A grid's columns drawn together light the pixels the same lines drawn one
// by one do, on a surface for part of the sheet, with lines running off it.
TEST(QImageSurface, ColumnsDrawnTogetherAreTheLinesDrawnOneByOne) {
    const std::vector<double> xs = {-400, -7.5, 0, 22.5, 300, 307.4, 307.6, 1500, 1507.5, 2400, 9000};
    const struct Case {
        double tpp;
        QPoint origin;
        double y1, y2;
    } cases[] = {
        {15, {0, 0}, 30, 1200},
        {7.5, {20, 35}, -600, 5000},
        {12, {-10, 4}, 1800, 90},
        {15, {0, 0}, 30, 30},
    };
    for (const Case& c : cases) {
        QImageSurface together(120, 90, c.tpp), oneByOne(120, 90, c.tpp);
        together.setOrigin(c.origin);
        oneByOne.setOrigin(c.origin);
        together.verticalLines(xs, c.y1, c.y2, 255);
        for (const double x : xs)
            oneByOne.line(x, c.y1, x, c.y2, 255);
        EXPECT_EQ(together.takeDirtyRect(), oneByOne.takeDirtyRect()) << c.tpp;
        EXPECT_GT(countColour(together, qRgb(255, 0, 0), together.image().rect()).inside, 0) << c.tpp;
        EXPECT_TRUE(together.image() == oneByOne.image()) << c.tpp;
    }
}

// A repaint copies the pixels of the first cell of each look for every later
// one: the copies must be exactly what drawing each cell would have given, at
// every zoom, on the surface that kept them and on the next one of the same
// resolution, with the surface state left as drawing leaves it.
TEST(QImageSurface, CopiedCellsAreTheCellsDrawnOneByOne) {
    const std::vector<std::string> colours = {"", "255", "16777215", "65535", "8421504"};
    const std::vector<std::vector<std::string>> items = {
        {"symbol1"},
        {"dash"},
        {"cable3leftleft_cell1", "cable3leftleft_cell2", "cable3leftleft_cell3"},
        {"make1"},
        {"circle"},
        {"cable2rightright_cell1", "cable2rightright_cell2"},
        {"knitoneback"},
        {"nostitch"},
        {""},
        {"caret"},
        {"forwardslash"},
        {"backwardslash"},
    };
    constexpr int kRows = 30, kCols = 30;
    AppState s;
    const double side = cellSideTwips(15, 1);
    s.chart.cells.allocate(kRows, kCols);
    layoutCells(s.chart.cells, kRows, kCols, 300, 300, side, side, 1, false);
    for (int r = 1; r <= kRows; ++r) {
        size_t item = static_cast<size_t>(r);
        for (int c = 1; c <= kCols; ++item) {
            for (const std::string& key : items[item % items.size()]) {
                if (c > kCols)
                    break;
                GridCell& cell = s.chart.cells(r, c);
                cell.symbol = key;
                cell.color = colours[static_cast<size_t>(r + c / 3) % colours.size()];
                ++c;
            }
        }
    }
    const PageSource source{.state = s, .cells = s.chart.cells};
    PageOptions options;
    options.parts = page_part::Cells | page_part::GridLines | page_part::Numbers;
    // 100 %, 200 %, 125 %, 150 %, 300 % and 240 % on a ratio-1 screen.
    for (const double tpp : {15.0, 7.5, 12.0, 10.0, 5.0, 6.25}) {
        SCOPED_TRACE(tpp);
        const int size = static_cast<int>((400 + kCols * side) / tpp) + 40;
        QImageSurface kept(size, size, tpp), drawn(size, size, tpp);
        drawn.setKeepsCells(false);
        paintPage(source, kept, options);
        paintPage(source, drawn, options);
        EXPECT_GT(kept.cellsCopied(), kRows * kCols / 8);
        EXPECT_EQ(drawn.cellsCopied(), 0);
        EXPECT_GT(countColour(drawn, qRgb(255, 0, 0), drawn.image().rect()).inside, 0);
        ASSERT_EQ(kept.image(), drawn.image());
        // A surface of the same resolution takes the kept cells over, and
        // copies the first cell of each look too; one of another does not.
        QImageSurface handedOn(size, size, tpp), other(size, size, tpp * 2);
        handedOn.useKeptCells(kept.keptCells());
        other.useKeptCells(kept.keptCells());
        EXPECT_NE(other.keptCells(), kept.keptCells());
        paintPage(source, handedOn, options);
        EXPECT_GT(handedOn.cellsCopied(), kept.cellsCopied());
        ASSERT_EQ(handedOn.image(), drawn.image());
        // Again, now that every look is kept: the surface state after the
        // cells is what drawing them would have left.
        PageOptions cellsOnly;
        cellsOnly.parts = page_part::Cells;
        for (QImageSurface* surface : {&kept, &drawn}) {
            surface->clear();
            surface->setFont("Courier", 11);
            surface->setPenWidth(7);
            paintPage(source, *surface, cellsOnly);
        }
        ASSERT_EQ(kept.image(), drawn.image());
        EXPECT_EQ(kept.fontName(), drawn.fontName());
        EXPECT_EQ(kept.fontSize(), drawn.fontSize());
        EXPECT_EQ(kept.penWidth(), drawn.penWidth());
        EXPECT_EQ(kept.textColor(), drawn.textColor());
    }
}

} // namespace
} // namespace tess
