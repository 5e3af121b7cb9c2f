// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ToolArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>
#include <optional>

namespace tess::ui {
namespace {

// Pictures are drawn on a 24x24 grid; the painter is scaled to the target.
constexpr qreal kGrid = 24.0;
constexpr int kCursorSize = 32;

const QColor kInk(Qt::black);
const QColor kHalo(Qt::white);
const QColor kRed(220, 30, 30);
const QColor kPaint(40, 110, 230);

QPen roundPen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Every outline goes down twice: a wide white pass under a black one, so the
// shape reads on dark cells and light ones alike.
void outlined(QPainter& p, const QPainterPath& path, const QBrush& fill = Qt::NoBrush, qreal width = 1.5) {
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(kHalo, width + 2));
    p.drawPath(path);
    p.setBrush(fill);
    p.setPen(roundPen(kInk, width));
    p.drawPath(path);
}

void outlined(QPainter& p, const QPolygonF& poly, const QBrush& fill = Qt::NoBrush, qreal width = 1.5) {
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    outlined(p, path, fill, width);
}

void outlinedRect(QPainter& p, const QRectF& r, const QBrush& fill = Qt::NoBrush, qreal width = 1.5) {
    QPainterPath path;
    path.addRect(r);
    outlined(p, path, fill, width);
}

// A coloured stroke with the same white halo.
void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width) {
    p.setPen(roundPen(kHalo, width + 2));
    p.drawLine(a, b);
    p.setPen(roundPen(colour, width));
    p.drawLine(a, b);
}

void dot(QPainter& p, QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    outlined(p, path, kInk, 1.0);
}

// --- one routine per picture, on the 24x24 grid ---------------------------

// The pencil tip sits at (3,21).
void drawPen(QPainter& p) {
    p.save();
    p.translate(3, 21);
    p.rotate(-45);
    outlinedRect(p, QRectF(6, -3, 13, 6), QColor(250, 200, 60));
    outlinedRect(p, QRectF(19, -3, 4, 6), QColor(240, 150, 170));
    outlined(p, QPolygonF({{0, 0}, {6, -3}, {6, 3}}), QColor(240, 220, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({{0, 0}, {2.5, -1.25}, {2.5, 1.25}}));
    p.restore();
}

// The rubbing edge runs along the bottom, starting at (2,21).
void drawErase(QPainter& p) {
    outlined(p, QPolygonF({{2, 17}, {12, 17}, {12, 21}, {2, 21}}), QColor(220, 120, 140));
    outlined(p, QPolygonF({{12, 17}, {22, 7}, {22, 11}, {12, 21}}), QColor(200, 210, 240));
    outlined(p, QPolygonF({{2, 17}, {12, 7}, {22, 7}, {12, 17}}), QColor(235, 240, 255));
    line(p, {7, 17}, {17, 7}, kInk, 1.0);
    outlined(p, QPolygonF({{2, 17}, {7, 17}, {17, 7}, {12, 7}}), QColor(240, 150, 170));
}

// A tipped bucket pouring to the left; the paint lands at (5,21).
void drawFill(QPainter& p) {
    QTransform t;
    t.translate(15, 10);
    t.rotate(-40);
    QPainterPath handle;
    handle.moveTo(-6, 0);
    handle.cubicTo(-6, -10, 6, -10, 6, 0);
    p.save();
    p.setTransform(t, true);
    outlined(p, handle, Qt::NoBrush, 1.2);
    outlined(p, QPolygonF({{-6, 0}, {6, 0}, {5, 11}, {-5, 11}}), QColor(200, 200, 205));
    QPainterPath mouth;
    mouth.addEllipse(QPointF(0, 0), 6, 1.8);
    outlined(p, mouth, kPaint, 1.0);
    p.restore();

    const QPointF lip = t.map(QPointF(-6, 0));
    QPainterPath stream;
    stream.moveTo(lip);
    stream.quadTo(lip.x() - 5, lip.y(), 5, 19);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(kPaint, 2));
    p.drawPath(stream);
    QPainterPath drop;
    drop.addEllipse(QPointF(5, 20), 1.8, 1.8);
    outlined(p, drop, kPaint, 0.8);
}

void drawCopy(QPainter& p) {
    outlinedRect(p, QRectF(3, 3, 12, 12), Qt::white);
    outlinedRect(p, QRectF(9, 9, 12, 12), Qt::white);
}

void drawMove(QPainter& p) {
    outlinedRect(p, QRectF(7, 7, 10, 10), QColor(190, 190, 190));
    // One arm pointing up, turned a quarter at a time.
    constexpr qreal w = 1.0;
    const QPointF arm[] = {{-w, -7}, {-3.5, -7}, {0, -11}, {3.5, -7}, {w, -7}, {w, -w}};
    QPolygonF arrow;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (QPointF pt : arm) {
            for (int k = 0; k < quarter; ++k)
                pt = QPointF(-pt.y(), pt.x());
            arrow << pt + QPointF(12, 12);
        }
    }
    outlined(p, arrow, kInk, 1.0);
}

// The line starts at (5,19).
void drawDrawLine(QPainter& p) {
    line(p, {5, 19}, {19, 5}, kInk, 1.5);
    dot(p, {5, 19}, 2);
    dot(p, {19, 5}, 2);
}

// The line starts at (4,20).
void drawDeleteLine(QPainter& p) {
    line(p, {4, 20}, {20, 4}, kInk, 1.5);
    line(p, {8, 8}, {16, 16}, kRed, 2.5);
    line(p, {16, 8}, {8, 16}, kRed, 2.5);
}

