// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and editing speed on realistic charts. Built with the project, run by
// hand: tessarine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/support/ProjectFixtures.h"
#include "app/AppState.h"
#include "brick/BrickSheet.h"
#include "model/Prompter.h"
#include "model/QuietPrompter.h"
#include "platform/QImageSurface.h"
#include "render/CellPainter.h"
#include "sheet/GridSheet.h"
#include "ui/sheet/SheetArea.h"

namespace {

using namespace tess;

// ---------------------------------------------------------------------------
// Shared fixtures

// The densest chart of the shared project fixtures (15 squares per inch on a
// portrait letter page, every cell coloured) as the sheet window holds it.
struct DensestChart {
    static constexpr int kSurfaceWidth = 816; // the page at 96 dpi
    static constexpr int kSurfaceHeight = 1056;

    AppState state;
    int rows = 0;
    int cols = 0;

    DensestChart() {
        state.chart.cells = fixtures::densestProject().cells;
        rows = state.chart.cells.rows();
        cols = state.chart.cells.cols();
    }

    // Gives every cell a symbol from a mix of text, line art and whole cables,
    // shifted per row so columns differ.
    void mixSymbols() {
        struct Item {
            const char* key;
            int cells; // 1, or the width of a cable
        };
        static constexpr std::array<Item, 14> pattern = {{
            {"symbol1", 1},
            {"dash", 1},
            {"cable3leftleft", 3},
            {"make1", 1},
            {"circle", 1},
            {"cable2rightright", 2},
            {"knitoneback", 1},
            {"nostitch", 1},
            {"caret", 1},
            {"symbol7", 1},
            {"forwardslash", 1},
            {"cable3rightleft", 3},
            {"backwardslash", 1},
            {"cable2leftright", 2},
        }};
        for (int r = 1; r <= rows; ++r) {
            size_t item = static_cast<size_t>(r) % pattern.size();
            for (int c = 1; c <= cols; ++item) {
                const Item& it = pattern[item % pattern.size()];
                if (it.cells == 1 || c + it.cells - 1 > cols) {
                    state.chart.cells(r, c++).symbol = it.cells == 1 ? it.key : "symbol4";
                    continue;
                }
                for (int k = 1; k <= it.cells; ++k) {
                    state.chart.cells(r, c++).symbol = std::string(it.key) + "_cell" + std::to_string(k);
                }
            }
        }
    }

    std::unique_ptr<QImageSurface> makeSheet() const {
        return std::make_unique<QImageSurface>(kSurfaceWidth, kSurfaceHeight, 15.0, "frmGrid");
    }
};

// ---------------------------------------------------------------------------
// Cell painting

// One stamp of a pen stroke: clear three cells, colour them, draw a cable.
void BM_PaintCell(benchmark::State& st) {
    DensestChart chart;
    chart.state.penColor = "255";
    chart.state.penSymbol = "cable3leftleft";
    auto sheet = chart.makeSheet();
    {
        // A stroke writes its cells inside the edit the press opens.
        ChartEdit stroke(chart.state.door, "Pen");
        for (auto _ : st) {
            paintCell(chart.state, *sheet, 40, 50);
            benchmark::ClobberMemory();
        }
    }
    st.counters["dirty_px"] = static_cast<double>(sheet->takeDirtyRect().width());
}
BENCHMARK(BM_PaintCell);

// Redrawing the whole sheet of the densest chart from the cell records.
void BM_DrawStoredCellsDensest(benchmark::State& st) {
    DensestChart chart;
    chart.mixSymbols();
    auto sheet = chart.makeSheet();
    for (auto _ : st) {
        for (int r = 1; r <= chart.rows; ++r) {
            for (int c = 1; c <= chart.cols; ++c) {
                drawStoredCell(chart.state, *sheet, r, c);
            }
        }
        benchmark::ClobberMemory();
    }
    st.counters["cells"] = chart.rows * chart.cols;
    st.SetItemsProcessed(st.iterations() * chart.rows * chart.cols);
}
BENCHMARK(BM_DrawStoredCellsDensest)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Whole sheets

// Benchmarks run unattended: nothing may ask.
// The densest chart laid out by the square sheet itself, grid shown.
struct DensestSheet {
    DensestChart chart;
    std::unique_ptr<QImageSurface> surface = chart.makeSheet();
    QuietPrompter prompter;
    GridSheet sheet{chart.state, *surface, prompter};

