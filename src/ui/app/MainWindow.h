// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window (MDIForm1): menus, the left tool panel, the top tool bar and
// the client area that holds the splash or the open sheet. Behaviour lives in
// MainController; this class mirrors AppState::main into widgets and turns
// user actions into controller calls.
#include <QAction>
#include <QBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/MainController.h"

class QScrollArea;

namespace tess::ui {

class ToolPanel;
class TopToolBar;
class Splash;
class SheetView;
class SheetScroller;
class ZoomBox;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MainController& controller, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainController& controller() { return controller_; }
    // The tool panel and the top tool bar are made when first needed: when a
    // chart first shows, or when asked for here.
    ToolPanel* toolPanel() {
        ensurePanels();
        return picMain_;
    }
    TopToolBar* topToolBar() {
        ensurePanels();
        return picToolbar_;
    }
    bool panelsMade() const { return picMain_ != nullptr; }
    QWidget* clientArea() { return client_; }
    Splash* splash() { return splash_; }
    SheetView* sheetView() { return sheetView_; }

    // The menu entry with this system name ("mnuFileSave"), or nullptr.
    QAction* action(const char* name) const;

    // Pushes the core's view of the main window into the widgets.
    void syncFromState();

    // Fills the grid colour list with its eleven swatches.
    void addGridColorItems();

    // The first control of the main window whose object name matches,
    // ignoring case; nullptr when there is none.
    QWidget* findPaletteControl(const QString& name) const;

    // Runs a user-level command and brings the widgets up to date afterwards.
    template <typename F> void run(F&& command) {
        command();
        syncFromState();
    }

  signals:
    // The widgets now show the state: after every command, and after a press or
    // release on the sheet. Windows that follow the chart refresh on it.
    void stateSynced();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The entries action() has found, by name: a search of the whole window
    // for each of the hundred or so names the start-up looks up was a good
    // part of its time.
    mutable std::unordered_map<std::string, QPointer<QAction>> actionsByName_;

    void ensurePanels();
    void makeZoomBox();
    void buildMenus();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption);
    QAction* addSeparator(QMenu* menu, const char* name);
    void syncMenus();
    void syncPanel();
    void syncPen();
    void syncPalette();
    void syncLists();
    void syncSheetView();
    // The file name, its unsaved-changes mark and the program's name.
    void syncCaption();
    void dropSheetView();
    // View > Zoom: the window's zoom, kept in the settings, never in the project.
    void zoomView(double zoom);
    void fitView(bool widthOnly);
    double storedZoom() const;
    void storeZoom(double zoom);
    void connectControls();
    void connectMenus();

    void onExit();
    void onClose();
    // File > Print, Options > Margins and the two exports (MainWindowPrint.cpp).
    void connectPrintMenus();
    void onPrint();
    void onMargins();
    void onExportPdf();
    void onExportPng();

    MainController& controller_;
    AppState& s_;

    ToolPanel* picMain_ = nullptr;
    QScrollArea* picMainScroll_ = nullptr;
    TopToolBar* picToolbar_ = nullptr;
    // The central widget's column (tool bar, row) and row (panel, client area).
    QBoxLayout* column_ = nullptr;
    QBoxLayout* row_ = nullptr;
    QWidget* client_;
    Splash* splash_ = nullptr;
    SheetView* sheetView_ = nullptr;
    // The scroll bars round the client area and the zoom box in the status bar.
    SheetScroller* scroller_ = nullptr;
    ZoomBox* zoomBox_ = nullptr;
    int viewedGeneration_ = 0;

    QMenu *mnuFile_, *mnuProject_, *mnuEdit_, *mnuView_, *mnuGridType_, *mnuOptions_, *mnuHelp_;
    std::array<QAction*, 5> recent_{};
    bool closing_ = false;
};

} // namespace tess::ui
