// SPDX-License-Identifier: GPL-3.0-or-later
// tessarine_memory_probe: what the program holds with the largest chart open.
// Opens fixtures::hugeDocument (1,000 x 1,000 cells, 64 colours) in the real
// main window (offscreen), shows it, makes 100 edits through the sheet's
// mouse handlers (each one undo step) with the view repainting after each,
// and prints the process's peak and current memory from /proc/self/status.
// Run by hand:  tessarine_memory_probe   (or under /usr/bin/time -v)
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "../../tests/support/ProjectFixtures.h"
#include "app/MainController.h"
#include "codec/DocumentFile.h"
#include "model/QuietPrompter.h"
#include "model/SettingsStore.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/FolderPlatform.h"
#include "ui/platform/PosixDisk.h"
#include "ui/platform/SheetSurfaces.h"

namespace {

std::string status(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return line.substr(key.size() + 1);
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    using namespace tess;
    namespace fs = std::filesystem;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const fs::path folder =
        fs::temp_directory_path() / ("tessarine-memory-probe-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        const std::string path = (folder / "huge.tessarine").string();
        {
            ui::PosixDisk disk;
            writeDocumentFile(disk, path, fixtures::hugeDocument());
        }
        AppState state;
        MemorySettingsStore settings;
        QuietPrompter prompter;
        ui::FolderPlatform platform(folder.string());
        ui::BorderlessPrinter printer;
        ui::SheetSurfaces surfaces;
        MainController controller(state, settings, prompter, platform, surfaces, printer);
        ui::MainWindow window(controller);
        window.addGridColorItems();
        controller.session().startup("");
        window.syncFromState();
        window.resize(1600, 1000);
        window.show();
        window.run([&] { controller.documents().openDocumentFile(path); });
        QApplication::processEvents();
        std::cout << "opened: peak " << status("VmHWM") << ", now " << status("VmRSS") << "\n";

        SheetWindow& sheet = *controller.sheets().activeSheet();
        const CellGrid& c = state.chart.cells;
        auto x = [&](int r, int col) { return (c(r, col).left + c(r, col).right) / 2.0; };
        auto y = [&](int r, int col) { return (c(r, col).top + c(r, col).bottom) / 2.0; };
        constexpr int L = SheetWindow::LeftButton;
        for (int k = 0; k < 100; ++k) {
            if (k % 4 == 3) {
                // A fill of a 100 x 100 range.
                const int r = 1 + (k * 97) % 880, col = 1 + (k * 61) % 880;
                controller.tools().chkSelect_Click(true);
                sheet.mouseDown(L, x(r, col), y(r, col));
                sheet.mouseMove(L, x(r + 99, col + 99), y(r + 99, col + 99));
                sheet.mouseUp(L, x(r + 99, col + 99), y(r + 99, col + 99));
                controller.documents().penFromColor(k % 64);
                controller.tools().chkFill_Click(true);
                sheet.mouseDown(L, x(r + 5, col + 5), y(r + 5, col + 5));
                sheet.mouseUp(L, x(r + 5, col + 5), y(r + 5, col + 5));
            } else {
                // A pen stroke across 200 cells.
                controller.tools().chkPen_Click(true);
                controller.documents().penFromColor(k % 64);
                const int r = 1 + (k * 37) % 1000, col = 1 + (k * 13) % 790;
                sheet.mouseDown(L, x(r, col), y(r, col));
                sheet.mouseMove(L, x(r, col + 199), y(r, col + 199));
                sheet.mouseUp(L, x(r, col + 199), y(r, col + 199));
            }
            window.syncFromState();
            QApplication::processEvents();
        }
        const ChartHistory& h = controller.undoRedo().history();
        std::cout << "after 100 edits: " << h.steps() << " undo steps holding " << h.bytes() / (1 << 20)
                  << " MB; peak " << status("VmHWM") << ", now " << status("VmRSS") << "\n";
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
