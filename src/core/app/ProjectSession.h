// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project's life: start-up, New, Open, Save, Save As, Close, Exit and the
// recent files. Each command shows its own failure once, where it is caught;
// what happened comes back as a value.
#include <string>

#include "app/AppState.h"

namespace tess {

class MainController;
class SheetWindow;

// How a close ended: the project went, the user cancelled, or the save the
// user asked for wrote nothing and the project stays open.
enum class CloseResult { Closed, Cancelled, NotSaved };

class ProjectSession {
  public:
    explicit ProjectSession(MainController& app);

    // After the single-instance check: folders, settings, default palette, the
    // project named on the command line or the splash, recent files.
    void startup(const std::string& commandLine);
    // The close box: true lets the main window close (no project open).
    bool queryUnload();
    // File > Exit: true when the program should end.
    bool exitProgram();

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // Save and Save As: true when the project was written.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    // Close; also run by Exit and the close box.
    CloseResult mnuFileClose_Click();
    // File > Close as the user chooses it: a cancelled close leaves the save
    // state as it was, so a later Save still asks for a name.
    void fileCloseCommand();
    void openFromRecentList(const std::string& path);
    // Drops the project after a failure, without asking.
    void resetProject();

    // The path of the open project.
    std::string projectPath() const;

    // Tells the user when the margins are narrower than the printer can print.
    void checkMargins();
    // Between these two a chart's check of its margins waits, and release runs
    // the last one asked for while the chart is still open: at start the
    // window comes first, since finding the default printer loads the print
    // system.
    void holdMarginChecks();
    void releaseMarginChecks();
    bool marginCheckWaiting() const { return marginCheckWaiting_; }

    // The recent-file menu entries changed since the window last looked.
    bool recentMenuChanged() const { return recentMenuChanged_; }
    void clearRecentMenuChanged() { recentMenuChanged_ = false; }
    void storeRecentFiles();
    void addRecentFile(const std::string& path);

  private:
    // File > Chart of Any Size... and Save As between the kinds replace the
    // project as New and Open do.
    friend class DocumentCommands;
    void runStartupSteps(const std::string& commandLine);
    // Close, asking to save a changed project when askToSave is set (New and
    // Open asked already).
    CloseResult close(bool askToSave);
    void closeProject();
    void dropProject();
    // The save question before New, Open and the recent list; false to stop.
    bool askToSaveBeforeReplacing();
    // Save, or Save As for a never-saved chart, on behalf of a command about
    // to drop the project; false when nothing was written.
    bool saveBeforeLeaving();
    // has_change, with a failure counted as a change.
    bool projectChanged(const SheetWindow& sheet);
    // Opens the file at path as the project, naming it after the path
    // (shared by Open, the recent list and the command line).
    void openNamedFile(const std::string& path);
    // The legend box as for a new chart, then its entries.
    void placeNewLegend(SheetWindow& sheet);

    MainController& app_;
    AppState& s_;
    bool recentMenuChanged_ = false;
    bool marginChecksHeld_ = false;
    bool marginCheckWaiting_ = false;
};

} // namespace tess
