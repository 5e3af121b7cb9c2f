// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/CellRegions.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tess {

// Writes into out the row-major indices (r * cols + c) of the cells touching (r, c) that lie
// inside the grid and returns how many there are, at most eight; corner (0, 0) with Squares gives
// 3.
size_t touchingCells(CellTouch touch, int rows, int cols, int r, int c, size_t out[8]) {
    size_t n = 0;
    auto add = [&](int rr, int cc) {
        if (rr >= 0 && rr < rows && cc >= 0 && cc < cols)
            out[n++] = static_cast<size_t>(rr) * static_cast<size_t>(cols) + static_cast<size_t>(cc);
    };
    switch (touch) {
    case CellTouch::Squares:
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (dr != 0 || dc != 0)
                    add(r + dr, c + dc);
        break;
    case CellTouch::BrickRows: {
        // An unshifted row's bead overlaps the beads c - 1 and c of the
        // shifted rows beside it; a shifted row's bead, c and c + 1.
        const int first = r % 2 == 0 ? c - 1 : c;
        add(r, c - 1);
        add(r, c + 1);
        for (int dr : {-1, 1}) {
            add(r + dr, first);
            add(r + dr, first + 1);
        }
        break;
    }
    case CellTouch::BrickColumns: {
        // The same rule with rows and columns swapped: an even column reaches rows r - 1 and r of
        // the columns beside it, and an odd column reaches rows r and r + 1.
        const int first = c % 2 == 0 ? r - 1 : r;
        add(r - 1, c);
        add(r + 1, c);
        for (int dc : {-1, 1}) {
            add(first, c + dc);
            add(first + 1, c + dc);
        }
        break;
    }
    }
    return n;
}

// A negative colour marks an empty cell, and empty cells are skipped. A bad size or a short chosen
// returns all zeros.
ConfettiCount countConfetti(const std::vector<int>& chosen, int rows, int cols, CellTouch touch) {
    ConfettiCount count;
    if (rows <= 0 || cols <= 0 || chosen.size() < static_cast<size_t>(rows) * static_cast<size_t>(cols))
        return count;
    size_t near[8];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int colour =
                chosen[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
            if (colour < 0)
                continue;
            ++count.cells;
            const size_t n = touchingCells(touch, rows, cols, r, c, near);
            // A cell with no touching cell at all, as in a 1 x 1 grid, counts as lone.
            if (std::none_of(near, near + n, [&](size_t j) { return chosen[j] == colour; }))
                ++count.lone;
        }
    return count;
}

// Finds regions of touching, same-coloured cells that are smaller than the limit and recolours
// each one to the touching colour whose palette entry is closest, on average, to the region's
// samples.
void tidyRegions(std::vector<int>& chosen, const SampleGrid& grid, const std::vector<PaletteColour>& palette,
                 int level, CellTouch touch) {
    const int rows = grid.rows, cols = grid.cols;
    const size_t cells = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(cols, 0));
    if (level <= 0 || palette.empty() || cells == 0 || chosen.size() < cells || grid.lab.size() < cells)
        return;
    // Level 1 still gives 2, so only single cells merge; level 3 merges regions of one or two
    // cells.
    const size_t smallest = static_cast<size_t>(std::max(2, level)); // regions below this merge
    auto rowOf = [&](size_t i) { return static_cast<int>(i / static_cast<size_t>(cols)); };
    auto colOf = [&](size_t i) { return static_cast<int>(i % static_cast<size_t>(cols)); };
    size_t near[8];

    // A merge can leave a neighbouring small region part of a larger one, so
    // each pass skips regions next to a cell it changed and looks again.
    constexpr int kPasses = 6;
    std::vector<int> label(cells);
    std::vector<uint8_t> changed(cells);
    std::vector<size_t> stack;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::fill(label.begin(), label.end(), -1);
        std::fill(changed.begin(), changed.end(), 0);
        std::vector<std::vector<size_t>> small;
        int next = 0;
        // Each region is labelled by a flood fill that uses an explicit stack.
        for (size_t start = 0; start < cells; ++start) {
            if (chosen[start] < 0 || label[start] >= 0)
                continue;
            const int colour = chosen[start];
            std::vector<size_t> members; // kept only while the region is small
            size_t size = 0;
            label[start] = next;
            stack.assign(1, start);
            while (!stack.empty()) {
                const size_t i = stack.back();
                stack.pop_back();
                // size counts every cell, but members keeps at most smallest - 1 of them, so it is
                // complete exactly when the region turns out small.
                if (++size < smallest)
                    members.push_back(i);
                const size_t n = touchingCells(touch, rows, cols, rowOf(i), colOf(i), near);
                for (size_t k = 0; k < n; ++k)
                    if (chosen[near[k]] == colour && label[near[k]] < 0) {
                        label[near[k]] = next;
                        stack.push_back(near[k]);
                    }
            }
            if (size < smallest)
                small.push_back(std::move(members));
            ++next;
        }
        // Smallest regions go first; the stable sort keeps scan order among regions of equal size.
        std::stable_sort(small.begin(), small.end(),
                         [](const auto& x, const auto& y) { return x.size() < y.size(); });

        bool merged = false;
        for (const std::vector<size_t>& region : small) {
            const int own = chosen[region.front()];
            const int id = label[region.front()];
            std::vector<int> around;
            bool nextToChange = false;
            for (size_t i : region) {
                const size_t n = touchingCells(touch, rows, cols, rowOf(i), colOf(i), near);
                for (size_t k = 0; k < n; ++k) {
                    const size_t j = near[k];
                    // A neighbour recoloured in this pass makes this region's surroundings out of
                    // date, so the region waits for the next pass.
                    nextToChange = nextToChange || changed[j];
                    if (label[j] != id && chosen[j] >= 0 && chosen[j] != own &&
                        std::find(around.begin(), around.end(), chosen[j]) == around.end())
                        around.push_back(chosen[j]);
                }
            }
            // A region with no coloured neighbour of another colour, for example one bordered only
            // by empty cells or the grid's edge, stays as it is.
            if (around.empty() || nextToChange)
                continue;
            auto cost = [&](int colour) {
                double sum = 0;
                for (size_t i : region)
                    sum += deltaE2000(grid.lab[i], palette[static_cast<size_t>(colour)].lab);
                return sum / static_cast<double>(region.size());
            };
            int best = -1;
            double bestCost = std::numeric_limits<double>::max();
            for (int colour : around)
                if (const double e = cost(colour); e < bestCost) {
                    bestCost = e;
                    best = colour;
                }
            // The best colour may cost less than the region's own; it is refused only when its
            // mean difference exceeds the own colour's by more than kTidyMergeLimit.
            if (bestCost - cost(own) > kTidyMergeLimit)
                continue;
            for (size_t i : region) {
                chosen[i] = best;
                changed[i] = 1;
            }
            merged = true;
        }
        // A pass that merges nothing ends the loop early; otherwise at most kPasses passes run.
        if (!merged)
            break;
    }
}

} // namespace tess