void drawNote(QPainter& p) {
    outlined(p, QPolygonF({{4, 4}, {20, 4}, {20, 15}, {15, 20}, {4, 20}}), QColor(255, 240, 140), 1.2);
    outlined(p, QPolygonF({{20, 15}, {15, 15}, {15, 20}}), QColor(225, 200, 90), 1.0);
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    p.drawLine(QPointF(7, 8.5), QPointF(17, 8.5));
    p.drawLine(QPointF(7, 11.5), QPointF(17, 11.5));
    p.drawLine(QPointF(7, 14.5), QPointF(12.5, 14.5));
}

void drawNoColor(QPainter& p) {
    outlinedRect(p, QRectF(4, 4, 16, 16), Qt::white, 1.2);
    line(p, {5, 19}, {19, 5}, kRed, 2.0);
}

void drawNoSymbol(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 110, 110), 1.0, Qt::DotLine));
    p.drawRect(QRectF(4.5, 4.5, 15, 15));
    line(p, {5, 19}, {19, 5}, kRed, 2.0);
}

void drawPicture(QPainter& p, ToolPicture which) {
    switch (which) {
    case ToolPicture::Pen:
        drawPen(p);
        break;
    case ToolPicture::Erase:
        drawErase(p);
        break;
    case ToolPicture::Fill:
        drawFill(p);
        break;
    case ToolPicture::Copy:
        drawCopy(p);
        break;
    case ToolPicture::Move:
        drawMove(p);
        break;
    case ToolPicture::DrawLine:
        drawDrawLine(p);
        break;
    case ToolPicture::DeleteLine:
        drawDeleteLine(p);
        break;
    case ToolPicture::Note:
        drawNote(p);
        break;
    case ToolPicture::NoColor:
        drawNoColor(p);
        break;
    case ToolPicture::NoSymbol:
        drawNoSymbol(p);
        break;
    }
}

QPixmap render(QSize size, ToolPicture which) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kGrid, size.height() / kGrid);
    drawPicture(p, which);
    return pm;
}

// --- pointers, on a 32x32 grid ----------------------------------------------

// The ordinary arrow with its tip at (1,1).
void drawArrow(QPainter& p) {
    outlined(p, QPolygonF({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10.5, 19}, {7.5, 12}, {12.5, 12}}), kInk, 1.0);
}

// A crosshair centred on (15,15) with a small marquee below right.
void drawSelect(QPainter& p) {
    line(p, {15.5, 2}, {15.5, 12}, kInk, 1.0);
    line(p, {15.5, 19}, {15.5, 29}, kInk, 1.0);
    line(p, {2, 15.5}, {12, 15.5}, kInk, 1.0);
    line(p, {19, 15.5}, {29, 15.5}, kInk, 1.0);
    dot(p, {15.5, 15.5}, 1.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kHalo, 3));
    p.drawRect(QRectF(21.5, 21.5, 8, 8));
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawRect(QRectF(21.5, 21.5, 8, 8));
}

// A picture on the grid, scaled to fill the pointer.
void drawScaled(QPainter& p, ToolPicture which) {
    p.save();
    p.scale(kCursorSize / kGrid, kCursorSize / kGrid);
    drawPicture(p, which);
    p.restore();
}

// The arrow with a picture tucked below right of it.
void drawArrowWith(QPainter& p, ToolPicture which) {
    p.save();
    p.translate(12, 12);
    p.scale(19 / kGrid, 19 / kGrid);
    drawPicture(p, which);
    p.restore();
    drawArrow(p);
}

// Hot spots sit where the picture touches the chart; pictures scaled by 32/24
// move their grid points by the same factor.
QCursor buildCursor(int picture) {
    QPixmap pm(kCursorSize, kCursorSize);
    pm.fill(Qt::transparent);
    QPoint hot;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        switch (picture) {
        case PointerCopy:
            drawArrowWith(p, ToolPicture::Copy);
            hot = {1, 1};
            break;
        case PointerMove:
            drawArrowWith(p, ToolPicture::Move);
            hot = {1, 1};
            break;
        case PointerPen:
            drawScaled(p, ToolPicture::Pen);
            hot = {4, 28};
            break;
        case PointerFill:
            drawScaled(p, ToolPicture::Fill);
            hot = {7, 28};
            break;
        case PointerSelect:
            drawSelect(p);
            hot = {15, 15};
            break;
        case PointerErase:
            drawScaled(p, ToolPicture::Erase);
            hot = {5, 28};
            break;
        case PointerDrawLine:
            drawScaled(p, ToolPicture::DrawLine);
            hot = {7, 25};
            break;
        case PointerDeleteLine:
            drawScaled(p, ToolPicture::DeleteLine);
            hot = {5, 27};
            break;
        default:
            break;
        }
    }
    return QCursor(pm, hot.x(), hot.y());
}

} // namespace

QIcon toolIcon(ToolPicture which, QSize size) {
    QIcon icon(render(size, which));
    // A sharper copy for high-density screens.
    QPixmap twice = render(size * 2, which);
    twice.setDevicePixelRatio(2.0);
    icon.addPixmap(twice);
    return icon;
}

QCursor toolCursor(int picture) {
    if (picture < PointerCopy || picture > PointerDeleteLine)
        return QCursor(Qt::ArrowCursor);
    // Kept for the life of the program; never torn down after the application.
    static auto* cache = new std::array<std::optional<QCursor>, PointerDeleteLine + 1>;
    auto& slot = (*cache)[static_cast<size_t>(picture)];
    if (!slot)
        slot = buildCursor(picture);
    return *slot;
}

} // namespace tess::ui
