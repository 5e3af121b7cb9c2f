// SPDX-License-Identifier: GPL-3.0-or-later
// The written pattern (knitting instructions) of a large knitting document: 300 stitches by 400 rows
// of cables, lace and two-colour bands, with repeat boxes. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/WrittenInstructions.h"

namespace {

using namespace tess;

// Columns 1..300 of 24-stitch panels: a 2/2 cable crossed every 8th row
// between purls, a lace column and a red band every 40 rows. The panel is
// boxed across the row, and the 8 rows of the cable up the chart.
Chart largeKnittingDocument() {
    constexpr int rows = 400, cols = 300;
    Chart chart;
    chart.format = ChartFormat::Document;
    chart.settings.gridKind = GridKind::Knitting;
    chart.document.rows = rows;
    chart.document.cols = cols;
    chart.cells.allocate(rows, cols);
    for (int r = 1; r <= rows; ++r) {
        const int row = rows - r + 1; // as the chart numbers it
        for (int c = 1; c <= cols; ++c) {
            GridCell& cell = chart.cells(r, c);
            const int k = (c - 1) % 24;
            if (k < 2 || (k >= 6 && k < 8))
                cell.symbol = "dash";
            else if (k >= 2 && k < 6 && row % 8 == 5)
                cell.symbol = "cross2over2left_cell" + std::to_string(k - 1);
            else if (row % 2 == 1 && k == 10)
                cell.symbol = "circle";
            else if (row % 2 == 1 && k == 11)
                cell.symbol = "forwardslash";
            else if (row % 2 == 1 && k == 16)
                cell.symbol = "backwardslash";
            else if (row % 2 == 1 && k == 17)
                cell.symbol = "circle";
            if (row % 40 >= 30 && row % 40 < 34 && (c + row) % 6 < 3)
                cell.color = "255";
        }
    }
    chart.document.repeats.push_back(RepeatBox{0, 0, 1, 24, 0});
    chart.document.repeats.push_back(RepeatBox{rows - 7, rows, 0, 0, 0});
    return chart;
}

void BM_InstructionsLargeDocument(benchmark::State& st) {
    const Chart chart = largeKnittingDocument();
    size_t bytes = 0;
    for (auto _ : st) {
        std::string text = writtenInstructions(chart);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    st.counters["bytes"] = static_cast<double>(bytes);
    st.counters["cells"] = 300.0 * 400.0;
}
BENCHMARK(BM_InstructionsLargeDocument)->Unit(benchmark::kMillisecond);

} // namespace
