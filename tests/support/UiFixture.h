// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window over a main controller wired to the in-memory fakes,
// with sheet surfaces that are QImage buffers like the program's own. Prompts
// are scripted; nothing waits for a person or a clock.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AppFixture.h"
#include "app/MainController.h"
#include "model/SettingsStore.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/QImageSurface.h"
#include "ui/platform/SheetSurfaces.h"
#include "ui/platform/Twips.h"
#include "ui/sheet/SheetView.h"

namespace tess::test {

// A fresh folder per fixture, removed with it.
struct UiScratchFolder {
    UiScratchFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("tessarine-uitest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~UiScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

struct UiFixture {
    // The tool panel and the top tool bar made before the start, or left for
    // the first chart as the program leaves them.
    enum class Panels { MadeFirst, AsTheProgram };

    explicit UiFixture(Panels panels = Panels::MadeFirst)
        : platform(folder.path), controller(state, settings, prompter, platform, surfaces, printer),
          window(controller) {
        if (panels == Panels::MadeFirst)
            window.addGridColorItems();
        controller.session().startup("");
        window.syncFromState();
        window.show();
    }

    // File > New through the menu; the fake printer accepts the margins.
    void newProject() {
        window.action("mnuFileNew")->trigger();
        ASSERT_TRUE(state.projectOpen());
        ASSERT_NE(window.sheetView(), nullptr);
    }

    // A control of the main window by object name; fails the test when missing.
    template <typename W> W* control(const char* name) {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no control named " << name;
        return w;
    }

    // Picks a list entry the way the user does: the index changes, then the
    // list reports the activation.
    void pickListEntry(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The centre of a chart cell in the sheet view's pixels.
    QPoint cellCentre(int row, int col) const {
        const GridCell& c = state.chart.cells(row, col);
        const double tpp = ui::screenTwipsPerPixel();
        return QPoint(static_cast<int>((c.left + c.right) / 2 / tpp),
                      static_cast<int>((c.top + c.bottom) / 2 / tpp));
    }

    ui::SheetView* sheetView() { return window.sheetView(); }
    const QImage& sheetImage() { return static_cast<QImageSurface&>(sheetView()->surface()).image(); }

    // Chart cells holding a colour or a symbol.
    int paintedCells() const {
        int n = 0;
        for (int r = 1; r <= state.chart.cells.rows(); ++r)
            for (int c = 1; c <= state.chart.cells.cols(); ++c)
                if (!state.chart.cells(r, c).color.empty() || !state.chart.cells(r, c).symbol.empty())
                    ++n;
        return n;
    }

    UiScratchFolder folder;
    AppState state;
    MemorySettingsStore settings;
    ScriptedPrompter prompter;
    FakePlatform platform;
    FakePrinter printer;
    ui::SheetSurfaces surfaces;
    MainController controller;
    ui::MainWindow window;
};

} // namespace tess::test
