// SPDX-License-Identifier: GPL-3.0-or-later
// The largest chart of any size on the screen: 1,000 x 1,000 cells in 64
// colours (fixtures::hugeDocument), shown by the large-chart view, which has
// no back buffer and paints what it shows straight from the chart.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "../tests/support/ProjectFixtures.h"
#include "app/MainController.h"
#include "codec/DocumentFile.h"
#include "model/QuietPrompter.h"
#include "model/SettingsStore.h"
#include "render/CellPainter.h"
#include "sheet/DocumentSheet.h"
#include "ui/platform/FolderPlatform.h"
#include "ui/platform/PosixDisk.h"
#include "ui/platform/SheetSurfaces.h"
#include "ui/sheet/SheetArea.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

// The huge document laid out by its sheet on the screen's change surface.
struct HugeSheet {
    AppState state;
    ui::SheetSurfaces surfaces;
    std::unique_ptr<ChangeSurface> surface = surfaces.createChangeSurface("frmGrid");
    QuietPrompter prompter;
    DocumentSheet sheet{state, *surface, prompter};

    HugeSheet() {
        state.chart = fixtures::hugeDocument();
        sheet.load();
        sheet.size_form();
        std::string errX;
        sheet.draw_grid(errX, CellsOnLayout::Keep);
        if (errX == "err" || state.chart.cells.rows() != 1000)
            throw std::logic_error("the huge document did not lay out");
        surface->takeTouched();
    }
    const GridCell& cell(int r, int c) const { return state.chart.cells(r, c); }
};

// What the view repaints when it is scrolled or shown: the visible window of
// 1,600 x 1,000 device pixels (800 x 500 at a ratio of 2) at 100 % over the
// middle of the chart, painted from the chart.
void BM_RepaintVisibleHugeZoom100Dpr2(benchmark::State& st) {
    HugeSheet h;
    const ViewMapping mapping{1, 2, 15};
    const GridCell& middle = h.cell(500, 500);
    const QRect visible(static_cast<int>(mapping.toLogical(middle.left)) - 400,
                        static_cast<int>(mapping.toLogical(middle.top)) - 250, 800, 500);
    int64_t pixels = 0;
    for (auto _ : st) {
        const QImage image = ui::paintSheetArea(h.sheet, mapping, visible);
        pixels = static_cast<int64_t>(image.width()) * image.height();
        benchmark::DoNotOptimize(image.constBits());
    }
    st.counters["device_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_RepaintVisibleHugeZoom100Dpr2)->Unit(benchmark::kMillisecond);

// One stamp of a pen stroke on the huge chart, as BM_PaintCell stamps the
// densest sheet: three cells cleared, coloured and crossed by a cable. There
// is no buffer to draw into: the cells are written and the pixels they touch
// noted for the view.
void BM_PaintCellHuge(benchmark::State& st) {
    HugeSheet h;
    h.state.penColor = "255";
    h.state.penSymbol = "cable3leftleft";
    {
        ChartEdit stroke(h.state.door, "Pen");
        for (auto _ : st) {
            paintCell(h.state, *h.surface, 500, 500);
            benchmark::ClobberMemory();
        }
    }
    const ChangeSurface::Touched t = h.surface->takeTouched();
    st.counters["dirty_px"] = static_cast<double>(t.rect.right - t.rect.left);
}
BENCHMARK(BM_PaintCellHuge);

// The pen cell and the view's repaint of what it touched, at 100 % on a
// screen of ratio 1: what a stroke costs from the chart to the screen.
void BM_PaintCellHugeShown(benchmark::State& st) {
    HugeSheet h;
    h.state.penColor = "255";
    h.state.penSymbol = "cable3leftleft";
    h.state.toolMode = ToolMode::Pen;
    const ViewMapping mapping{1, 1, 15};
    const GridCell& c = h.cell(500, 500);
    const double x = (c.left + c.right) / 2, y = (c.top + c.bottom) / 2;
    for (auto _ : st) {
        h.sheet.mouseDown(SheetWindow::LeftButton, x, y);
        h.sheet.mouseUp(SheetWindow::LeftButton, x, y);
        const ChangeSurface::Touched t = h.surface->takeTouched();
        const QImage image = ui::paintSheetArea(
            h.sheet, mapping,
            QRect(t.rect.left, t.rect.top, t.rect.right - t.rect.left, t.rect.bottom - t.rect.top));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintCellHugeShown)->Unit(benchmark::kMicrosecond);

// The huge document opened from its file in the program, as File > Open
// leaves it.
struct HugeApp {
    struct Folder {
        fs::path path =
            fs::temp_directory_path() / ("tessarine-document-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } folder;
    AppState state;
    MemorySettingsStore settings;
    QuietPrompter prompter;
    ui::FolderPlatform platform{folder.path.string()};
    ui::BorderlessPrinter printer;
    ui::SheetSurfaces surfaces;
    MainController app{state, settings, prompter, platform, surfaces, printer};

    HugeApp() {
        const std::string path = (folder.path / "huge.tessarine").string();
        ui::PosixDisk disk;
        writeDocumentFile(disk, path, fixtures::hugeDocument());
        app.session().startup("");
        app.documents().openDocumentFile(path);
        if (!state.chart.isDocument() || state.chart.cells.rows() != 1000)
            throw std::logic_error("the huge document did not open: " + prompter.firstMessage);
    }
};

// Clear All taken back on the huge chart: the whole array restored and the
// view told to paint again (which it does for what it shows only).
void BM_UndoClearAllHuge(benchmark::State& st) {
    HugeApp h;
    for (auto _ : st) {
        st.PauseTiming();
        h.app.tools().mnuEditClearAll_Click();
        if (!h.state.chart.cells(500, 500).color.empty())
            throw std::logic_error("Clear All left the cells");
        st.ResumeTiming();
        h.app.undoRedo().mnuEditUndo_Click();
        benchmark::ClobberMemory();
    }
    if (h.state.chart.cells(500, 500).color.empty())
        throw std::logic_error("the undo did not bring the chart back");
    st.counters["cells"] = 1e6;
}
BENCHMARK(BM_UndoClearAllHuge)->Unit(benchmark::kMillisecond);

} // namespace
