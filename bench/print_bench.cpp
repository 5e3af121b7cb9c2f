// SPDX-License-Identifier: GPL-3.0-or-later
// Printing and export speed on the densest chart: every cell coloured and
// carrying a symbol, 20 overlay lines, 10 notes, a full legend box.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../tests/support/DensestOnSheet.h"
#include "app/AppState.h"
#include "model/Prompter.h"
#include "model/QuietPrompter.h"
#include "platform/QImageSurface.h"
#include "print/PagePrint.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "ui/print/ChartExport.h"
#include "ui/print/PaperImageSurface.h"

namespace {

using namespace tess;

using fixtures::DensestOnSheet;

// The chart page at 600 dpi on an image the size of a Letter page, as the
// printer surface paints it: a fresh white page, makegrid, every stage.
void BM_PrintPageDensest(benchmark::State& st) {
    DensestOnSheet d;
    ui::PaperImageSurface page(600, false);
    for (auto _ : st) {
        page.clear();
        PageContext ctx{d.sheet, page, 0, 0, 15, {}};
        const CellGrid cells = makegrid(d.state, {});
        printgrid(ctx, cells);
        benchmark::DoNotOptimize(page.image().constBits());
    }
    st.counters["cells"] = double(d.state.chart.cells.rows()) * d.state.chart.cells.cols();
}
BENCHMARK(BM_PrintPageDensest)->Unit(benchmark::kMillisecond);

// The page painter alone on the whole chart page at the screen's resolution:
// cells, grid lines, numbers, overlay lines, header, legend box and notes.
void BM_PaintPageDensest(benchmark::State& st) {
    DensestOnSheet d;
    ui::PaperImageSurface page(96, false);
    const PageSource source{.state = d.state,
                            .cells = d.state.chart.cells,
                            .header = &d.sheet.header(),
                            .notes = &d.sheet.notes,
                            .legend = &d.sheet.legend,
                            .numberStep = d.sheet.numberStep(),
                            .window = &d.screen};
    PageOptions options;
    options.medium = PageMedium::Paper;
    for (auto _ : st) {
        page.clear();
        paintPage(source, page, options);
        benchmark::DoNotOptimize(page.image().constBits());
    }
    st.counters["cells"] = double(d.state.chart.cells.rows()) * d.state.chart.cells.cols();
}
BENCHMARK(BM_PaintPageDensest)->Unit(benchmark::kMillisecond);

// Both sheets to a PDF file.
void BM_ExportPdfDensest(benchmark::State& st) {
    DensestOnSheet d;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessarine-print-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "densest.pdf").string();
    for (auto _ : st)
        ui::exportPdf(d.sheet, target, ui::ExportSheets::Both, 15);
    st.counters["bytes"] = double(std::filesystem::file_size(target));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ExportPdfDensest)->Unit(benchmark::kMillisecond);

} // namespace
