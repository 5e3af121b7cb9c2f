// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history of the open project: one step per user action, as the
// chart's door reported it. A step holds only what its action changed (the
// touched cells, or the whole array when it was laid out again, and the lines,
// palette, texts, settings, notes or legend box it touched), packed small.
//
// Undo and redo are one operation: a step's values are exchanged with the
// chart's, so after an undo the step holds what redo puts back. The exchange
// is an edit of its own ("Undo Fill") through the door, so whatever else
// listens hears of it like any other edit; the history itself does not take
// it as a new step.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/ChartDoor.h"

namespace tess {

class ChartHistory {
  public:
    static constexpr size_t kDefaultLimitBytes = size_t{64} << 20;

    explicit ChartHistory(size_t limitBytes = kDefaultLimitBytes) : limit_(limitBytes) {}

    // A completed edit becomes the newest step; the steps that could have been
    // redone are dropped. A replaced chart (New, Open, Close) empties the history.
    void record(const ChartChange& change);
    void clear();

    bool canUndo() const { return cursor_ > 0; }
    bool canRedo() const { return cursor_ < steps_.size(); }
    // The action of the step an undo or redo would take back or do again.
    const std::string& undoAction() const;
    const std::string& redoAction() const;

    // What an undo or redo changed, for the views to follow.
    struct Applied {
        unsigned parts = 0; // ChartPart flags
        CellRange cells;    // cells whose content changed, when the array kept its layout
    };
    // Exchanges the step with the chart through the door. show runs inside
    // the edit, after the exchange: the views follow the chart there. Nothing
    // happens, and parts is 0, when there is no such step or an edit is open.
    using Show = std::function<void(const Applied&)>;
    Applied undo(ChartDoor& door, const Show& show = {});
    Applied redo(ChartDoor& door, const Show& show = {});

    // The bytes the steps and their shared texts hold, and the limit beyond
    // which the oldest steps go (the newest step always stays).
    size_t bytes() const { return bytes_ + poolBytes_; }
    size_t limit() const { return limit_; }
    void setLimit(size_t limitBytes);
    size_t steps() const { return steps_.size(); }

  private:
    // A cell's content as two indexes into the history's texts.
    struct PackedCell {
        int32_t row = 0;
        int32_t col = 0;
        uint32_t color = 0;
        uint32_t symbol = 0;
    };
    struct PackedGridCell {
        float left = 0, right = 0, top = 0, bottom = 0, layoutScale = 0;
        uint32_t color = 0;
        uint32_t symbol = 0;
    };
    struct PackedGrid {
        int rows = -1;
        int cols = -1;
        std::vector<PackedGridCell> cells;
    };
    struct Step {
        std::string action;
        unsigned parts = 0;
        CellRange range;
        std::vector<PackedCell> cells;
        std::optional<PackedGrid> grid;
        std::optional<std::vector<ChartLine>> lines;
        std::optional<std::vector<LegendItem>> paletteColors;
        std::optional<std::vector<SymbolItem>> paletteSymbols;
        std::optional<ProjectInfo> texts;
        std::optional<ChartSettings> settings;
        std::optional<std::vector<ChartNote>> notes;
        std::optional<LegendBoxRect> legendBox;
        std::optional<DocumentSetup> document;
        size_t bytes = 0;
    };

    uint32_t intern(const std::string& text);
    PackedGrid pack(const CellGrid& grid);
    CellGrid unpack(const PackedGrid& grid) const;
    Applied apply(ChartDoor& door, Step& step, const std::string& title, const Show& show);
    Applied exchange(ChartDoor& door, Step& step);
    static size_t measure(const Step& step);
    void dropOldest();

    std::deque<Step> steps_;
    size_t cursor_ = 0; // steps before it can be undone, from it on redone
    size_t bytes_ = 0;
    size_t limit_;
    // Cell texts are few and repeat: every step names them by index.
    std::vector<std::string> pool_;
    std::unordered_map<std::string, uint32_t> poolIndex_;
    size_t poolBytes_ = 0;
    bool applying_ = false; // the door's notice of an undo or redo is no new step
};

} // namespace tess
