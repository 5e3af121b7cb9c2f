#pragma once
// The main window's behaviour without its widgets: start-up, the project's
// life cycle, the setting lists and the menus. The Qt main window mirrors
// AppState::main and calls in here; tests drive it directly.
#include <memory>
#include <string>

#include "app/SurfaceFactory.h"
#include "model/AppState.h"
#include "model/Platform.h"
#include "model/Prompter.h"
#include "model/SettingsStore.h"
#include "sheet/GridSheet.h"

namespace tess {

class MainController {
public:
    MainController(AppState& state, SettingsStore& settings, Prompter& prompter, Platform& platform,
                   SurfaceFactory& surfaces);
    ~MainController();

    AppState& state() { return s_; }
    Prompter& prompter() { return prompter_; }
    SettingsStore& settings() { return settings_; }

    // Start-up after the single-instance check: folders, settings, default
    // palette, the project named on the command line or the splash, recent files.
    void startup(const std::string& commandLine);

    // The close box: true lets the main window close (no project open).
    bool queryUnload();
    // File > Exit: true when the program should end.
    bool exitProgram();

    // File > Close. Returns false when the user cancelled.
    bool closeProject();
    // Drops the project after a failure, without asking.
    void resetProject();

    // The open square/knitting sheet, or nullptr.
    GridSheet* frmGrid() { return frmGrid_.get(); }
    // The sheet window of the open project, or nullptr.
    SheetWindow* activeSheet();

    // The five recent-file menu entries changed.
    bool recentMenuChanged() const { return recentMenuChanged_; }
    void clearRecentMenuChanged() { recentMenuChanged_ = false; }

    // The showing/hiding of the project menus.
    void showProjectMenus() { s_.main.projectMenusVisible = true; }
    void hideProjectMenus() { s_.main.projectMenusVisible = false; }

    // Loads a fresh square/knitting sheet window, unloading any other.
    GridSheet& loadGridSheet();
    void unloadSheets();

    void storeRecentFiles();

private:
    void runStartupSteps(const std::string& commandLine);
    void openCommandLineProject(const std::string& path);
    // Releases the project and its sheet and hides the project's menus and panels.
    void dropProject();

    AppState& s_;
    SettingsStore& settings_;
    Prompter& prompter_;
    Platform& platform_;
    SurfaceFactory& surfaces_;

    std::unique_ptr<DrawSurface> gridSurface_;
    std::unique_ptr<GridSheet> frmGrid_;
    bool recentMenuChanged_ = false;
};

}  // namespace tess
