// SPDX-License-Identifier: GPL-3.0-or-later
// A program over the core that edits a chart until it is killed, for the
// crash-recovery test.
//   tessarine_recovery_driver ROOT
// Starts with its folders under ROOT (ROOT/share holds the data folder), saves
// a new chart as ROOT/docs/chart.kgd, paints more strokes and lets the
// recovery copy be written. It then writes ROOT/expected.kgd (the project as
// that copy should hold it), prints "ready" and starts one more stroke that
// it never finishes, asking for a recovery copy all the while, until killed.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "AppFixture.h"
#include "codec/ProjectFile.h"

using namespace tess;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessarine_recovery_driver ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    AppState s;
    MemorySettingsStore settings;
    test::ScriptedPrompter prompter;
    test::FakePlatform platform(root);
    test::FakePrinter printer;
    test::RecordingSurfaces surfaces;
    MainController app(s, settings, prompter, platform, surfaces, printer);
    app.recovery().setRecoveryInterval(std::chrono::seconds(0));

    app.session().startup("");
    app.session().mnuFileNew_Click();
    prompter.expectSaveFile((root / "docs" / "chart.kgd").string());
    app.session().mnuFileSaveAs_Click();
    if (!s.projectOpen() || s.saveState != "")
        return 3;

    SheetWindow& sheet = *app.sheets().activeSheet();
    auto x = [&](int r, int c) { return (s.chart.cells(r, c).left + s.chart.cells(r, c).right) / 2; };
    auto y = [&](int r, int c) { return (s.chart.cells(r, c).top + s.chart.cells(r, c).bottom) / 2; };
    const int L = SheetWindow::LeftButton;
    app.tools().chkPen_Click(true);
    for (int r = 1; r <= 5; ++r) {
        app.pen().wellClicked(r);
        sheet.mouseDown(L, x(r, 1), y(r, 1));
        sheet.mouseMove(L, x(r, r + 3), y(r, r + 3));
        sheet.mouseUp(L, x(r, r + 3), y(r, r + 3));
        app.recovery().noteChartChanged();
        app.recovery().recoveryTick();
    }
    s.chart.projectInfo.designer = "Driver \xC3\xA9";
    app.recovery().noteChartChanged();
    app.recovery().recoveryTick();
    {
        const std::vector<uint8_t> expected = encodeProjectFile(app.files().projectFileData(sheet));
        std::ofstream out(root / "expected.kgd", std::ios::binary);
        out.write(reinterpret_cast<const char*>(expected.data()),
                  static_cast<std::streamsize>(expected.size()));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // The stroke in progress when the program dies: none of it may reach the copy.
    app.pen().wellClicked(7);
    sheet.mouseDown(L, x(10, 1), y(10, 1));
    for (int k = 0; k < 30000; ++k) {
        const int c = 1 + k % 20;
        sheet.mouseMove(L, x(10 + k / 20 % 20, c), y(10 + k / 20 % 20, c));
        app.recovery().noteChartChanged();
        app.recovery().recoveryTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 4; // nobody killed us
}
