// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One painter for a chart page on any DrawSurface: the cells, the grid lines,
// the row and column numbers, the overlay lines, the header box, the legend box
// with its entries and the notes. The sheet's back buffer, the printer, a PDF
// page and an exported image are all painted by it; the medium only decides the
// small rules that differ between screen and paper (insets, white cells, grid
// colour, pixel rounding), never what is on the page.
#include <functional>
#include <optional>
#include <string>

#include "chart/EditorState.h"
#include "model/CellGrid.h"
#include "render/DrawSurface.h"
#include "render/PageLayout.h"

namespace tess {

// The parts of a page, as bits of PageOptions::parts.
namespace page_part {
constexpr unsigned Header = 1u << 0;
constexpr unsigned Cells = 1u << 1;
constexpr unsigned GridLines = 1u << 2;
constexpr unsigned Numbers = 1u << 3;
constexpr unsigned Lines = 1u << 4;
constexpr unsigned Legend = 1u << 5;
constexpr unsigned Notes = 1u << 6;
constexpr unsigned All = Header | Cells | GridLines | Numbers | Lines | Legend | Notes;
} // namespace page_part

// What a page shows: the chart and the sheet's layout of it.
struct PageSource {
    // The chart's settings, lines and palette, and the file name for the header.
    const EditorState& state;
    // The cell rectangles in the page's twips: the chart's own on screen, the
    // copy at 100 % on paper.
    const CellGrid& cells;
    // The header box and the notes as the sheet lays them out, at the view
    // scale; paper shows them at 100 %.
    const HeaderBox* header = nullptr;
    const NoteLabels* notes = nullptr;
    // The legend box laid out for the page (at 100 % on paper); none when the
    // box is not shown.
    const LegendBox* legend = nullptr;
    // 2 when only even row and column numbers are written.
    int numberStep = 1;
    // The sheet's own surface: the column of row numbers is as wide as it
    // measures the largest one. None: the page itself measures.
    DrawSurface* window = nullptr;
};

enum class PageMedium { Screen, Paper };

struct PageOptions {
    PageMedium medium = PageMedium::Screen;
    unsigned parts = page_part::All;
    // The printer's unprintable strips, twips: every position lands at
    // (x - offsetX, y - offsetY).
    double offsetX = 0;
    double offsetY = 0;
    // The display's twips per pixel: overlay lines are as many screen pixels
    // wide on every surface.
    double screenTwipsPerPixel = 15;
    // In the page's twips before the offsets: only what meets the rectangle is
    // painted. None: the whole page.
    std::optional<TwipRect> clip;
    // Paper's progress messages, in the order the stages run.
    std::function<void(const std::string&)> status;
};

// Paints the requested parts in this order: header, cells, grid lines,
// numbers, overlay lines (and a document's repeat boxes with them), legend
// box, notes. Grid lines and numbers show only
// when the chart's grid is shown; numbers only on square and knitting charts.
// On paper, throws ProcessError (subscript out of range) when cells are asked
// for and the chart has none.
void paintPage(const PageSource& source, DrawSurface& page, const PageOptions& options);

} // namespace tess
