// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern symbols' font: every symbol is a character of it, and the
// designed ones stay apart at the size a pattern prints them, in black and
// white, however one of them is turned or mirrored.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <iostream>

#include "chart/PatternSymbols.h"
#include "ui/platform/SymbolFont.h"

namespace tess::test {
namespace {

// A 2.5 mm cell printed at 325 dpi: 32 pixels a side, the symbol drawn as a
// pattern draws it (its em 0.95 of the cell, centred), then black or white.
constexpr int kCell = 32;

QImage cellImage(const PatternSymbol& s) {
    QImage image(kCell, kCell, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont f(ui::symbolFontFamily());
    f.setPixelSize(int(kCell * 0.95));
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetricsF m(f);
    const QString text = QString::fromStdString(s.text);
    p.drawText(QPointF((kCell - m.horizontalAdvance(text)) / 2, (kCell - m.height()) / 2 + m.ascent()), text);
    p.end();
    for (int y = 0; y < kCell; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kCell; ++x)
            row[x] = row[x] < 128 ? 0 : 255;
    }
    return image;
}

int inked(const QImage& a) {
    int n = 0;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            n += a.pixelColor(x, y).value() == 0 ? 1 : 0;
    return n;
}

// Pixels that differ between a and b moved by (dx, dy).
int difference(const QImage& a, const QImage& b, int dx, int dy) {
    int n = 0;
    for (int y = 0; y < kCell; ++y) {
        const uchar* ra = a.constScanLine(y);
        const int by = y - dy;
        const uchar* rb = by >= 0 && by < kCell ? b.constScanLine(by) : nullptr;
        for (int x = 0; x < kCell; ++x) {
            const int bx = x - dx;
            const uchar vb = rb && bx >= 0 && bx < kCell ? rb[bx] : 255;
            n += ra[x] != vb ? 1 : 0;
        }
    }
    return n;
}

TEST(SymbolFont, EverySymbolIsACharacterOfTheFont) {
    ASSERT_TRUE(ui::ensureSymbolFont());
    QFont f(ui::symbolFontFamily());
    f.setPixelSize(40);
    const QRawFont raw = QRawFont::fromFont(f);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), ui::symbolFontFamily()) << "the font itself, not a stand-in";
    for (const PatternSymbol& s : patternSymbols()) {
        EXPECT_TRUE(raw.supportsCharacter(uint(s.code))) << s.name;
        EXPECT_GT(inked(cellImage(s)), 20) << s.name << " draws next to nothing";
    }
}

// No two designed symbols differ only by a turn, a mirror or a small mark:
// whichever way one of them is turned or mirrored, and wherever it is moved
// by up to two pixels, at least kApart pixels of the cell differ. A small
// mark - a dot a fifth of the symbol across - changes about 20.
TEST(SymbolFont, TheDesignedSymbolsStayApartInA2point5mmCell) {
    ASSERT_TRUE(ui::ensureSymbolFont());
    constexpr int kApart = 40;
    std::vector<QImage> images;
    for (int k = 0; k < kDesignedPatternSymbols; ++k)
        images.push_back(cellImage(patternSymbols()[size_t(k)]));
    std::vector<QTransform> turns;
    for (int angle : {0, 90, 180, 270})
        for (bool mirror : {false, true}) {
            QTransform t;
            t.rotate(angle);
            if (mirror)
                t.scale(-1, 1);
            turns.push_back(t);
        }
    int closest = kCell * kCell;
    std::string closestPair;
    for (int a = 0; a < kDesignedPatternSymbols; ++a)
        for (int b = 0; b < kDesignedPatternSymbols; ++b) {
            if (a == b)
                continue;
            for (const QTransform& t : turns) {
                const QImage turned = images[size_t(b)].transformed(t);
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int d = difference(images[size_t(a)], turned, dx, dy);
                        if (d < closest) {
                            closest = d;
                            closestPair =
                                patternSymbols()[size_t(a)].name + " and " + patternSymbols()[size_t(b)].name;
                        }
                    }
            }
        }
    EXPECT_GE(closest, kApart) << "closest: " << closestPair;
    RecordProperty("closest", closestPair + ": " + std::to_string(closest) + " pixels");
    std::cout << "closest designed symbols: " << closestPair << ", " << closest << " pixels apart\n";
}

} // namespace
} // namespace tess::test
