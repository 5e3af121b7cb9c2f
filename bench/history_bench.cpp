// SPDX-License-Identifier: GPL-3.0-or-later
// Undo on the densest chart, through the whole program as the Edit menu runs
// it, and what the history holds after a long evening of strokes and fills.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "../tests/support/ProjectFixtures.h"
#include "app/MainController.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "model/CommandLine.h"
#include "model/QuietPrompter.h"
#include "model/SettingsStore.h"
#include "ui/platform/FolderPlatform.h"
#include "ui/platform/SheetSurfaces.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

// A temporary folder of its own, removed afterwards.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("tessarine-history-bench-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The densest chart opened from its file, on the square sheet with its
// QImage buffer, as the program holds it after File > Open.
struct DensestApp {
    AppState state;
    MemorySettingsStore settings;
    QuietPrompter prompter;
    TempFolder folder;
    ui::FolderPlatform platform{folder.path.string()};
    ui::BorderlessPrinter printer;
    ui::SheetSurfaces surfaces;
    MainController app{state, settings, prompter, platform, surfaces, printer};

    explicit DensestApp(bool oneColour = false) {
        ProjectFileData d = fixtures::densestProject();
        if (oneColour)
            for (int r = 1; r <= d.cells.rows(); ++r)
                for (int c = 1; c <= d.cells.cols(); ++c) {
                    d.cells(r, c).color = "123"; // no palette colour: every stroke changes its cells
                    d.cells(r, c).symbol.clear();
                }
        const std::string path = (folder.path / "densest.kgd").string();
        writeFileAtomically(platform, path, encodeProjectFile(d));
        setDefaultLegend(state);
        const ProjectPath named = splitProjectPath(path);
        state.fileName = named.fileName;
        state.fileFolder = named.fileFolder;
        if (!app.files().openProject(path) || !app.files().load_existing_project(path) ||
            !app.sheets().frmGrid())
            throw std::logic_error("the densest chart did not open");
    }
    GridSheet& sheet() { return *app.sheets().frmGrid(); }
    double x(int r, int c) const {
        return (state.chart.cells(r, c).left + state.chart.cells(r, c).right) / 2;
    }
    double y(int r, int c) const {
        return (state.chart.cells(r, c).top + state.chart.cells(r, c).bottom) / 2;
    }
};

// Clear All taken back: the whole array, the lines and the notes restored, and
// the sheet repainted.
void BM_UndoClearAllDensest(benchmark::State& st) {
    DensestApp d;
    for (auto _ : st) {
        st.PauseTiming();
        d.app.tools().mnuEditClearAll_Click();
        if (d.app.lists().has_data())
            throw std::logic_error("Clear All left data");
        st.ResumeTiming();
        d.app.undoRedo().mnuEditUndo_Click();
        benchmark::ClobberMemory();
    }
    if (!d.app.lists().has_data() || d.state.chart.lines.size() != 21)
        throw std::logic_error("the undo did not bring the chart back");
    st.counters["cells"] = d.state.chart.cells.rows() * d.state.chart.cells.cols();
}
BENCHMARK(BM_UndoClearAllDensest)->Unit(benchmark::kMillisecond);

// 1,000 pen strokes of 20 cells and 100 fills of a 50 x 50 range, each fill
// over cells of one colour so it changes all 2,500: the bytes the history
// then holds (the time is the editing, not the point).
void BM_HistoryBytes(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        DensestApp d(true);
        st.ResumeTiming();
        const int rows = d.state.chart.cells.rows(), cols = d.state.chart.cells.cols();
        constexpr int L = SheetWindow::LeftButton;
        for (int k = 0; k < 1000; ++k) {
            d.app.pen().wellClicked(k % 10);
            d.app.tools().chkPen_Click(true);
            const int r = 1 + k % rows, c = 1 + (k * 7) % (cols - 20);
            d.sheet().mouseDown(L, d.x(r, c), d.y(r, c));
            d.sheet().mouseMove(L, d.x(r, c + 19), d.y(r, c + 19));
            d.sheet().mouseUp(L, d.x(r, c + 19), d.y(r, c + 19));
        }
        for (int k = 0; k < 100; ++k) {
            const int r = 1 + (k * 13) % (rows - 50), c = 1 + (k * 17) % (cols - 50);
            // A range of one colour first (not counted), so the fill changes every cell.
            for (int i = r; i < r + 50; ++i)
                for (int j = c; j < c + 50; ++j)
                    d.state.chart.cells(i, j).color = "123";
            d.app.tools().chkSelect_Click(true);
            d.sheet().mouseDown(L, d.x(r, c), d.y(r, c));
            d.sheet().mouseMove(L, d.x(r + 49, c + 49), d.y(r + 49, c + 49));
            d.sheet().mouseUp(L, d.x(r + 49, c + 49), d.y(r + 49, c + 49));
            d.app.pen().wellClicked(k % 9 + 1);
            d.app.tools().chkFill_Click(true);
            d.sheet().mouseDown(L, d.x(r + 10, c + 10), d.y(r + 10, c + 10));
            d.sheet().mouseUp(L, d.x(r + 10, c + 10), d.y(r + 10, c + 10));
        }
        const ChartHistory& h = d.app.undoRedo().history();
        if (h.steps() != 1100)
            throw std::logic_error("expected a step per stroke and fill, got " + std::to_string(h.steps()));
        st.counters["bytes"] = static_cast<double>(h.bytes());
        st.counters["MB"] = static_cast<double>(h.bytes()) / (1 << 20);
        st.counters["steps"] = static_cast<double>(h.steps());
    }
}
BENCHMARK(BM_HistoryBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
