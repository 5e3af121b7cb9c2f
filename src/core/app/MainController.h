// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's behaviour without its widgets. This class owns the parts
// and hands each out; every part has one job:
//   session()   start-up, New, Open, Save, Save As, Close, Exit, recent files
//   files()     reading a project file into the chart, writing it out
//   lists()     the setting lists, and the lists as the chart's settings say
//   menus()     the Grid menu's grid types and the Options menu
//   pen()       the pen, the palette wells and symbols, the tool panel layout
//   tools()     the tool buttons and the Edit menu's clearing entries and notes
//   undoRedo()  Edit > Undo and Redo over the chart's history
//   recovery()  the recovery copy written after a crash-worthy change
//   sheets()    the loaded sheet window and its drawing surface
//   libraries() the thread and bead colour libraries, importing and matching
//   documents() charts of any size: new, open, save, Save As across the kinds,
//               the legend panel's pen and palette
// The Qt main window mirrors AppState::main and calls in here; tests drive it
// directly.
#include "app/AppState.h"
#include "app/DocumentCommands.h"
#include "app/LibraryCommands.h"
#include "app/PenPalette.h"
#include "app/ProjectFiles.h"
#include "app/ProjectSession.h"
#include "app/RecoveryCopy.h"
#include "app/SettingLists.h"
#include "app/SettingMenus.h"
#include "app/SheetHost.h"
#include "app/SurfaceFactory.h"
#include "app/ToolsAndEdit.h"
#include "app/UndoRedo.h"
#include "model/Platform.h"
#include "model/Prompter.h"
#include "model/SettingsStore.h"
#include "print/PrinterInfo.h"

namespace tess {

class MainController {
  public:
    MainController(AppState& state, SettingsStore& settings, Prompter& prompter, Platform& platform,
                   SurfaceFactory& surfaces, PrinterInfo& printer);
    ~MainController();
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    AppState& state() { return s_; }
    Prompter& prompter() { return prompter_; }
    SettingsStore& settings() { return settings_; }
    Platform& platform() { return platform_; }
    PrinterInfo& printer() { return printer_; }
    SurfaceFactory& surfaces() { return surfaces_; }

    ProjectSession& session() { return session_; }
    ProjectFiles& files() { return files_; }
    SettingLists& lists() { return lists_; }
    SettingMenus& menus() { return menus_; }
    PenPalette& pen() { return pen_; }
    ToolsAndEdit& tools() { return tools_; }
    UndoRedo& undoRedo() { return undoRedo_; }
    RecoveryCopy& recovery() { return recovery_; }
    SheetHost& sheets() { return sheets_; }
    LibraryCommands& libraries() { return libraries_; }
    DocumentCommands& documents() { return documents_; }

    // A command asks for the focus to go to the sheet; the window moves it
    // after the command.
    void requestFocus() { focusRequest_ = true; }
    bool takeFocusRequest();

    // A line for the window's status bar, such as where a file was written;
    // the window shows it after the command. The last one wins.
    void showStatus(std::string text) { status_ = std::move(text); }
    std::string takeStatus();

  private:
    AppState& s_;
    SettingsStore& settings_;
    Prompter& prompter_;
    Platform& platform_;
    SurfaceFactory& surfaces_;
    PrinterInfo& printer_;
    bool focusRequest_ = false;
    std::string status_;
    int doorListener_ = 0;

    SheetHost sheets_;
    RecoveryCopy recovery_;
    UndoRedo undoRedo_;
    ToolsAndEdit tools_;
    PenPalette pen_;
    SettingLists lists_;
    SettingMenus menus_;
    ProjectSession session_;
    ProjectFiles files_;
    LibraryCommands libraries_;
    DocumentCommands documents_;
};

} // namespace tess
