// SPDX-License-Identifier: GPL-3.0-or-later
// Counts and written instructions of the densest chart: every cell coloured and
// carrying a symbol, read as a knitting chart with a band of three-cell cables
// in every fourth row. Target: under 5 ms each.
#include <benchmark/benchmark.h>

#include "../tests/support/ProjectFixtures.h"
#include "chart/Counts.h"
#include "chart/WrittenInstructions.h"

namespace {

using namespace tess;

Chart densestKnittingChart() {
    ProjectFileData d = fixtures::densestProject();
    Chart chart;
    chart.settings.gridKind = GridKind::Knitting;
    chart.paletteColors = d.paletteColors;
    chart.paletteSymbols = d.paletteSymbols;
    chart.cells = std::move(d.cells);
    CellGrid& cells = chart.cells;
    for (int r = 4; r <= cells.rows(); r += 4)
        for (int c = 1; c + 2 <= cells.cols(); c += 8)
            for (int k = 0; k < 3; ++k)
                cells(r, c + k).symbol = "cable3leftright_cell" + std::to_string(k + 1);
    return chart;
}

void BM_CountsDensest(benchmark::State& st) {
    const Chart chart = densestKnittingChart();
    for (auto _ : st) {
        ChartCounts counts = countChart(chart);
        benchmark::DoNotOptimize(counts);
    }
    st.counters["cells"] = static_cast<double>(chart.cells.rows()) * chart.cells.cols();
}
BENCHMARK(BM_CountsDensest)->Unit(benchmark::kMillisecond);

void BM_CountsTextDensest(benchmark::State& st) {
    const Chart chart = densestKnittingChart();
    for (auto _ : st) {
        std::string text = countsText(countChart(chart));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CountsTextDensest)->Unit(benchmark::kMillisecond);

void BM_InstructionsDensest(benchmark::State& st) {
    const Chart chart = densestKnittingChart();
    size_t bytes = 0;
    for (auto _ : st) {
        std::string text = writtenInstructions(chart);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_InstructionsDensest)->Unit(benchmark::kMillisecond);

void BM_InstructionsInTheRoundDensest(benchmark::State& st) {
    const Chart chart = densestKnittingChart();
    InstructionOptions round;
    round.inTheRound = true;
    for (auto _ : st) {
        std::string text = writtenInstructions(chart, round);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_InstructionsInTheRoundDensest)->Unit(benchmark::kMillisecond);

} // namespace
