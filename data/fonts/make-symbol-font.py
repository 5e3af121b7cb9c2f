#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later WITH Font-exception-2.0
"""Builds Tessarine Symbols, the font a pattern's cells carry their colour
symbols in, from the shapes drawn below.

    make-symbol-font.py OUT.ttf [CODEPOINTS.txt]

Every symbol is one character, so a pattern PDF holds each cell's symbol as
text that a stitching app can read back. The first 64 are drawn to be told
apart in a 2.5 mm cell in black and white: bold silhouettes, outlines, halves,
and letters, with no two that differ only by a turn, a mirror or a small mark.
Past them come 192 pairs of small shapes side by side, so that a chart of 256
colours still gives each colour a symbol of its own.

Shapes are drawn in a unit box (-1..1 each way, y up) and placed in an em of
1000 units whose ascent is 900 and descent 100, in a character 800 units wide:
the box's centre is the centre of the character cell, so text centred on a chart cell centres the symbol too.
Outlines are polygons; where shapes overlap they join (non-zero filling), and
holes run the other way round.
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
ASCENT = 900
DESCENT = 100
SCALE = 360  # unit box half-size in font units
# Every character is narrower than the em, with a clear margin either side of
# its shape: side by side in a row of cells, two symbols then leave a gap of
# about a quarter of the em between their advances, and a PDF reader takes
# each as a word of its own rather than running a row together.
ADVANCE = 800
CENTRE_X = ADVANCE / 2
CENTRE_Y = (ASCENT - DESCENT) / 2
ROUND_STEPS = 64


# ---- polygon helpers (unit coordinates, y up) ----

def area(pts):
    s = 0.0
    for i, (x0, y0) in enumerate(pts):
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2


def oriented(pts, clockwise):
    if (area(pts) < 0) != clockwise:
        return list(reversed(pts))
    return list(pts)


def ellipse_pts(cx, cy, rx, ry, steps=ROUND_STEPS, start=0.0, end=360.0):
    out = []
    for k in range(steps):
        a = math.radians(start + (end - start) * k / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def circle_pts(cx, cy, r, steps=ROUND_STEPS):
    return ellipse_pts(cx, cy, r, r, steps)


def rect_pts(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def line_intersection(p1, d1, p2, d2):
    cross = d1[0] * d2[1] - d1[1] * d2[0]
    if abs(cross) < 1e-12:
        return None
    t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / cross
    return (p1[0] + t * d1[0], p1[1] + t * d1[1])


def inset(pts, d):
    """The polygon moved inwards by d along every edge (mitred corners)."""
    pts = oriented(pts, clockwise=False)  # counter-clockwise: inside is on the left
    n = len(pts)
    lines = []
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length  # left normal
        lines.append(((x0 + nx * d, y0 + ny * d), (dx, dy)))
    out = []
    for i in range(n):
        prev = lines[i - 1]
        cur = lines[i]
        p = line_intersection(prev[0], prev[1], cur[0], cur[1])
        out.append(p if p else cur[0])
    return out


def clip(pts, a, b, c):
    """Sutherland-Hodgman: the part of the polygon where a*x + b*y + c <= 0."""
    out = []
    n = len(pts)
    for i in range(n):
        p = pts[i]
        q = pts[(i + 1) % n]
        fp = a * p[0] + b * p[1] + c
        fq = a * q[0] + b * q[1] + c
        if fp <= 0:
            out.append(p)
        if (fp < 0 < fq) or (fq < 0 < fp):
            t = fp / (fp - fq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def transform(pts, sx=1.0, sy=None, dx=0.0, dy=0.0, angle=0.0):
    sy = sx if sy is None else sy
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    out = []
    for x, y in pts:
        x, y = x * ca - y * sa, x * sa + y * ca
        out.append((x * sx + dx, y * sy + dy))
    return out


class Glyph:
    """Filled contours and holes in unit coordinates."""

    def __init__(self):
        self.contours = []  # (points, is_hole)

    def fill(self, pts):
        self.contours.append((pts, False))
        return self

    def hole(self, pts):
        self.contours.append((pts, True))
        return self

    def outline(self, pts, width):
        self.fill(pts)
        self.hole(inset(pts, width))
        return self

    def bar(self, p, q, width):
        """A stroke from p to q with round ends."""
        dx, dy = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.fill([(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), (q[0] - nx, q[1] - ny),
                   (p[0] - nx, p[1] - ny)])
        self.fill(circle_pts(p[0], p[1], width / 2, 24))
        self.fill(circle_pts(q[0], q[1], width / 2, 24))
        return self

    def square_bar(self, p, q, width):
        """A stroke from p to q with flat ends."""
        dx, dy = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.fill([(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), (q[0] - nx, q[1] - ny),
                   (p[0] - nx, p[1] - ny)])
        return self

    def polyline(self, pts, width):
        for p, q in zip(pts, pts[1:]):
            self.bar(p, q, width)
        return self

    def arc(self, cx, cy, rx, ry, start, end, width, steps=40):
        """A stroke along an elliptical arc, centred on the ellipse's line."""
        outer = ellipse_pts(cx, cy, rx + width / 2, ry + width / 2, steps, start, end)
        outer.append((cx + (rx + width / 2) * math.cos(math.radians(end)),
                      cy + (ry + width / 2) * math.sin(math.radians(end))))
        inner = ellipse_pts(cx, cy, rx - width / 2, ry - width / 2, steps, start, end)
        inner.append((cx + (rx - width / 2) * math.cos(math.radians(end)),
                      cy + (ry - width / 2) * math.sin(math.radians(end))))
        self.fill(outer + list(reversed(inner)))
        return self

    def add(self, other, sx=1.0, dx=0.0, dy=0.0):
        for pts, is_hole in other.contours:
            self.contours.append((transform(pts, sx, sx, dx, dy), is_hole))
        return self


