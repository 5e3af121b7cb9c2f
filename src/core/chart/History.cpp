// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/History.h"

#include <unordered_map>
#include <utility>

namespace tess {
namespace {

// Estimates the heap bytes a string holds for the history's byte budget: a capacity above 15 is
// taken to be on the heap and gets one more byte for the terminating null, and anything smaller
// counts as 0.
size_t textBytes(const std::string& s) {
    // Short texts live inside the string object itself.
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

// Counts the reserved capacity, not the size, so slack left by reserve or by growth also counts
// toward the limit.
template <typename T> size_t vectorBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

// The empty text undoAction and redoAction return by reference when there is no step; it has
// static storage so the reference stays valid for any caller.
const std::string kNothing;

} // namespace

// A text seen before gets back its first index, so equal texts share one pool entry. Indexes stay
// valid as steps are dropped, because only clear() empties the pool; poolBytes_ is the pool's
// share of bytes().
uint32_t ChartHistory::intern(const std::string& text) {
    auto it = poolIndex_.find(text);
    if (it != poolIndex_.end())
        return it->second;
    const auto index = static_cast<uint32_t>(pool_.size());
    pool_.push_back(text);
    poolIndex_.emplace(text, index);
    // The text twice (list and index) and a hash node.
    poolBytes_ += 2 * (sizeof(std::string) + textBytes(text)) + 32;
    return index;
}

// Packs every cell from row 0 and column 0 up to rows() and cols(), the same order unpack reads
// them in. An unallocated grid packs as its dimensions with no cells.
ChartHistory::PackedGrid ChartHistory::pack(const CellGrid& grid) {
    PackedGrid out;
    out.rows = grid.rows();
    out.cols = grid.cols();
    if (!grid.allocated())
        return out;
    out.cells.reserve(static_cast<size_t>(grid.rows() + 1) * static_cast<size_t>(grid.cols() + 1));
    // Cells hold their texts by number: each distinct number is looked up in
    // the pool once, and neighbouring cells mostly hold the same texts (a
    // cleared chart all of them), so the last number of each kind is kept.
    std::unordered_map<uint32_t, uint32_t> known;
    // The last cell text id seen for one kind (colour or symbol) and the pool index it maps to;
    // set stays false until the first cell.
    struct Last {
        uint32_t text = 0;
        uint32_t id = 0;
        bool set = false;
    } lastColor, lastSymbol;
    // A cell whose text id matches the last one skips both lookups; a new id goes into known, and
    // only its first sighting calls intern. For example, a row of 100 cells all holding one colour
    // costs one intern, one map insert and 99 hits on last.
    auto idOf = [this, &known](Last& last, const CellText& text) {
        if (!last.set || last.text != text.id()) {
            const auto [it, fresh] = known.try_emplace(text.id(), 0);
            if (fresh)
                it->second = intern(text.str());
            last = {text.id(), it->second, true};
        }
        return last.id;
    };
    for (int i = 0; i <= grid.rows(); ++i)
        for (int j = 0; j <= grid.cols(); ++j) {
            const GridCell& g = grid(i, j);
            out.cells.push_back({g.left, g.right, g.top, g.bottom, g.layoutScale, idOf(lastColor, g.color),
                                 idOf(lastSymbol, g.symbol)});
        }
    return out;
}

// A packed grid with rows below 0 is the default PackedGrid and gives back an unallocated grid.
// Otherwise k walks the packed cells in the row-major order pack wrote them, from row 0 and column
// 0.
CellGrid ChartHistory::unpack(const PackedGrid& grid) const {
    CellGrid out;
    if (grid.rows < 0)
        return out;
    out.allocate(grid.rows, grid.cols);
    // Each pool text becomes a cell text once, however many cells hold it.
    std::vector<CellText> texts(pool_.size());
    std::vector<bool> made(pool_.size(), false);
    auto textOf = [&](uint32_t id) -> const CellText& {
        if (!made[id]) {
            texts[id] = CellText(pool_[id]);
            made[id] = true;
        }
        return texts[id];
    };
    size_t k = 0;
    for (int i = 0; i <= grid.rows; ++i)
        for (int j = 0; j <= grid.cols; ++j) {
            const PackedGridCell& p = grid.cells[k++];
            GridCell& g = out(i, j);
            g.left = p.left;
            g.right = p.right;
            g.top = p.top;
            g.bottom = p.bottom;
            g.layoutScale = p.layoutScale;
            g.color = textOf(p.color);
            g.symbol = textOf(p.symbol);
        }
    return out;
}

// Adds the step's own size to the heap bytes of every optional part it holds; parts it lacks add
// nothing. Because an exchange swaps in the chart's contents, exchange measures the step again
// afterwards.
size_t ChartHistory::measure(const Step& step) {
    size_t n = sizeof(Step) + textBytes(step.action) + vectorBytes(step.cells);
    if (step.grid)
        n += vectorBytes(step.grid->cells);
    if (step.lines)
        n += vectorBytes(*step.lines);
    if (step.paletteColors) {
        n += vectorBytes(*step.paletteColors);
        for (const LegendItem& c : *step.paletteColors)
            n += textBytes(c.description) + textBytes(c.library) + textBytes(c.code) +
                 textBytes(c.patternSymbol);
    }
    if (step.paletteSymbols) {
        n += vectorBytes(*step.paletteSymbols);
        for (const SymbolItem& s : *step.paletteSymbols)
            n += textBytes(s.description) + textBytes(s.symbolKey);
    }
    if (step.texts)
        for (const std::string* t :
             {&step.texts->projectName, &step.texts->designer, &step.texts->created, &step.texts->revised,
              &step.texts->description, &step.texts->programName, &step.texts->programVersion})
            n += textBytes(*t);
    if (step.settings)
        n += textBytes(step.settings->gridColorName);
    if (step.document) {
        n += vectorBytes(step.document->repeats) + vectorBytes(step.document->stitches) +
             textBytes(step.document->fabric.kind);
        for (const UserStitch& u : step.document->stitches)
            n +=
                textBytes(u.key) + textBytes(u.glyph) + textBytes(u.name) + textBytes(u.rs) + textBytes(u.ws);
    }
    if (step.notes) {
        n += vectorBytes(*step.notes);
        for (const ChartNote& note : *step.notes)
            n += textBytes(note.text);
    }
    return n;
}

void ChartHistory::record(const ChartChange& change) {
    // While an undo or redo is applied, the door's notice of that exchange must not become a new
    // step, or the redo steps would be cut off.
    if (applying_)
        return;
    // A replaced chart is checked before the empty-change test, so it clears the history whatever
    // other parts it reports.
    if (change.parts & kChartReplaced) {
        clear();
        return;
    }
    if (change.parts == 0)
        return;
    // A new action makes the undone steps unreachable.
    while (steps_.size() > cursor_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    Step step;
    step.action = change.action;
    step.parts = change.parts;
    step.range = change.cells;
    // A change that laid the array out again stores the whole packed grid and no cell list; any
    // other change stores only the cells it reported, with their texts before the edit turned into
    // pool indexes.
    if (change.layoutBefore) {
        step.grid = pack(*change.layoutBefore);
    } else {
        step.cells.reserve(change.cellsBefore.size());
        for (const auto& [rc, content] : change.cellsBefore)
            step.cells.push_back({rc.first, rc.second, intern(content.color), intern(content.symbol)});
    }
    step.lines = change.linesBefore;
    step.paletteColors = change.paletteColorsBefore;
    step.paletteSymbols = change.paletteSymbolsBefore;
    step.texts = change.textsBefore;
    step.settings = change.settingsBefore;
    step.notes = change.notesBefore;
    step.legendBox = change.legendBoxBefore;
    step.document = change.documentBefore;
    step.bytes = measure(step);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    // The new step is the newest undoable one, and nothing is left to redo.
    cursor_ = steps_.size();
    // The newest step is always kept, even when it alone exceeds the limit; with the 64 MiB
    // default, a single 80 MiB step stays while every older step goes.
    while (bytes() > limit_ && steps_.size() > 1)
        dropOldest();
}

void ChartHistory::dropOldest() {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    // The cursor moves down with the steps so it keeps pointing at the same step; at 0 the dropped
    // step was a redo step and the cursor stays.
    if (cursor_ > 0)
        --cursor_;
}

// A lower limit takes effect at once, dropping the oldest steps in the same way record does.
void ChartHistory::setLimit(size_t limitBytes) {
    limit_ = limitBytes;
    while (bytes() > limit_ && steps_.size() > 1)
        dropOldest();
}

// The pool is emptied together with the steps, since it is the only place the steps' indexes point
// into.
void ChartHistory::clear() {
    steps_.clear();
    cursor_ = 0;
    bytes_ = 0;
    pool_.clear();
    poolIndex_.clear();
    poolBytes_ = 0;
}

const std::string& ChartHistory::undoAction() const {
    return canUndo() ? steps_[cursor_ - 1].action : kNothing;
}

const std::string& ChartHistory::redoAction() const {
    return canRedo() ? steps_[cursor_].action : kNothing;
}

// Refuses while the door has an edit open. The cursor moves only after the exchange, so apply
// works on the step just before it; redo mirrors this with the step at the cursor.
ChartHistory::Applied ChartHistory::undo(ChartDoor& door, const Show& show) {
    if (!canUndo() || door.editing())
        return {};
    Step& step = steps_[cursor_ - 1];
    Applied done = apply(door, step, "Undo " + step.action, show);
    --cursor_;
    return done;
}

ChartHistory::Applied ChartHistory::redo(ChartDoor& door, const Show& show) {
    if (!canRedo() || door.editing())
        return {};
    Step& step = steps_[cursor_];
    Applied done = apply(door, step, "Redo " + step.action, show);
    ++cursor_;
    return done;
}

ChartHistory::Applied ChartHistory::apply(ChartDoor& door, Step& step, const std::string& title,
                                          const Show& show) {
    // The guard is declared before the edit, so the edit ends first and any notice the door sends
    // as it closes still finds applying_ set; the destructor clears the flag even if the exchange
    // throws.
    struct Applying {
        bool& flag;
        explicit Applying(bool& f) : flag(f) { flag = true; }
        ~Applying() { flag = false; }
    } applying(applying_);
    ChartEdit edit(door, title);
    Applied done = exchange(door, step);
    if (show)
        show(done);
    return done;
}

// The step's bytes come off the total first and are added back after its contents are swapped. In
// the grid case the current layout is packed before it is replaced; in the cell case each cell's
// current texts are interned before being overwritten. Either way the step ends up holding what
// the opposite operation restores.
ChartHistory::Applied ChartHistory::exchange(ChartDoor& door, Step& step) {
    const Chart& chart = door.chart();
    // The parts and range are taken before the exchange, and the exchange leaves both unchanged.
    Applied done{step.parts, step.range};
    bytes_ -= step.bytes;
    if (step.grid) {
        PackedGrid now = pack(chart.cells);
        door.replaceLayout(unpack(*step.grid));
        step.grid = std::move(now);
    } else {
        for (PackedCell& p : step.cells) {
            GridCell& g = door.cell(p.row, p.col);
            const PackedCell now{p.row, p.col, intern(g.color), intern(g.symbol)};
            g.color = pool_[p.color];
            g.symbol = pool_[p.symbol];
            p = now;
        }
    }
    if (step.lines)
        std::swap(*step.lines, door.lines());
    if (step.paletteColors)
        std::swap(*step.paletteColors, door.paletteColors());
    if (step.paletteSymbols)
        std::swap(*step.paletteSymbols, door.paletteSymbols());
    if (step.texts)
        std::swap(*step.texts, door.texts());
    if (step.settings)
        std::swap(*step.settings, door.settings());
    if (step.notes)
        std::swap(*step.notes, door.notes());
    if (step.legendBox)
        std::swap(*step.legendBox, door.legendBox());
    if (step.document)
        std::swap(*step.document, door.document());
    step.bytes = measure(step);
    bytes_ += step.bytes;
    return done;
}

} // namespace tess
