// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ChartDoor.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tess {
namespace {

// What single cells recorded earlier in an edit put back on the whole array,
// so it holds the state before the edit.
template <class CellsBefore> void putBackCells(CellGrid& before, const CellsBefore& cells) {
    for (const auto& [rc, content] : cells) {
        GridCell& g = before.at(rc.first, rc.second);
        g.color = content.color;
        g.symbol = content.symbol;
    }
}

} // namespace

void CellRange::include(int r, int c) {
    if (empty()) {
        top = bottom = r;
        left = right = c;
        return;
    }
    top = std::min(top, r);
    bottom = std::max(bottom, r);
    left = std::min(left, c);
    right = std::max(right, c);
}

int ChartDoor::listen(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void ChartDoor::unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ChartDoor::setSheetSources(NotesSource notes, LegendBoxSource legendBox) {
    notesSource_ = std::move(notes);
    legendBoxSource_ = std::move(legendBox);
}

void ChartDoor::takeSheetParts(bool record) {
    if (notesSource_) {
        std::vector<ChartNote> shown = notesSource_();
        if (shown != chart_.notes) {
            if (record) {
                if (!open_.notesBefore)
                    open_.notesBefore = chart_.notes;
                open_.parts |= kChartNotes;
            }
            chart_.notes = std::move(shown);
        }
    }
    if (legendBoxSource_) {
        const LegendBoxRect shown = legendBoxSource_();
        if (!(shown == chart_.legendBox)) {
            if (record) {
                if (!open_.legendBoxBefore)
                    open_.legendBoxBefore = chart_.legendBox;
                open_.parts |= kChartLegendBox;
            }
            chart_.legendBox = shown;
        }
    }
}

void ChartDoor::replaced(const std::string& action) {
    // What the sheet of the new chart shows is where it starts from.
    takeSheetParts(false);
    ChartChange change;
    change.action = action;
    change.parts = kChartReplaced;
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

void ChartDoor::dropUnchanged(ChartChange& change) const {
    // What was opened for writing but holds what it held is no change: an
    // action that put back the same values sends no notice.
    std::erase_if(change.cellsBefore, [this](const auto& entry) {
        const GridCell& now = chart_.cells.at(entry.first.first, entry.first.second);
        return now.color == entry.second.color && now.symbol == entry.second.symbol;
    });
    if ((change.parts & kChartCells) && !change.layoutBefore && change.cellsBefore.empty()) {
        change.parts &= ~unsigned{kChartCells};
        change.cells = CellRange{};
    }
    if (change.layoutBefore && *change.layoutBefore == chart_.cells) {
        change.layoutBefore.reset();
        change.parts &= ~unsigned{kChartCells | kChartLayout};
        change.cells = CellRange{};
    }
    if (change.linesBefore && *change.linesBefore == chart_.lines) {
        change.linesBefore.reset();
        change.parts &= ~unsigned{kChartLines};
    }
    const bool colorsSame =
        !change.paletteColorsBefore || *change.paletteColorsBefore == chart_.paletteColors;
    const bool symbolsSame =
        !change.paletteSymbolsBefore || *change.paletteSymbolsBefore == chart_.paletteSymbols;
    if (colorsSame && symbolsSame) {
        change.paletteColorsBefore.reset();
        change.paletteSymbolsBefore.reset();
        change.parts &= ~unsigned{kChartPalette};
    }
    if (change.textsBefore && *change.textsBefore == chart_.projectInfo) {
        change.textsBefore.reset();
        change.parts &= ~unsigned{kChartTexts};
    }
    if (change.settingsBefore && *change.settingsBefore == chart_.settings) {
        change.settingsBefore.reset();
        change.parts &= ~unsigned{kChartSettings};
    }
    if (!change.notesBefore || *change.notesBefore == chart_.notes) {
        change.notesBefore.reset();
        change.parts &= ~unsigned{kChartNotes};
    }
    if (!change.legendBoxBefore || *change.legendBoxBefore == chart_.legendBox) {
        change.legendBoxBefore.reset();
        change.parts &= ~unsigned{kChartLegendBox};
    }
    if (change.documentBefore && *change.documentBefore == chart_.document) {
        change.documentBefore.reset();
        change.parts &= ~unsigned{kChartDocument};
    }
}

void ChartDoor::begin(const std::string& action) {
    if (depth_++ == 0) {
        open_ = ChartChange{};
        open_.action = action;
    }
}

void ChartDoor::end() {
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // Still inside the edit while the sheet's parts are taken in.
    takeSheetParts(true);
    --depth_;
    ChartChange done = std::move(open_);
    open_ = ChartChange{};
    dropUnchanged(done);
    if (done.parts == 0)
        return;
    // A copy of the list: a listener may stop listening while it hears.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(done);
}

void ChartDoor::require() const {
    if (depth_ == 0)
        throw std::logic_error("chart written outside an edit");
}

GridCell& ChartDoor::cell(int r, int c) {
    require();
    GridCell& cell = chart_.cells.at(r, c);
    open_.parts |= kChartCells;
    if (!open_.layoutBefore) {
        open_.cellsBefore.try_emplace({r, c}, CellContent{cell.color, cell.symbol});
        open_.cells.include(r, c);
    }
    return cell;
}

CellGrid& ChartDoor::layout() {
    require();
    if (!open_.layoutBefore) {
        // The whole array is recorded now; what single cells recorded earlier
        // in this edit is put back on it, so it holds the state before the edit.
        CellGrid before = chart_.cells;
        putBackCells(before, open_.cellsBefore);
        open_.layoutBefore = std::move(before);
        open_.cellsBefore.clear();
    }
    open_.parts |= kChartCells | kChartLayout;
    return chart_.cells;
}

void ChartDoor::replaceLayout(CellGrid&& next) {
    require();
    if (open_.layoutBefore) {
        chart_.cells = std::move(next);
    } else {
        CellGrid before = std::exchange(chart_.cells, std::move(next));
        putBackCells(before, open_.cellsBefore);
        open_.layoutBefore = std::move(before);
        open_.cellsBefore.clear();
    }
    open_.parts |= kChartCells | kChartLayout;
}

std::vector<ChartLine>& ChartDoor::lines() {
    require();
    if (!open_.linesBefore)
        open_.linesBefore = chart_.lines;
    open_.parts |= kChartLines;
    return chart_.lines;
}

std::vector<LegendItem>& ChartDoor::paletteColors() {
    require();
    if (!open_.paletteColorsBefore)
        open_.paletteColorsBefore = chart_.paletteColors;
    open_.parts |= kChartPalette;
    return chart_.paletteColors;
}

std::vector<SymbolItem>& ChartDoor::paletteSymbols() {
    require();
    if (!open_.paletteSymbolsBefore)
        open_.paletteSymbolsBefore = chart_.paletteSymbols;
    open_.parts |= kChartPalette;
    return chart_.paletteSymbols;
}

ProjectInfo& ChartDoor::texts() {
    require();
    if (!open_.textsBefore)
        open_.textsBefore = chart_.projectInfo;
    open_.parts |= kChartTexts;
    return chart_.projectInfo;
}

ChartSettings& ChartDoor::settings() {
    require();
    if (!open_.settingsBefore)
        open_.settingsBefore = chart_.settings;
    open_.parts |= kChartSettings;
    return chart_.settings;
}

std::vector<ChartNote>& ChartDoor::notes() {
    require();
    if (!open_.notesBefore)
        open_.notesBefore = chart_.notes;
    open_.parts |= kChartNotes;
    return chart_.notes;
}

LegendBoxRect& ChartDoor::legendBox() {
    require();
    if (!open_.legendBoxBefore)
        open_.legendBoxBefore = chart_.legendBox;
    open_.parts |= kChartLegendBox;
    return chart_.legendBox;
}

DocumentSetup& ChartDoor::document() {
    require();
    if (!open_.documentBefore)
        open_.documentBefore = chart_.document;
    open_.parts |= kChartDocument;
    return chart_.document;
}

void restoreBefore(Chart& chart, const ChartChange& change) {
    if (change.layoutBefore) {
        chart.cells = *change.layoutBefore;
    } else {
        for (const auto& [rc, content] : change.cellsBefore) {
            GridCell& g = chart.cells.at(rc.first, rc.second);
            g.color = content.color;
            g.symbol = content.symbol;
        }
    }
    if (change.linesBefore)
        chart.lines = *change.linesBefore;
    if (change.paletteColorsBefore)
        chart.paletteColors = *change.paletteColorsBefore;
    if (change.paletteSymbolsBefore)
        chart.paletteSymbols = *change.paletteSymbolsBefore;
    if (change.textsBefore)
        chart.projectInfo = *change.textsBefore;
    if (change.settingsBefore)
        chart.settings = *change.settingsBefore;
    if (change.notesBefore)
        chart.notes = *change.notesBefore;
    if (change.legendBoxBefore)
        chart.legendBox = *change.legendBoxBefore;
    if (change.documentBefore)
        chart.document = *change.documentBefore;
}

} // namespace tess