# ---- the shapes ----

STROKE = 0.24  # outline width of the frames
BAR = 0.22  # bars inside frames
LETTER = 0.27  # letter strokes
SQ = 0.85  # half side of the square
TRI = [(-0.95, -0.8), (0.95, -0.8), (0.0, 0.98)]


def star_pts(points=5, outer=1.1, inner=0.5, dy=-0.1):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(90 + 180 * k / points)
        pts.append((r * math.cos(a), r * math.sin(a) + dy))
    return pts


def heart_pts(steps=40):
    """Two round lobes and the straight sides down to the point, so that the
    outline's inner edge follows the outer one everywhere."""
    r, cx, cy = 0.52, 0.46, 0.42
    tip = (0.0, -0.98)
    # The side leaves the right lobe where it is tangent to the line from the tip.
    dx, dy = cx - tip[0], cy - tip[1]
    dist = math.hypot(dx, dy)
    side = math.degrees(math.atan2(dy, dx)) - math.degrees(math.acos(r / dist))
    # The lobes meet on the middle line.
    notch = math.degrees(math.atan2(math.sqrt(r * r - cx * cx), -cx))
    right = ellipse_pts(cx, cy, r, r, steps, side, notch)
    left = ellipse_pts(-cx, cy, r, r, steps, 180 - notch, 180 - side)
    return [tip] + right + [(0.0, cy + math.sqrt(r * r - cx * cx))] + left[1:]


def plus_pts(half_width, length=0.95):
    w, l = half_width, length
    return [(-w, l), (w, l), (w, w), (l, w), (l, -w), (w, -w), (w, -l), (-w, -l), (-w, -w), (-l, -w),
            (-l, w), (-w, w)]


def arrow_pts():
    return [(-0.32, -1.0), (0.32, -1.0), (0.32, 0.08), (0.88, 0.08), (0.0, 1.0), (-0.88, 0.08), (-0.32, 0.08)]


def incentre(tri):
    (ax, ay), (bx, by), (cx, cy) = tri
    a = math.dist((bx, by), (cx, cy))
    b = math.dist((ax, ay), (cx, cy))
    c = math.dist((ax, ay), (bx, by))
    s = a + b + c
    return ((a * ax + b * bx + c * cx) / s, (a * ay + b * by + c * cy) / s)


def left_half(pts):
    return clip(pts, 1, 0, 0)


def disc():
    return Glyph().fill(circle_pts(0, 0, 1))


def ring():
    return Glyph().outline(circle_pts(0, 0, 1), STROKE)


def square():
    return Glyph().fill(rect_pts(-SQ, -SQ, SQ, SQ))


