// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cell array, indexed (row, col) with bounds 0..rows and 0..cols. Row 0 and
// column 0 exist and stay empty; the chart is rows 1..rows by columns 1..cols.
#include <cassert>
#include <vector>

#include "model/Records.h"

namespace tess {

class CellGrid {
  public:
    CellGrid() = default;

    // Recreates the array with every field zero or empty.
    void allocate(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        data_.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1), GridCell{});
    }
    void release() {
        rows_ = -1;
        cols_ = -1;
        data_.clear();
        data_.shrink_to_fit();
    }

    bool allocated() const { return rows_ >= 0; }
    // Upper bounds, like the highest index of each dimension; -1 when unallocated.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inBounds(int r, int c) const { return r >= 0 && c >= 0 && r <= rows_ && c <= cols_; }

    GridCell& operator()(int r, int c) {
        assert(inBounds(r, c));
        return data_[index(r, c)];
    }
    const GridCell& operator()(int r, int c) const {
        assert(inBounds(r, c));
        return data_[index(r, c)];
    }
    // Bounds-checked access for code paths fed by outside data.
    GridCell& at(int r, int c) { return data_.at(checkedIndex(r, c)); }
    const GridCell& at(int r, int c) const { return data_.at(checkedIndex(r, c)); }

    bool operator==(const CellGrid&) const = default;

  private:
    size_t index(int r, int c) const {
        return static_cast<size_t>(r) * static_cast<size_t>(cols_ + 1) + static_cast<size_t>(c);
    }
    size_t checkedIndex(int r, int c) const { return inBounds(r, c) ? index(r, c) : data_.size(); }

    int rows_ = -1;
    int cols_ = -1;
    std::vector<GridCell> data_;
};

} // namespace tess
