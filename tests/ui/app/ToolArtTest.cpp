// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolArt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <vector>

namespace tess::ui {
namespace {

const std::vector<ToolPicture> kPictures = {
    ToolPicture::Pen,     ToolPicture::Erase,    ToolPicture::Fill,       ToolPicture::Copy,
    ToolPicture::Move,    ToolPicture::DrawLine, ToolPicture::DeleteLine, ToolPicture::Note,
    ToolPicture::NoColor, ToolPicture::NoSymbol,
};

QImage iconImage(ToolPicture which) {
    return toolIcon(which, QSize(24, 24))
        .pixmap(QSize(24, 24))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                ++n;
    return n;
}

// Pixels near (x,y) within radius r that are painted.
bool paintedNear(const QImage& img, QPoint at, int r) {
    for (int y = at.y() - r; y <= at.y() + r; ++y)
        for (int x = at.x() - r; x <= at.x() + r; ++x)
            if (img.valid(x, y) && qAlpha(img.pixel(x, y)) > 128)
                return true;
    return false;
}

TEST(ToolArt, EveryIconIsDrawnAt24) {
    for (ToolPicture which : kPictures) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon icon = toolIcon(which, QSize(24, 24));
        ASSERT_FALSE(icon.isNull());
        const QImage img = iconImage(which);
        ASSERT_EQ(img.size(), QSize(24, 24));
        // A real picture, not a speck, and drawn on a transparent ground.
        EXPECT_GT(opaquePixels(img), 24);
        EXPECT_LT(opaquePixels(img), 24 * 24);
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(23, 23)), 0);
    }
}

TEST(ToolArt, IconsDifferFromEachOther) {
    std::vector<QImage> images;
    for (ToolPicture which : kPictures)
        images.push_back(iconImage(which));
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << "pictures " << a << " and " << b;
}

TEST(ToolArt, IconScalesWithRequestedSize) {
    const QImage small = toolIcon(ToolPicture::Pen, QSize(16, 16)).pixmap(QSize(16, 16)).toImage();
    const QImage large = toolIcon(ToolPicture::Pen, QSize(48, 48)).pixmap(QSize(48, 48)).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(large.size(), QSize(48, 48));
    // The larger picture covers proportionally more pixels.
    EXPECT_GT(opaquePixels(large), 4 * opaquePixels(small) / 2);
}

TEST(ToolArt, StruckPicturesCarryRed) {
    for (ToolPicture which : {ToolPicture::DeleteLine, ToolPicture::NoColor, ToolPicture::NoSymbol}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QImage img = iconImage(which);
        bool red = false;
        for (int y = 0; y < img.height() && !red; ++y)
            for (int x = 0; x < img.width() && !red; ++x) {
                const QRgb c = img.pixel(x, y);
                red = qAlpha(c) == 255 && qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
            }
        EXPECT_TRUE(red);
    }
    // Only the white swatch has a white middle.
    EXPECT_EQ(iconImage(ToolPicture::NoColor).pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(iconImage(ToolPicture::NoSymbol).pixel(15, 15)), 0);
}

TEST(ToolArt, PlainArrowOutsideTheToolRange) {
    EXPECT_EQ(toolCursor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(toolCursor(99).shape(), Qt::ArrowCursor);
    EXPECT_EQ(toolCursor(-1).shape(), Qt::ArrowCursor);
    EXPECT_EQ(toolCursor(9).shape(), Qt::ArrowCursor);
}

TEST(ToolArt, ToolCursorsAreDrawnPointers) {
    std::vector<QImage> images;
    for (int picture = 1; picture <= 8; ++picture) {
        SCOPED_TRACE(picture);
        const QCursor cursor = toolCursor(picture);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QPixmap pm = cursor.pixmap();
        ASSERT_FALSE(pm.isNull());
        EXPECT_EQ(pm.size(), QSize(32, 32));
        const QPoint hot = cursor.hotSpot();
        EXPECT_TRUE(QRect(QPoint(0, 0), pm.size()).contains(hot)) << hot.x() << "," << hot.y();

        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        // The hot spot sits on the drawing, not in empty space.
        EXPECT_TRUE(paintedNear(img, hot, 1)) << hot.x() << "," << hot.y();
        // Black strokes haloed in white, so both show.
        bool black = false, white = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) != 255)
                    continue;
                black |= qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30;
                white |= qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
            }
        EXPECT_TRUE(black);
        EXPECT_TRUE(white);
        images.push_back(img);
    }
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << "pointers " << a + 1 << " and " << b + 1;
}

TEST(ToolArt, HotSpotsMatchTheirTools) {
    // Copy and move point with the arrow tip at the top left.
    EXPECT_EQ(toolCursor(1).hotSpot(), QPoint(1, 1));
    EXPECT_EQ(toolCursor(2).hotSpot(), QPoint(1, 1));
    // Select is a crosshair centred in the pointer.
    EXPECT_EQ(toolCursor(5).hotSpot(), QPoint(15, 15));
    // The pencil tip and the line starts lie in the lower left.
    for (int picture : {3, 4, 6, 7, 8}) {
        const QPoint hot = toolCursor(picture).hotSpot();
        EXPECT_LT(hot.x(), 16) << picture;
        EXPECT_GT(hot.y(), 16) << picture;
    }
}

TEST(ToolArt, CursorsAreBuiltOnce) {
    for (int picture = 1; picture <= 8; ++picture) {
        const qint64 first = toolCursor(picture).pixmap().cacheKey();
        EXPECT_EQ(toolCursor(picture).pixmap().cacheKey(), first) << picture;
    }
    EXPECT_NE(toolCursor(3).pixmap().cacheKey(), toolCursor(4).pixmap().cacheKey());
}

} // namespace
} // namespace tess::ui