def square_frame():
    return Glyph().outline(rect_pts(-SQ, -SQ, SQ, SQ), STROKE)


def inner_square(margin=STROKE):
    s = SQ - margin
    return rect_pts(-s, -s, s, s)


def triangle():
    return Glyph().fill(TRI)


def triangle_frame():
    return Glyph().outline(TRI, 0.2)


def star():
    return Glyph().fill(star_pts())


def star_frame():
    return Glyph().outline(star_pts(), 0.14)


def heart():
    return Glyph().fill(heart_pts())


def heart_frame():
    return Glyph().outline(heart_pts(), 0.18)


def plus():
    return Glyph().fill(plus_pts(0.3))


def plus_frame():
    return Glyph().outline(plus_pts(0.36), 0.15)


def arrow():
    return Glyph().fill(arrow_pts())


def club():
    g = Glyph()
    for cx, cy in [(0, 0.45), (-0.5, -0.12), (0.5, -0.12)]:
        g.fill(circle_pts(cx, cy, 0.4))
    g.fill(circle_pts(0, 0.08, 0.25))
    g.fill([(0, 0.05), (0.32, -1.0), (-0.32, -1.0)])
    return g


def hourglass_pts():
    return [(-0.78, 1.0), (0.78, 1.0), (0.09, 0.0), (0.78, -1.0), (-0.78, -1.0), (-0.09, 0.0)]


def crescent():
    r1, d, r2 = 1.0, 0.5, 0.82
    xi = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    yi = math.sqrt(r1 * r1 - xi * xi)
    alpha = math.degrees(math.atan2(yi, xi))
    beta = math.degrees(math.atan2(yi, xi - d))
    outer = ellipse_pts(-0.1, 0, r1, r1, 48, alpha, 360 - alpha)
    inner = ellipse_pts(d - 0.1, 0, r2, r2, 48, 360 - beta, beta)
    return Glyph().fill(outer + inner)


def bolt():
    return Glyph().fill([(-0.05, 1.0), (0.72, 1.0), (0.25, 0.22), (0.75, 0.22), (-0.55, -1.0), (-0.12, -0.08),
                         (-0.62, -0.08)])


def dots():
    g = Glyph()
    for cx, cy in [(0, 0.5), (-0.58, -0.5), (0.58, -0.5)]:
        g.fill(circle_pts(cx, cy, 0.32))
    return g


def double_bar():
    return Glyph().fill(rect_pts(-0.92, 0.2, 0.92, 0.62)).fill(rect_pts(-0.92, -0.62, 0.92, -0.2))


def wide_bar():
    return Glyph().fill(rect_pts(-0.95, -0.4, 0.95, 0.4))


def sparkle():
    pts = []
    for k in range(8):
        r = 1.0 if k % 2 == 0 else 0.3
        a = math.radians(90 + 45 * k)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return Glyph().fill(pts)


def asterisk():
    g = Glyph()
    for a in (90, 30, 150):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        g.square_bar((-0.95 * ca, -0.95 * sa), (0.95 * ca, 0.95 * sa), 0.27)
    return g


def flag():
    g = Glyph().fill(rect_pts(-0.72, -1.0, -0.48, 1.0))
    g.fill([(-0.5, 1.0), (0.82, 1.0), (0.45, 0.55), (0.82, 0.1), (-0.5, 0.1)])
    return g


def note():
    g = Glyph().fill(transform(ellipse_pts(0, 0, 0.4, 0.28), angle=25, dx=-0.3, dy=-0.68))
    g.fill(rect_pts(-0.03, -0.62, 0.16, 1.0))
    g.fill([(0.14, 1.0), (0.7, 0.5), (0.62, 0.05), (0.45, 0.38), (0.14, 0.55)])
    return g


def house():
    g = Glyph().fill([(-0.82, -0.9), (0.82, -0.9), (0.82, 0.18), (0.0, 1.0), (-0.82, 0.18)])
    g.hole(rect_pts(-0.26, -0.5, 0.26, 0.02))
    return g


def check():
    return Glyph().polyline([(-0.78, 0.02), (-0.28, -0.62), (0.8, 0.82)], 0.3)


