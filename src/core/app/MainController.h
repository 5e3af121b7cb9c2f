#pragma once
// The main window's behaviour without its widgets: start-up, the project's
// life cycle, the setting lists, the palette and the menus. The Qt main window
// mirrors AppState::main and calls in here; tests drive it directly.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/SurfaceFactory.h"
#include "brick/BrickSheet.h"
#include "chart/History.h"
#include "model/AppState.h"
#include "model/Platform.h"
#include "model/ProjectFile.h"
#include "model/Prompter.h"
#include "model/RecoveryStore.h"
#include "model/SettingsStore.h"
#include "print/PrinterInfo.h"
#include "sheet/GridSheet.h"

namespace tess {

class MainController {
  public:
    MainController(AppState& state, SettingsStore& settings, Prompter& prompter, Platform& platform,
                   SurfaceFactory& surfaces, PrinterInfo& printer);
    ~MainController();

    AppState& state() { return s_; }
    Prompter& prompter() { return prompter_; }
    SettingsStore& settings() { return settings_; }
    Platform& platform() { return platform_; }
    PrinterInfo& printer() { return printer_; }

    // ---- Start-up and shutdown ----
    // After the single-instance check: folders, settings, default palette, the
    // project named on the command line or the splash, recent files.
    void startup(const std::string& commandLine);
    // The close box: true lets the main window close (no project open).
    bool queryUnload();
    // File > Exit: true when the program should end.
    bool exitProgram();

    // ---- Project life cycle ----
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    // Close; also run by New, Open, the recent list and Exit, which read a
    // cancel from saveState "abort".
    void mnuFileClose_Click();
    // File > Close as the user chooses it: a cancelled close leaves the save
    // state as it was, so a later Save still asks for a name.
    void fileCloseCommand();
    void openFromRecentList(const std::string& path);
    // Drops the project after a failure, without asking.
    void resetProject();

    // Writes the open project; false when the write failed (the failure has
    // been reported).
    bool saveProject(const std::string& path);
    // Reads a project file into the state; on failure reports it and sets path to "err".
    void openProject(std::string& path);
    // Builds the open project and its sheet from the state openProject filled.
    void load_existing_project(std::string& path);

    // ---- Setting lists and menus ----
    void comboSquares_Click();
    void comboStitches_Click();
    void comboRows_Click();
    void comboOrientation_Click();
    void comboScale_Click();
    void comboLineWidth_Click();
    void mnuGridSquare_Click();
    void mnuGridknitting_Click();
    void mnuGridBrick_Click();
    void comboGrid_Click();
    void comboBrickOrientation_Click();
    void comboGridColor_Click();
    void mnuShowGrid_Click();
    void mnuOptionsHideLegend_Click();
    void mnuOptionsConfirmCopy_Click();
    void mnuOptionsConfirmMove_Click();
    void applyLineWidth();
    // The chart's settings take what the lists and menus now show: the user
    // changed one, or the window was set up for a new or opened chart.
    void takeSettingsFromLists();
    // Inside a settings edit: records what a re-layout may change.
    void recordRelayout();
    bool has_data() const;

    // ---- Tools ----
    // Applies a tool mode to the tool buttons and the open sheet.
    void setToolMode(ToolMode mode);
    // The tool buttons, with the state the user just gave them.
    void chkPen_Click(bool checked);
    void chkSelect_Click(bool checked);
    void chkErase_Click(bool checked);
    void chkFill_Click(bool checked);
    void chkCopy_Click(bool checked);
    void chkMove_Click(bool checked);
    void chkDrawLine_Click(bool checked);
    void chkDeleteLine_Click(bool checked);

    // ---- Undo and redo (UndoRedo.cpp) ----
    // Edit > Undo and Redo: one user action at a time, back or forth. Nothing
    // happens while a stroke is under way or when there is no such step.
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    ChartHistory& history() { return history_; }

    // ---- Edit menu and notes ----
    // Opening the Edit menu enables its line entries.
    void mnuEdit_Opening();
    void mnuEditClearAllLines_Click();
    void mnuEditClearLine_Click();
    void mnuEditClearNotes_Click();
    void mnuEditClearAll_Click();
    void cmdNote_Click();

    // ---- Pen palette ----
    void wellClicked(int slot);
    void cmdNoColor_Click();
    void pictureSymbolClicked(int index); // palette entries 0..15
    void textSymbolClicked(int digit);    // 1..9
    void cmdNoSymbol_Click();
    void showSymbolGroup(int group);
    // Puts palette entry 0's colour on the pen, as a click on well 0 does.
    void penFromPaletteEntry0();

