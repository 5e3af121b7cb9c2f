// Printing and export speed on the densest chart: every cell coloured and
// carrying a symbol, 20 overlay lines, 10 notes, a full legend box.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../tests/support/ProjectFixtures.h"
#include "model/AppState.h"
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

// The densest chart open on the square sheet, as Open leaves it.
struct DensestOnSheet {
    AppState state;
    std::unique_ptr<QImageSurface> screen = std::make_unique<QImageSurface>(817, 1057, 15.0, "frmGrid");
    QuietPrompter prompter;
    GridSheet sheet{state, *screen, prompter};

    DensestOnSheet() {
        ProjectFileData d = fixtures::densestProject();
        state.chart.projectInfo = d.info;
        state.fileName = "densest.kgd";
        state.chart.paletteColors = d.paletteColors;
        state.chart.paletteSymbols = d.paletteSymbols;
        // Every palette entry in the legend: the fullest box there is.
        for (LegendItem& c : state.chart.paletteColors)
            c.inLegend = -1;
        for (SymbolItem& s : state.chart.paletteSymbols)
            s.inLegend = -1;
        state.chart.cells = d.cells;
        state.chart.lines = d.lines;
        state.chart.settings.squaresIndex = 12; // 15 squares/in
        sheet.load();
        sheet.size_form();
        sheet.write_header();
        std::string errX;
        sheet.draw_grid(errX, CellsOnLayout::Keep);
        sheet.legend.rect = {double(d.legendBox.left), double(d.legendBox.top), double(d.legendBox.width),
                             double(d.legendBox.height)};
        sheet.configLegend(false);
        for (size_t k = 1; k < d.notes.size(); ++k)
            sheet.addNoteLabel(sheet.notes.nextIndex(), d.notes[k].text, d.notes[k].left, d.notes[k].top);
    }
};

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
                            .window = d.screen.get()};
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