def female():
    g = Glyph().outline(circle_pts(0, 0.36, 0.6), 0.22)
    g.square_bar((0, -0.26), (0, -1.0), 0.22)
    g.square_bar((-0.4, -0.64), (0.4, -0.64), 0.22)
    return g


def hash_sign():
    g = Glyph()
    for x in (-0.36, 0.36):
        g.square_bar((x, -0.95), (x, 0.95), 0.22)
    for y in (-0.36, 0.36):
        g.square_bar((-0.95, y), (0.95, y), 0.22)
    return g


def joined_squares():
    g = Glyph()
    g.outline(rect_pts(-0.95, -0.3, 0.3, 0.95), 0.18)
    g.outline(rect_pts(-0.3, -0.95, 0.95, 0.3), 0.18)
    return g


def earth():
    g = Glyph().square_bar((0, 1.0), (0, 0.1), 0.22)
    for y, half in [(0.1, 0.95), (-0.42, 0.62), (-0.9, 0.28)]:
        g.fill(rect_pts(-half, y - 0.12, half, y + 0.12))
    return g


def circle_with(fill_pts):
    g = ring()
    g.fill(fill_pts)
    return g


def square_with(fill_pts):
    g = square_frame()
    g.fill(fill_pts)
    return g


def letter(*strokes):
    g = Glyph()
    for s in strokes:
        s(g)
    return g


W = LETTER


def stroke(*pts):
    return lambda g: g.polyline(list(pts), W)


def arc(cx, cy, rx, ry, a0, a1):
    return lambda g: g.arc(cx, cy, rx, ry, a0, a1, W)


# Letters sit in x -0.72..0.72, y -0.92..0.92 (stroke centres).
LX, LY = 0.7, 0.9

