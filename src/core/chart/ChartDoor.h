// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way in for edits of the chart. A user action opens an edit, writes
// through the door while it is open, and when it closes the door tells its
// listeners what changed and what those parts held before. Whatever listens -
// the main window, autosave, an undo history - sees every change this way.
//
//   ChartEdit edit(state.door, "Fill");
//   GridCell& cell = state.door.cell(r, c); // the cell's content is recorded once
//   cell.color = "255";
//
// Edits nest: an inner edit joins the outer one, and only the outermost sends
// its notice. The content of a cell is its colour and symbol; its place on the
// sheet belongs to the layout, not to the chart's content.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/Chart.h"

namespace tess {

// The parts of the chart an edit touched.
enum ChartPart : unsigned {
    kChartCells = 1,      // cell contents
    kChartLines = 2,      // overlay lines
    kChartNotes = 4,      // notes
    kChartLegendBox = 8,  // the legend box's place and size
    kChartPalette = 16,   // colour and symbol lists
    kChartTexts = 32,     // project texts
    kChartSettings = 64,  // densities, orientation, grid type and the rest
    kChartLayout = 128,   // the cell array itself was laid out again
    kChartReplaced = 256, // a new or opened project replaced the chart, or it was closed
    kChartDocument = 512, // a document's size, fabric, gauge, page setup, repeats or stitches
};

// Rows top..bottom and columns left..right, inclusive; empty when bottom < top.
struct CellRange {
    int top = 0, left = 0, bottom = -1, right = -1;
    bool empty() const { return bottom < top || right < left; }
    void include(int r, int c);
    bool operator==(const CellRange&) const = default;
};

struct CellContent {
    CellText color;
    CellText symbol;
    bool operator==(const CellContent&) const = default;
};

struct ChartChange {
    std::string action; // what the user did, "Pen", "Fill", "Clear All", ...
    unsigned parts = 0; // ChartPart flags
    CellRange cells;    // cells whose content may have changed
    // What the touched parts held before the edit.
    std::map<std::pair<int, int>, CellContent> cellsBefore;
    std::optional<CellGrid> layoutBefore; // the whole array, when kChartLayout
    std::optional<std::vector<ChartLine>> linesBefore;
    std::optional<std::vector<LegendItem>> paletteColorsBefore;
    std::optional<std::vector<SymbolItem>> paletteSymbolsBefore;
    std::optional<ProjectInfo> textsBefore;
    std::optional<ChartSettings> settingsBefore;
    std::optional<std::vector<ChartNote>> notesBefore;
    std::optional<LegendBoxRect> legendBoxBefore;
    std::optional<DocumentSetup> documentBefore;
};

class ChartDoor {
  public:
    using Listener = std::function<void(const ChartChange&)>;

    explicit ChartDoor(Chart& chart) : chart_(chart) {}
    ChartDoor(const ChartDoor&) = delete;
    ChartDoor& operator=(const ChartDoor&) = delete;

    const Chart& chart() const { return chart_; }

    // Listeners hear of every completed edit that changed something.
    int listen(Listener listener);
    void unlisten(int id);

    // New, Open and Close put a whole chart in place (or none): not an edit,
    // but listeners must know that what they remember no longer applies.
    void replaced(const std::string& action);

    void begin(const std::string& action);
    void end();
    bool editing() const { return depth_ > 0; }

    // The writable parts, recorded before the first write of the open edit.
    // Each throws std::logic_error outside an edit: a write nobody hears of
    // would escape the listeners.
    GridCell& cell(int r, int c);
    CellGrid& layout(); // the whole array: re-layouts, Clear All, grid type switches
    // Puts a whole new array in place. The array it replaces is recorded by
    // moving it rather than copying it: a 1,000 x 1,000 chart's undo is a swap.
    void replaceLayout(CellGrid&& next);
    std::vector<ChartLine>& lines();
    std::vector<LegendItem>& paletteColors();
    std::vector<SymbolItem>& paletteSymbols();
    ProjectInfo& texts();
    ChartSettings& settings();
    std::vector<ChartNote>& notes();
    LegendBoxRect& legendBox();
    // A document's own setup. Its size goes with the cell array: an edit that
    // changes rows or cols lays the array out again through layout() too.
    DocumentSetup& document();
    // On screen the notes and the legend box are moved and edited as widgets
    // of the sheet: when an edit ends the door takes what the sheet now shows
    // into the chart (and records what the chart held), so the chart always
    // holds what the sheet shows.
    using NotesSource = std::function<std::vector<ChartNote>()>;
    using LegendBoxSource = std::function<LegendBoxRect()>;
    // Where the door reads the notes and legend box the screen shows; without
    // a source the chart's own are the truth.
    void setSheetSources(NotesSource notes, LegendBoxSource legendBox);

  private:
    void require() const;
    void dropUnchanged(ChartChange& change) const;
    // Takes what the sheet shows into the chart; records it when in an edit.
    void takeSheetParts(bool record);

    Chart& chart_;
    int depth_ = 0;
    ChartChange open_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    NotesSource notesSource_;
    LegendBoxSource legendBoxSource_;
};

// An edit for the lifetime of a scope.
class ChartEdit {
  public:
    ChartEdit(ChartDoor& door, const std::string& action) : door_(door) { door_.begin(action); }
    ~ChartEdit() { door_.end(); }
    ChartEdit(const ChartEdit&) = delete;
    ChartEdit& operator=(const ChartEdit&) = delete;

  private:
    ChartDoor& door_;
};

// Puts back what a change recorded, on the chart as it is after the change.
void restoreBefore(Chart& chart, const ChartChange& change);

} // namespace tess
