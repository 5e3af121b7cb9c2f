// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing target: a sheet window's back buffer or the printer. Logical
// coordinates are twips from the top-left of the drawing area; fills take device
// pixels. Pen width, font and text colour are surface state.
#include <cstdint>
#include <string>
#include <vector>

#include "model/CellText.h"

namespace tess {

// Device pixels. Fills cover x in [left, right) and y in [top, bottom).
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// Twips in the surface's logical coordinates; glyphs are drawn inside it.
struct GlyphRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const GlyphRect&) const = default;
};

// Everything that decides the pixels a cell's drawing writes, apart from where
// the cell stands: its texts, its size in device pixels and where its symbol's
// rectangle falls inside the pixels it starts in.
struct CellLook {
    CellText color;
    CellText symbol;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t phase = 0;
};

// What a surface does with a cell about to be drawn.
enum class CellStamp {
    Copied,    // the pixels of an earlier cell of this look are in place: draw nothing
    Recording, // draw the cell, then call endCell() so its pixels are kept
    Direct,    // draw the cell; nothing is kept
};

class DrawSurface {
  public:
    virtual ~DrawSurface() = default;

    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    virtual bool isPrinter() const = 0;
    // The window's name ("frmGrid", "frmGridBrick"); "" for the printer.
    virtual std::string windowName() const = 0;
    virtual int32_t backColor() const = 0;
    // True for a surface that writes out every change of pen or fill colour
    // (a PDF): it is drawn fastest with like things together, all the cells'
    // colours and then their symbols ink by ink. An image is drawn cell by
    // cell, while the cell's pixels are still at hand.
    virtual bool groupsDrawing() const { return false; }

    // Clears the whole drawing to the background colour.
    virtual void clear() = 0;

    virtual void fillRect(const PixelRect& r, int32_t color) = 0;
    // Outline and fill in one colour, corner ellipses of diameter x diameter pixels.
    virtual void roundRect(const PixelRect& r, int32_t color, int diameter) = 0;
    // One-pixel outline, interior untouched.
    virtual void outlineRect(const PixelRect& r, int32_t color) = 0;

    virtual void setPenWidth(int pixels) = 0;
    virtual int penWidth() const = 0;
    // Lines and circles in twips with the current pen width.
    virtual void line(double x1, double y1, double x2, double y2, int32_t color) = 0;
    // Lines from (x, y1) to (x, y2) for every x, as line() draws them: a
    // grid's columns, which a surface may draw row by row.
    virtual void verticalLines(const std::vector<double>& xs, double y1, double y2, int32_t color);
    virtual void circle(double cx, double cy, double radius, int32_t color) = 0;

    virtual void setFont(const std::string& name, double points) = 0;
    virtual void setFontSize(double points) = 0;
    virtual std::string fontName() const = 0;
    virtual double fontSize() const = 0;
    virtual double textWidth(const std::string& text) = 0;
    virtual double textHeight(const std::string& text) = 0;
    virtual void setTextColor(int32_t color) = 0;
    virtual int32_t textColor() const = 0;
    // Writes text with its top-left corner at (x, y) twips in the text colour.
    virtual void drawText(double x, double y, const std::string& text) = 0;
    // Writes text as drawText does, showing only what lies inside the box
    // (twips): a text too long for its box ends at the box's edge. This
    // version leaves out the characters that do not fit whole; surfaces that
    // can cut a glyph in two do so.
    virtual void drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box);

    // Shows what was drawn (a no-op on the printer).
    virtual void refresh() = 0;

    // A picture of width x height pixels, row by row, each a colour value,
    // stretched over the box (twips) with every pixel a sharp rectangle: a
    // pattern's cover shows the whole chart so. This version fills the
    // rectangles a run of one colour at a time; a surface that can place an
    // image does that instead.
    virtual void drawPicture(const GlyphRect& box, int width, int height, const std::vector<int32_t>& pixels);

    // A surface that paints thousands of small cells may keep the pixels of
    // the first cell of each look, with its device pixel (x, y) as the origin,
    // and copy them for every later cell of that look. The default keeps
    // nothing.
    virtual CellStamp beginCell(const CellLook& look, int32_t x, int32_t y);
    // Ends a cell that beginCell answered Recording for: its pixels are in
    // place and kept. False when they could not be kept and nothing is in
    // place: the cell is then drawn again, directly.
    virtual bool endCell();
};

} // namespace tess