PRIMARY = [
    (0x25CF, "disc", disc),
    (0x25A0, "square", square),
    (0x25B2, "triangle", triangle),
    (0x2605, "star", star),
    (0x2665, "heart", heart),
    (0x271A, "plus", plus),
    (0x25CB, "ring", ring),
    (0x25A1, "square.outline", square_frame),
    (0x25B3, "triangle.outline", triangle_frame),
    (0x2606, "star.outline", star_frame),
    (0x2661, "heart.outline", heart_frame),
    (0x2719, "plus.outline", plus_frame),
    (0x25D0, "circle.lefthalf", lambda: circle_with(left_half(circle_pts(0, 0, 1 - STROKE / 2)))),
    (0x25E7, "square.lefthalf", lambda: square_with(left_half(inner_square(STROKE / 2)))),
    (0x25ED, "triangle.lefthalf", lambda: triangle_frame().fill(left_half(inset(TRI, 0.1)))),
    (0x2BE8, "star.lefthalf", lambda: star_frame().fill(left_half(inset(star_pts(), 0.07)))),
    (0x25C9, "circle.dot", lambda: circle_with(circle_pts(0, 0, 0.45))),
    (0x25A3, "square.inner", lambda: square_with(inner_square(0.47))),
    # A thinner frame than the outline's, for an inner triangle big enough to
    # be seen at 2.5 mm.
    (0x25EC, "triangle.inner", lambda: Glyph().outline(TRI, 0.16).fill(
        transform(TRI, 0.5, 0.5, incentre(TRI)[0] * 0.5, incentre(TRI)[1] * 0.5))),
    (0x2295, "circle.plus", lambda: ring().square_bar((-0.9, 0), (0.9, 0), BAR).square_bar((0, -0.9), (0, 0.9), BAR)),
    (0x229E, "square.plus", lambda: square_frame().square_bar((-0.8, 0), (0.8, 0), BAR).square_bar(
        (0, -0.8), (0, 0.8), BAR)),
    (0x2B06, "arrow", arrow),
    (0x2663, "club", club),
    (0x29D7, "hourglass", lambda: Glyph().fill(hourglass_pts())),
    (0x263E, "crescent", crescent),
    (0x26A1, "bolt", bolt),
    (0x2234, "dots", dots),
    (0x2550, "doublebar", double_bar),
    (0x25AC, "widebar", wide_bar),
    (0x2726, "sparkle", sparkle),
    (0x2731, "asterisk", asterisk),
    (0x2691, "flag", flag),
    (0x266A, "note", note),
    (0x2302, "house", house),
    (0x2714, "check", check),
    (0x2640, "female", female),
    (0x0023, "numbersign", hash_sign),
    (0x29C9, "joinedsquares", joined_squares),
    (0x23DA, "earth", earth),
    (0x25D4, "circle.quarter", lambda: circle_with(
        [(0, 0)] + ellipse_pts(0, 0, 1 - STROKE / 2, 1 - STROKE / 2, 24, 0, 90) + [(0, 1 - STROKE / 2)])),
    (0x25CD, "circle.stripes", lambda: ring().square_bar((-0.3, -0.9), (-0.3, 0.9), 0.2).square_bar(
        (0.3, -0.9), (0.3, 0.9), 0.2)),
    (0x26D4, "disc.bar", lambda: disc().hole(rect_pts(-0.66, -0.2, 0.66, 0.2))),
    (0x25A4, "square.stripes", lambda: square_frame().square_bar((-0.8, 0.26), (0.8, 0.26), 0.19).square_bar(
        (-0.8, -0.26), (0.8, -0.26), 0.19)),
    (0x22A0, "square.cross", lambda: square_frame().fill(
        clip_square(bar_pts((-SQ, -SQ), (SQ, SQ), BAR))).fill(clip_square(bar_pts((-SQ, SQ), (SQ, -SQ), BAR)))),
    (0x25E9, "square.diagonalhalf", lambda: square_with(clip(inner_square(STROKE / 2), 1, -1, 0))),
    (0x25F0, "square.quarter", lambda: square_with(clip(clip(inner_square(STROKE / 2), 1, 0, 0), 0, -1, 0))),
    (0x25D9, "square.hole", lambda: square().hole(circle_pts(0, 0, 0.44))),
    (0x29D6, "hourglass.outline", lambda: Glyph().outline([(-0.8, 1.0), (0.8, 1.0), (0, 0.0)], 0.16).outline(
        [(0, 0.0), (0.8, -1.0), (-0.8, -1.0)], 0.16)),
    (0x21E7, "arrow.outline", lambda: Glyph().outline(arrow_pts(), 0.16)),
    (0x0041, "A", lambda: letter(stroke((-LX, -LY), (0, LY), (LX, -LY)), stroke((-0.4, -0.22), (0.4, -0.22)))),
    (0x0043, "C", lambda: letter(arc(0.05, 0, 0.72, LY, 45, 315))),
    (0x0044, "D", lambda: letter(stroke((-LX, LY), (-LX, -LY)), stroke((-LX, LY), (-0.15, LY)),
                                 stroke((-LX, -LY), (-0.15, -LY)), arc(-0.15, 0, 0.85, LY, -90, 90))),
    (0x0045, "E", lambda: letter(stroke((LX, LY), (-LX, LY), (-LX, -LY), (LX, -LY)), stroke((-LX, 0), (0.45, 0)))),
    (0x0048, "H", lambda: letter(stroke((-LX, LY), (-LX, -LY)), stroke((LX, LY), (LX, -LY)), stroke((-LX, 0), (LX, 0)))),
    (0x004B, "K", lambda: letter(stroke((-LX, LY), (-LX, -LY)), stroke((LX, LY), (-0.45, -0.05), (LX, -LY)))),
    (0x004C, "L", lambda: letter(stroke((-0.5, LY), (-0.5, -LY), (LX, -LY)))),
    (0x004E, "N", lambda: letter(stroke((-LX, -LY), (-LX, LY), (LX, -LY), (LX, LY)))),
    (0x0050, "P", lambda: letter(stroke((-LX, -LY), (-LX, LY), (0.05, LY)), stroke((-LX, 0), (0.05, 0)),
                                 arc(0.05, LY / 2, 0.6, LY / 2, -90, 90))),
    (0x0053, "S", lambda: letter(arc(0, LY / 2, 0.62, LY / 2, 20, 270), arc(0, -LY / 2, 0.62, LY / 2, -160, 90))),
    (0x0054, "T", lambda: letter(stroke((-LX - 0.1, LY), (LX + 0.1, LY)), stroke((0, LY), (0, -LY)))),
    (0x0059, "Y", lambda: letter(stroke((-LX - 0.05, LY), (0, 0), (LX + 0.05, LY)), stroke((0, 0), (0, -LY)))),
    (0x03A3, "Sigma", lambda: letter(stroke((LX, LY), (-LX, LY), (0.12, 0), (-LX, -LY), (LX, -LY)))),
    (0x03A9, "Omega", lambda: letter(arc(0, 0.12, 0.72, 0.78, -55, 235), stroke((-0.41, -0.52), (-0.41, -LY), (-0.85, -LY)),
                                     stroke((0.41, -0.52), (0.41, -LY), (0.85, -LY)))),
    (0x0025, "percent", lambda: Glyph().bar((0.7, 0.95), (-0.7, -0.95), 0.24).outline(
        circle_pts(-0.5, 0.52, 0.36), 0.17).outline(circle_pts(0.5, -0.52, 0.36), 0.17)),
]


