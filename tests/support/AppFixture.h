// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main controller wired to in-memory fakes: settings, folders, printer and
// recording sheet surfaces, with scripted prompts.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TestDisk.h"
#include "app/MainController.h"
#include "model/SettingsStore.h"

namespace tess::test {

// Folders and files live on the real disk under a temporary root; read-only
// files are the ones listed here (as root every file is writable). Files are
// written through the test disk, which can fail on request.
class FakePlatform : public Platform {
  public:
    explicit FakePlatform(std::filesystem::path root);
    std::string documentsFolder() override { return docs; }
    std::string appDataFolder() override { return appData; }
    std::string homeFolder() override { return home; }
    bool folderExists(const std::string& path) override;
    bool createFolder(const std::string& path) override;
    bool fileExists(const std::string& path) override;
    bool isReadOnlyFile(const std::string& path) override { return readOnly.count(path) != 0; }
    std::string programFolder() override { return program; }
    std::string sharedDataFolder() override { return sharedData; }
    // Records the path; answers with canOpenDocuments.
    bool openDocument(const std::string& path) override;
    std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) override {
        return disk.writeFileToDisk(path, bytes);
    }
    std::error_code syncFolder(const std::string& path) override { return disk.syncFolder(path); }

    std::string docs;
    std::string appData;
    std::string home; // root/home
    std::set<std::string> readOnly;
    std::set<std::string> created;
    std::string program;    // root/bin
    std::string sharedData; // root/share/tessarine
    bool canOpenDocuments = true;
    std::vector<std::string> opened;
    TestDisk disk;
};

class FakePrinter : public PrinterInfo {
  public:
    bool present = true;
    double offsetX = 0, offsetY = 0;            // device units at 600 dpi
    double numberWidth = 96, numberHeight = 96; // "00" at 6 points, twips
    bool landscape = false;
    int setUps = 0;

    void setUp(bool l) override;
    std::string deviceName() override { return "Fake Printer"; }
    double physicalOffsetX() override { return offsetX; }
    double physicalOffsetY() override { return offsetY; }
    void setFontSize(double points) override { fontSize_ = points; }
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;

  private:
    double fontSize_ = 8;
};

class RecordingSurfaces : public SurfaceFactory {
  public:
    std::unique_ptr<DrawSurface> createSheetSurface(const std::string& windowName) override;
    RecordingSurface* last = nullptr;
    int made = 0;
};

struct AppFixture {
    AppFixture();
    // A program whose folders live under root (which it removes at the end):
    // a second start over the same data folder.
    explicit AppFixture(std::filesystem::path root);
    ~AppFixture();

    // Starts the program with an empty command line (no prompts expected).
    void start(const std::string& commandLine = "");
    // File > New on a fresh program; the fake printer accepts the margins.
    void newProject();
    // The centre of a cell of the open project, in sheet twips.
    double cellX(int row, int col) const {
        return (s.chart.cells(row, col).left + s.chart.cells(row, col).right) / 2;
    }
    double cellY(int row, int col) const {
        return (s.chart.cells(row, col).top + s.chart.cells(row, col).bottom) / 2;
    }
    // Paints a cell's record directly.
    void paint(int row, int col, const std::string& color, const std::string& symbol = "");
    std::string path(const std::string& name) const { return (root / "docs" / name).string(); }

    std::filesystem::path root;
    // Leave the folders behind, as a program that crashed would.
    bool keepRoot = false;
    AppState s;
    MemorySettingsStore settings;
    ScriptedPrompter prompter;
    FakePlatform platform;
    FakePrinter printer;
    RecordingSurfaces surfaces;
    MainController app;
};

} // namespace tess::test