    DensestSheet() {
        chart.mixSymbols();
        chart.state.chart.settings.squaresIndex = 12; // 15 squares/in
        chart.state.chart.lines.assign(1, ChartLine{});
        sheet.load();
        sheet.size_form();
        std::string errX;
        sheet.draw_grid(errX, CellsOnLayout::Keep);
        // A sheet that did not lay out would time nothing at all.
        if (errX == "err" || chart.state.chart.cells.rows() < 1)
            throw std::logic_error("the densest sheet did not lay out");
    }
};

// The full repaint after an erase, a re-layout or a change of scale.
void BM_RedrawDensest(benchmark::State& st) {
    DensestSheet d;
    for (auto _ : st) {
        std::string errX;
        d.sheet.redraw(errX);
        benchmark::ClobberMemory();
    }
    st.counters["cells"] = d.chart.rows * d.chart.cols;
}
BENCHMARK(BM_RedrawDensest)->Unit(benchmark::kMillisecond);

// Paints the visible window of the view as a paint event does, over and over.
void repaintVisible(benchmark::State& st, DensestSheet& d, const ViewMapping& mapping, const QRect& visible) {
    int64_t pixels = 0;
    for (auto _ : st) {
        const QImage image = ui::paintSheetArea(d.sheet, mapping, visible);
        pixels = static_cast<int64_t>(image.width()) * image.height();
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["device_px"] = static_cast<double>(pixels);
}

// What a zoomed view repaints: the visible window of a 1280 x 1024 view at
// 400 % on a screen of device pixel ratio 2, painted from the chart at that
// resolution (2560 x 2048 device pixels) over the middle of the densest grid.
void BM_RepaintVisibleZoom400Dpr2(benchmark::State& st) {
    DensestSheet d;
    const ViewMapping mapping{4, 2, 15};
    const GridCell& middle = d.chart.state.chart.cells(d.chart.rows / 2, d.chart.cols / 2);
    const QRect visible(static_cast<int>(mapping.toLogical(middle.left)) - 640,
                        static_cast<int>(mapping.toLogical(middle.top)) - 512, 1280, 1024);
    repaintVisible(st, d, mapping, visible);
}
BENCHMARK(BM_RepaintVisibleZoom400Dpr2)->Unit(benchmark::kMillisecond);

// The same window at 100 % on a ratio-2 screen: small cells, each paint of
// the view a surface of its own.
void BM_RepaintVisibleZoom100Dpr2(benchmark::State& st) {
    DensestSheet d;
    repaintVisible(st, d, ViewMapping{1, 2, 15}, QRect(0, 0, 1280, 1024));
}
BENCHMARK(BM_RepaintVisibleZoom100Dpr2)->Unit(benchmark::kMillisecond);

// The lookup every mouse move of an editing tool makes.
void BM_FindGridcell(benchmark::State& st) {
    DensestSheet d;
    const GridCell& far = d.chart.state.chart.cells(d.chart.rows - 3, d.chart.cols - 5);
    double r = 0, c = 0;
    for (auto _ : st) {
        d.sheet.find_gridcell(far.left + 10, far.top + 10, r, c);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_FindGridcell);

// The brick sheet at its densest: "Grid .12", landscape, laid out.
struct DensestBrickSheet {
    AppState state;
    std::unique_ptr<QImageSurface> surface = std::make_unique<QImageSurface>(
        DensestChart::kSurfaceHeight, DensestChart::kSurfaceHeight, 15.0, "frmGridBrick");
    QuietPrompter prompter;
    BrickSheet sheet{state, *surface, prompter};

    DensestBrickSheet() {
        state.gridType = "b";
        state.chart.settings.gridKind = GridKind::Brick;
        state.chart.settings.brickSizeIndex = 0;
        state.chart.settings.brickOrientationIndex = 0;
        state.chart.settings.sheetOrientation = 1;
        sheet.load();
        sheet.size_form();
        std::string errX;
        sheet.draw_grid(errX);
        if (errX == "err" || state.chart.cells.rows() < 1)
            throw std::logic_error("the densest brick sheet did not lay out");
    }
};

// The brick sheet at its densest, every bead coloured.
void BM_RedrawBrickDensest(benchmark::State& st) {
    DensestBrickSheet d;
    AppState& state = d.state;
    BrickSheet& sheet = d.sheet;
    std::string errX;
    const ColorValue palette[] = {255, 65280, 16711680, 8438015, 12583104, 16777215};
    int beads = 0;
    for (int r = 1; r <= state.chart.cells.rows(); ++r)
        for (int c = 1; c <= state.chart.cells.cols(); ++c)
            if (state.chart.cells(r, c).color != "skip") {
                state.chart.cells(r, c).color = std::to_string(palette[(r + c) % 6]);
                ++beads;
            }
    for (auto _ : st) {
        sheet.redraw(errX);
        benchmark::ClobberMemory();
    }
    st.counters["beads"] = beads;
}
BENCHMARK(BM_RedrawBrickDensest)->Unit(benchmark::kMillisecond);

// One fast pen move corner to corner across the densest square sheet: every
// cell on the way is looked up and painted.
void BM_FastStrokeDensest(benchmark::State& st) {
    DensestSheet d;
    AppState& s = d.chart.state;
    s.toolMode = ToolMode::Pen;
    s.penColor = "255";
    const GridCell& a = s.chart.cells(1, 1);
    const GridCell& b = s.chart.cells(d.chart.rows, d.chart.cols);
    for (auto _ : st) {
        d.sheet.mouseDown(SheetWindow::LeftButton, a.left + 10, a.top + 10);
        d.sheet.mouseMove(SheetWindow::LeftButton, b.left + 10, b.top + 10);
        d.sheet.mouseUp(SheetWindow::LeftButton, b.left + 10, b.top + 10);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FastStrokeDensest)->Unit(benchmark::kMillisecond);

// The same on the densest brick sheet, whose lookup searches every bead.
void BM_FastStrokeBrick(benchmark::State& st) {
    DensestBrickSheet d;
    AppState& state = d.state;
    BrickSheet& sheet = d.sheet;
    state.toolMode = ToolMode::Pen;
    state.penColor = "255";
    const GridCell& a = state.chart.cells(1, 1);
    const GridCell& b = state.chart.cells(state.chart.cells.rows(), state.chart.cells.cols() - 1);
    for (auto _ : st) {
        sheet.mouseDown(SheetWindow::LeftButton, a.left + 10, a.top + 10);
        sheet.mouseMove(SheetWindow::LeftButton, b.left + 10, b.top + 10);
        sheet.mouseUp(SheetWindow::LeftButton, b.left + 10, b.top + 10);
        benchmark::ClobberMemory();
    }
    st.counters["beads"] = state.chart.cells.rows() * state.chart.cells.cols();
}
BENCHMARK(BM_FastStrokeBrick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Text needs a font database and the dialogs need widgets; no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