def bar_pts(p, q, width):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), (q[0] - nx, q[1] - ny), (p[0] - nx, p[1] - ny)]


def clip_square(pts):
    for a, b, c in [(1, 0, -SQ), (-1, 0, -SQ), (0, 1, -SQ), (0, -1, -SQ)]:
        pts = clip(pts, a, b, c)
    return pts


# The shapes a pair is made of, in this order: simple enough to read at half size.
PAIR_PARTS = 14
PAIR_BASE = 0xE000


def pairs():
    out = []
    k = 0
    for i in range(PAIR_PARTS):
        for j in range(PAIR_PARTS):
            if len(out) == 256 - len(PRIMARY):
                return out
            a, b = PRIMARY[i], PRIMARY[j]
            out.append((PAIR_BASE + k, "pair.%s.%s" % (a[1], b[1]), (a[2], b[2])))
            k += 1
    return out


def pair_glyph(parts):
    left, right = parts
    return Glyph().add(left(), 0.46, -0.52, 0).add(right(), 0.46, 0.52, 0)


def to_font_units(pts):
    return [(round(CENTRE_X + x * SCALE), round(CENTRE_Y + y * SCALE)) for x, y in pts]


def draw(glyph):
    pen = TTGlyphPen(None)
    for pts, is_hole in glyph.contours:
        pts = oriented(to_font_units(pts), clockwise=not is_hole)
        # Points that rounding made equal would give empty segments.
        clean = [p for i, p in enumerate(pts) if p != pts[i - 1]]
        if len(clean) < 3:
            continue
        pen.moveTo(clean[0])
        for p in clean[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def build(path, listing=None):
    entries = [(cp, name, make) for cp, name, make in PRIMARY]
    entries += [(cp, name, (lambda p=parts: pair_glyph(p))) for cp, name, parts in pairs()]
    if len(PRIMARY) != 64 or len(entries) != 256:
        raise SystemExit("expected 64 designed symbols and 256 in all, not %d and %d" % (len(PRIMARY), len(entries)))
    names = [".notdef", "space"] + ["sym%03d" % k for k in range(len(entries))]
    glyphs = {".notdef": empty_glyph(), "space": empty_glyph()}
    cmap = {0x20: "space"}
    for k, (cp, _, make) in enumerate(entries):
        glyphs["sym%03d" % k] = draw(make())
        cmap[cp] = "sym%03d" % k
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for n in names:
        g = glyf[n]
        metrics[n] = (ADVANCE, getattr(g, "xMin", 0) or 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": "Tessarine Symbols",
        "styleName": "Regular",
        "uniqueFontIdentifier": "Tessarine Symbols 1.0",
        "fullName": "Tessarine Symbols",
        "psName": "TessarineSymbols-Regular",
        "version": "Version 1.000",
        "copyright": "Copyright the Tessarine developers",
        "licenseDescription": "GNU General Public License version 3 or later, with the font exception: "
                              "a document that embeds this font is not by that alone covered by the GPL.",
    })
    # fsType 0: installable embedding, so a PDF may carry the font.
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                usWinDescent=DESCENT, fsType=0, achVendID="TESS", fsSelection=0x40 | 0x80,
                usWeightClass=400, version=4)
    fb.setupPost()
    fb.save(path)
    if listing:
        with open(listing, "w", encoding="utf-8") as f:
            for cp, name, _ in entries:
                f.write("U+%04X %s\n" % (cp, name))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        raise SystemExit("usage: make-symbol-font.py OUT.ttf [CODEPOINTS.txt]")
    build(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else None)
