// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stamping, erasing and redrawing cells on the square and knitting sheets, and
// the two fills every sheet and the printer share.
#include <cstdint>
#include <limits>

#include "chart/EditorState.h"
#include "render/CableSpan.h"
#include "render/DrawSurface.h"

namespace tess {

// A cell-colour fill: plain on square and knitting charts, a bead (rounded
// rectangle) on brick charts.
void print_color(const EditorState& s, DrawSurface& surface, ColorValue color, const PixelRect& r);

// A one-pixel outline in the grid colour.
void print_rectangle(const EditorState& s, DrawSurface& surface, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);

// Where a symbol is drawn inside a cell given its device pixels: clear of the
// grid line on the top and left. Cable strokes run to the cell's left edge so
// they join up with the neighbouring part.
GlyphRect symbolRect(const CellPixels& px, double twipsPerPixelX, double twipsPerPixelY);
GlyphRect cableRect(const CellPixels& px, const CellPixels& rowPx, double twipsPerPixelX,
                    double twipsPerPixelY);

// Stamps the pen (colour and/or symbol) on the cell, or on every cell a cable
// covers from there rightwards. Throws ProcessError for cells off the grid.
void paintCell(EditorState& s, DrawSurface& sheet, double row, double col);

// Clears the cell and, when it holds part of a cable, the rest of that cable.
void eraseCell(EditorState& s, DrawSurface& sheet, double row, double col);

// Draws what the cell holds (colour, then symbol), e.g. when the sheet is redrawn.
void drawStoredCell(const EditorState& s, DrawSurface& sheet, double row, double col);
void drawCell(const EditorState& s, DrawSurface& sheet, const GridCell& cell);

// Where cells fall on a surface: their device pixels and, where pixels are not
// whole twips apart, where their symbols' edges fall from those pixels (cells
// of one look that agree in this draw the same pixels). A repaint goes row by
// row and neighbouring cells share edges, so each edge is worked out once.
class CellPlaces {
  public:
    CellPlaces(double twipsPerPixelX, double twipsPerPixelY);
    struct Place {
        CellPixels px;
        uint64_t phase = 0;
    };
    Place of(const GridCell& cell);

  private:
    struct Edge {
        double twips = std::numeric_limits<double>::quiet_NaN();
        int32_t px = 0;
        uint64_t phase = 0;
    };
    template <class PhaseOf>
    const Edge& edge(Edge& e, double twips, double twipsPerPixel, PhaseOf phaseOf,
                     const Edge* shared = nullptr);
    double tppX_, tppY_;
    bool whole_;
    Edge left_, top_, right_, bottom_;
};
// drawCell with the cell's place already known.
void drawCell(const EditorState& s, DrawSurface& sheet, const GridCell& cell, const CellPlaces::Place& place);

// Draws only the cell's strokes (line symbols and cable parts): the part of a
// cell that reaches onto the grid lines and into the neighbouring cells.
void drawCellStrokes(DrawSurface& sheet, const GridCell& cell);

// How many pixels the symbol strokes light beyond the line they are drawn
// along: before it (left or up) and after it (right or down).
struct StrokeReach {
    int before = 0;
    int after = 0;
};
StrokeReach symbolStrokeReach();

// The pattern symbol a cell shows on screen for its colour: when the view
// shows symbols, on a squares or brick chart, for a cell with a colour and no
// symbol of its own. nullptr otherwise.
const PatternSymbol* colourSymbolShown(const EditorState& s, const GridCell& cell);

// A bead of the brick sheet as the view shows it: its colour, its symbol, or
// both, in the pixels given.
void drawBead(const EditorState& s, DrawSurface& sheet, const GridCell& cell, const PixelRect& area);

// Clears the inside of a cell and draws what it holds again, where a full
// repaint would draw it (grid and overlay lines are the caller's to redraw).
void repaintStoredCell(const EditorState& s, DrawSurface& sheet, int row, int col);

} // namespace tess
