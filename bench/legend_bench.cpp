// SPDX-License-Identifier: GPL-3.0-or-later
// The Customize dialog: opening, filling and closing it (about ninety rows of
// widgets, painted once), and the rows built again after a legend file import.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "legend/CustomizeLegend.h"
#include "legend/DefaultLegend.h"
#include "legend/LegendFolder.h"
#include "model/Prompter.h"
#include "model/QuietPrompter.h"
#include "ui/legend/CustomizeDialog.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

// Nothing in these runs asks; an unexpected question is answered at once.
// A legend with every entry described and marked, as a user's would be.
struct FullLegend {
    std::vector<LegendItem> colors = startupDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    FullLegend() {
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = {kTrue16, "Yarn colour number " + std::to_string(i + 1),
                         static_cast<ColorValue>(i * 440000)};
        for (SymbolItem& s : symbols)
            s.inLegend = kTrue16;
    }
};

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("tessarine-legend-bench-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_CustomizeDialogOpenFillClose(benchmark::State& st) {
    FullLegend project;
    QuietPrompter prompter;
    TempFolder folder;
    for (auto _ : st) {
        CustomizeLegend model(project.colors, project.symbols, false, prompter, nullptr);
        model.Form_Load();
        ui::CustomizeDialog dialog(model, prompter, folder.path.string());
        dialog.show();
        // The first paint of every row, as the screen would get it.
        QPixmap shown = dialog.grab();
        benchmark::DoNotOptimize(shown);
        dialog.reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    st.counters["rows"] = 44;
}
BENCHMARK(BM_CustomizeDialogOpenFillClose)->Unit(benchmark::kMillisecond);

void BM_BuildItemRowsAfterImport(benchmark::State& st) {
    FullLegend project;
    QuietPrompter prompter;
    TempFolder folder;
    writeLegendFileInFolder(folder.path.string(), "full", project.colors, project.symbols);
    CustomizeLegend model(project.colors, project.symbols, false, prompter, nullptr);
    model.Form_Load();
    for (auto _ : st) {
        model.importLegend(folder.path.string(), "full");
        benchmark::DoNotOptimize(model.rows().data());
    }
}
BENCHMARK(BM_BuildItemRowsAfterImport)->Unit(benchmark::kMicrosecond);

void BM_DialogRowsAfterImport(benchmark::State& st) {
    FullLegend project;
    QuietPrompter prompter;
    TempFolder folder;
    writeLegendFileInFolder(folder.path.string(), "full", project.colors, project.symbols);
    CustomizeLegend model(project.colors, project.symbols, false, prompter, nullptr);
    model.Form_Load();
    ui::CustomizeDialog dialog(model, prompter, folder.path.string());
    dialog.show();
    for (auto _ : st) {
        model.importLegend(folder.path.string(), "full");
        dialog.syncFromModel();
        QPixmap shown = dialog.grab();
        benchmark::DoNotOptimize(shown);
    }
    dialog.hide();
}
BENCHMARK(BM_DialogRowsAfterImport)->Unit(benchmark::kMillisecond);

} // namespace