    // ---- Sheets ----
    GridSheet* frmGrid() { return frmGrid_.get(); }
    // The sheet window of the open project, or nullptr.
    SheetWindow* activeSheet();
    // Counts the sheet windows loaded so far; a new number means a new window.
    int sheetGeneration() const { return sheetGeneration_; }
    BrickSheet* frmGridBrick() { return frmGridBrick_.get(); }
    GridSheet& loadGridSheet();
    BrickSheet& loadBrickSheet();
    // The sheet for the grid type: the square sheet for "s" and "k", else the brick sheet.
    SheetWindow& loadSheetForGridType();
    void unloadSheets();
    // A selection is shown: the Erase, Fill, Copy and Move buttons may be used.
    void enableRangeTools();
    // Called just before a sheet window goes away, so its view lets go of it
    // before any dialog can repaint the screen.
    void setSheetUnloadHandler(std::function<void()> handler) { sheetUnloadHandler_ = std::move(handler); }

    // The recent-file menu entries changed since the window last looked.
    bool recentMenuChanged() const { return recentMenuChanged_; }
    void clearRecentMenuChanged() { recentMenuChanged_ = false; }
    void storeRecentFiles();
    void addRecentFile(const std::string& path);

    void showProjectMenus() { s_.main.projectMenusVisible = true; }
    void hideProjectMenus() { s_.main.projectMenusVisible = false; }
    void arrangeToolPanel();

    // The focus should go to the sheet (the window moves it after the command).
    bool takeFocusRequest();

    // The path of the open project.
    std::string projectPath() const;

    // ---- Recovery after a crash (Recovery.cpp) ----
    // The one trigger: the chart changed. Cheap; the copy is written later.
    // Called for every edit the chart's door announces.
    void noteChartChanged() { chartChanged_ = true; }
    // The periodic chance to write the recovery copy: only after a change,
    // never during a mouse stroke, at most once per interval (a minute).
    void recoveryTick();
    RecoveryStore& recoveryStore() { return recovery_; }
    using RecoveryClock = std::function<std::chrono::steady_clock::time_point()>;
    void setRecoveryClock(RecoveryClock clock) { recoveryClock_ = std::move(clock); }
    void setRecoveryInterval(std::chrono::steady_clock::duration d) { recoveryInterval_ = d; }
    // The open project as a save would write it now, leaving the state alone.
    ProjectFileData projectFileData(const SheetWindow& sheet) const;

  private:
    void stepHistory(bool back);
    // Brings the lists, menus, sheet and boxes in line with what an undo or
    // redo put back.
    void showRestored(const ChartHistory::Applied& done);
    // The lists, menu checks and captions as the chart's settings say.
    void showSettingsOnLists();
    void refreshUndoMenu();
    // At start-up: offers a recovery copy left by a crash; true when the
    // recovered project is now open.
    bool offerRecovery();
    void setRecoveryCopyAside();
    void discardRecoveryCopy();
    // chartSetup as the main window's lists show it.
    ChartSetup setupFromLists() const;
    void runStartupSteps(const std::string& commandLine);
    void openCommandLineProject(const std::string& path);
    void dropProject();
    void closeProject();
    // The save question before New, Open and the recent list; false to stop.
    bool askToSaveBeforeReplacing();
    // Save, or Save As for a never-saved chart, on behalf of a command about
    // to drop the project; false when nothing was written.
    bool saveBeforeLeaving();
    // has_change, with a failure counted as a change.
    bool projectChanged(const SheetWindow& sheet);
    // What a click that unchecks SEL does, when SEL is checked.
    void uncheckSelectTool();
    // Opens the file at path as the project, naming it after the path
    // (shared by Open, the recent list and the command line).
    void openNamedFile(const std::string& path);
    // Close without its own save question (New and Open asked already).
    void closeForReplace();
    void checkMargins();
    void setListsFromDefaults();
    void resetToolButtons();
    void densityListChanged(ListState& list, const std::string& prompt, const std::string& title);
    void relayoutKeepingContents();
    void switchGridType(const std::string& newType);
    // Selects the grid colour list item of gridColorName and runs its click.
    void selectStoredGridColor();
    // A freshly loaded sheet: page, place, header and grid; "err" when the
    // grid cannot be laid out.
    std::string layOutFreshSheet(SheetWindow& sheet);
    // The legend box as for a new chart, then its entries.
    void placeNewLegend(SheetWindow& sheet);
    void clearPenSymbol();
    void placeSymbolGroupAndLists();

    AppState& s_;
    SettingsStore& settings_;
    Prompter& prompter_;
    Platform& platform_;
    SurfaceFactory& surfaces_;
    PrinterInfo& printer_;

    std::unique_ptr<DrawSurface> gridSurface_;
    std::unique_ptr<GridSheet> frmGrid_;
    std::unique_ptr<DrawSurface> brickSurface_;
    std::unique_ptr<BrickSheet> frmGridBrick_;
    bool recentMenuChanged_ = false;
    bool focusRequest_ = false;
    bool saveWrote_ = false; // set by every successful saveProject
    int sheetGeneration_ = 0;
    std::function<void()> sheetUnloadHandler_;

    RecoveryStore recovery_;
    bool chartChanged_ = false;
    RecoveryClock recoveryClock_ = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::duration recoveryInterval_ = std::chrono::minutes(1);
    std::optional<std::chrono::steady_clock::time_point> lastRecoveryWrite_;
    int doorListener_ = 0;
    ChartHistory history_;
};

} // namespace tess
