// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/MainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

#include "app/DesktopConventions.h"
#include "app/Settings.h"
#include "chart/Turn.h"
#include "legend/GridColors.h"
#include "render/ViewZoom.h"
#include "ui/app/ChartReports.h"
#include "ui/app/DocumentMenus.h"
#include "ui/app/ImportImageMenu.h"
#include "ui/app/KnitMenu.h"
#include "ui/app/PatternMenu.h"
#include "ui/app/Shortcuts.h"
#include "ui/app/SmallDialogs.h"
#include "ui/app/Splash.h"
#include "ui/app/SymbolArt.h"
#include "ui/app/ToolArt.h"
#include "ui/app/ToolPanel.h"
#include "ui/app/TopToolBar.h"
#include "ui/legend/CustomizeDialog.h"
#include "ui/legend/LibraryPickerPanel.h"
#include "ui/platform/FirstShow.h"
#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WindowFonts.h"
#include "ui/sheet/SheetScroller.h"
#include "ui/sheet/SheetView.h"

namespace tess::ui {

namespace {

// Edit > Mirror and Rotate, in the order of MainWindowState::turnEnabled.
struct TurnEntry {
    // name is the action's object name, which action() looks entries up by; caption marks its
    // access key with "&"; turn is what mnuEditTurn_Click receives.
    const char* name;
    const char* caption;
    Turn turn;
};
// syncMenus enables entry k from MainWindowState::turnEnabled[k] by position alone, so reordering
// these rows changes which state flag enables which menu entry.
constexpr TurnEntry kTurnEntries[] = {
    {"mnuEditMirrorHorizontally", "&Mirror Horizontally", Turn::MirrorHorizontally},
    {"mnuEditMirrorVertically", "Mirror &Vertically", Turn::MirrorVertically},
    {"mnuEditRotate180", "R&otate 180\u00B0", Turn::Rotate180},
    {"mnuEditRotateLeft", "Rotate 90\u00B0 L&eft", Turn::RotateLeft},
    {"mnuEditRotateRight", "Rotate 90\u00B0 Ri&ght", Turn::RotateRight},
};

// The grid colour list's eleven swatches.
void fillGridColors(QComboBox* list) {
    // Cleared first so that a second call, as from addGridColorItems, replaces the swatches
    // instead of appending eleven more.
    list->clear();
    list->setIconSize(QSize(28, 28));
    for (const GridColorEntry& e : kGridColors) {
        QPixmap swatch(28, 28);
        // The colour is packed with red in the low byte, green in the next and blue in bits 16 to
        // 23; for example 0x00FF00 gives QColor(0, 255, 0).
        const QColor c(e.color & 255, (e.color >> 8) & 255, (e.color >> 16) & 255);
        swatch.fill(c);
        QPainter p(&swatch);
        p.setPen(Qt::black);
        // With the default one-pixel pen, a 27 by 27 rectangle covers pixels 0 to 27, the
        // outermost ring of the 28 by 28 swatch.
        p.drawRect(0, 0, 27, 27);
        // The painter is ended before the pixmap is handed to QIcon, so the icon gets the finished
        // border.
        p.end();
        // Every item shows the same text; the swatch's key rides along as the item's data.
        list->addItem(QIcon(swatch), "GridColor", QString::fromLatin1(e.key));
    }
}

} // namespace

// Builds the window's frame, menus, sheet scroller, zoom box and recovery timer; the tool bar and
// tool panel are left for ensurePanels, which runs when the first chart or visible panels need
// them.
MainWindow::MainWindow(MainController& controller, QWidget* parent)
    : QMainWindow(parent), controller_(controller), s_(controller.state()) {
    setObjectName("MDIForm1");
    setWindowTitle("Tessarine");

    auto* central = new QWidget(this);
    // column_ holds the tool bar (inserted later at index 0) above row_; row_ holds the tool
    // panel's scroll area (inserted later at index 0) left of client_.
    column_ = new QVBoxLayout(central);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    row_ = new QHBoxLayout();
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    client_ = new QWidget(central);
    client_->setObjectName("clientArea");
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    // The grey shows around the sheet and wherever no sheet is open.
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    client_->setPalette(pal);
    // Stretch 1 gives client_ all width the tool panel does not take.
    row_->addWidget(client_, 1);
    column_->addLayout(row_, 1);
    setCentralWidget(central);
    // Where a command says what it wrote; there from the start, so the sheet
    // does not shift when the first message comes.
    statusBar()->setObjectName("statusBar");

    buildMenus();
    addDocumentMenus(*this);
    // The scroller lives inside client_, so it is placed on the same grey area the sheet view will
    // use.
    scroller_ = new SheetScroller(client_);
    // Hidden, it still sets the status bar's height.
    makeZoomBox();
    // When the controller unloads a sheet, its view is dropped at once instead of waiting for the
    // next syncSheetView to notice the change.
    controller_.sheets().setSheetUnloadHandler([this] { dropSheetView(); });

    // Until the chart tells of its own changes, every command and mouse
    // release counts as one; the timer gives the recovery copy its chance.
    auto* recoveryTimer = new QTimer(this);
    recoveryTimer->setObjectName("recoveryTimer");
    // 60 * 1000 milliseconds is one minute; the precise timer type keeps the ticks on millisecond
    // accuracy.
    recoveryTimer->setInterval(60 * 1000);
    recoveryTimer->setTimerType(Qt::PreciseTimer);
    connect(recoveryTimer, &QTimer::timeout, this, [this] { controller_.recovery().recoveryTick(); });
    recoveryTimer->start();
}

// Widgets and actions made with this window as parent, directly or through layouts, are deleted by
// Qt with it.
MainWindow::~MainWindow() = default;

// Runs its body only once: picMain_ stays set after the first call, so every later call returns at
// once.
void MainWindow::ensurePanels() {
    // A start with no chart shows neither (nor the legend panel made with
    // them): their controls, fonts and lists wait for the first chart.
    if (picMain_)
        return;
    QWidget* central = centralWidget();
    // Inserted at index 0 of column_, the tool bar sits above the row of tool panel and client
    // area.
    picToolbar_ = new TopToolBar(central);
    picToolbar_->hide();
    column_->insertWidget(0, picToolbar_);
    picMain_ = new ToolPanel(central);
    // On a screen shorter than the panel it scrolls instead of losing its bottom.
    picMainScroll_ = new QScrollArea(central);
    picMainScroll_->setObjectName("picMainScroll");
    picMainScroll_->setFrameShape(QFrame::NoFrame);
    picMainScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picMainScroll_->setWidgetResizable(true);
    picMainScroll_->setWidget(picMain_);
    // The horizontal bar is off, so the scroll area is held to the panel's own width; the handler
    // below adds room for the vertical bar.
    picMainScroll_->setFixedWidth(picMain_->width());
    // When the panel is taller than the scroll area the range's maximum is above zero and the
    // bar's width is added; for example a 200 px panel with a 17 px bar gives 217, and back to 200
    // when the maximum returns to 0.
    connect(picMainScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        const int bar = max > 0 ? picMainScroll_->verticalScrollBar()->sizeHint().width() : 0;
        picMainScroll_->setFixedWidth(picMain_->width() + bar);
    });
    picMain_->hide();
    picMainScroll_->hide();
    // Index 0 of row_ puts the tool panel left of client_.
    row_->insertWidget(0, picMainScroll_);
    // The tool panel was laid out for the Windows dialog font; its lists name
    // Arial. (Its labels take their faces from the font they find, so it
    // comes after them; the tool bar sets it itself.)
    picMain_->setFont(windowsDialogFont());
    fitCaptions(picToolbar_);
    fitCaptions(picMain_);
    // connectControls dereferences picMain_ and picToolbar_, so it can only run once both are
    // made.
    connectControls();
    // The grid colour list is filled after its activated signal is connected, ready for syncLists
    // to set its index.
    fillGridColors(picMain_->comboGridColor);

    // The keys visit controls in the order they were made: the panels, the
    // legend panel of charts of any size (made with them), then the zoom box,
    // made again behind them.
    addDocumentPanel(*this, *row_);
    // syncSheetView calls ensurePanels before it makes any SheetView, so no view's zoomChanged
    // connection points at the box deleted here.
    delete zoomBox_;
    makeZoomBox();
}

void MainWindow::makeZoomBox() {
    // Parented to the window and added as a permanent widget, so status messages do not cover it.
    zoomBox_ = new ZoomBox(this);
    statusBar()->addPermanentWidget(zoomBox_);
    zoomBox_->hide();
    // A zoom of zero or below is not applied: the box is set back to the view's current zoom
    // instead.
    connect(zoomBox_, &ZoomBox::zoomRequested, this, [this](double zoom) {
        if (!sheetView_)
            return;
        if (zoom > 0)
            zoomView(zoom);
        else
            zoomBox_->showZoom(sheetView_->zoom());
        // The keys go back to the sheet: Ctrl+Z after a typed zoom undoes
        // the last edit, not the typing.
        sheetView_->setFocus();
    });
}

// The object name is what action() later finds the entry by, so names must be unique among the
// window's actions.
QAction* MainWindow::addEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QAction* MainWindow::addSeparator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

// Looks up an action by object name, caching it in actionsByName_; a QPointer that was cleared by
// deletion, or an action since renamed, sends the lookup back to findChild, which searches all
// descendants. An unknown name returns null, and most callers use the result without a check.
QAction* MainWindow::action(const char* name) const {
    // operator[] adds an empty entry the first time a name is asked for, which the test below then
    // fills.
    QPointer<QAction>& known = actionsByName_[name];
    if (!known || known->objectName() != QLatin1StringView(name))
        known = findChild<QAction*>(name);
    return known;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    mnuFile_ = bar->addMenu("&File");
    mnuFile_->menuAction()->setObjectName("mnuFile");
    addEntry(mnuFile_, "mnuFileNew", "&New");
    addEntry(mnuFile_, "mnuFileOpen", "&Open");
    addEntry(mnuFile_, "mnuFileImportImage", "&Import Image...");
    addSeparator(mnuFile_, "mnuFileBar1");
    addEntry(mnuFile_, "mnuFilePrint", "&Print");
    addEntry(mnuFile_, "mnuFileExportPdf", "Export P&DF...");
    addEntry(mnuFile_, "mnuFileExportPng", "Export PN&G...");
    addSeparator(mnuFile_, "mnuFileBar2");
    addEntry(mnuFile_, "mnuFileSave", "&Save");
    addEntry(mnuFile_, "mnuFileSaveAs", "Save &As");
    addSeparator(mnuFile_, "mnuFileBar3");
    // Five recent-file entries, named mnuFilesRecent1 to mnuFilesRecent5 and captioned 1 to 5,
    // stay hidden until syncMenus has a list to show.
    for (int k = 0; k < 5; ++k) {
        const QByteArray name = "mnuFilesRecent" + QByteArray::number(k + 1);
        recent_[k] = addEntry(mnuFile_, name.constData(), QString::number(k + 1));
        recent_[k]->setVisible(false);
    }
    // This separator shows only when syncMenus finds recent files to list.
    addSeparator(mnuFile_, "mnuFileBar4")->setVisible(false);
    addEntry(mnuFile_, "mnuFileClose", "&Close");
    addEntry(mnuFile_, "mnuFileExit", "&Exit");

    mnuProject_ = bar->addMenu("&Project");
    mnuProject_->menuAction()->setObjectName("mnuProject");
    addEntry(mnuProject_, "mnuProjectProperties", "&Properties");
    addEntry(mnuProject_, "mnuProjectCustomize", "&Customize Palette and Symbols");
    addEntry(mnuProject_, "mnuProjectMatchLibrary", "&Match Palette to Library...");
    addEntry(mnuProject_, "mnuProjectImportLibrary", "Import &Library...");
    addEntry(mnuProject_, "mnuProjectCounts", "Cou&nts");
    addEntry(mnuProject_, "mnuProjectInstructions", "&Written Instructions");

    mnuEdit_ = bar->addMenu("&Edit");
    mnuEdit_->menuAction()->setObjectName("mnuEdit");
    // Undo and Redo start disabled; syncMenus sets their captions and enabled states from the
    // state.
    addEntry(mnuEdit_, "mnuEditUndo", "&Undo")->setEnabled(false);
    addEntry(mnuEdit_, "mnuEditRedo", "&Redo")->setEnabled(false);
    addSeparator(mnuEdit_, "mnuEditBar0");
    addEntry(mnuEdit_, "mnuEditClearAllLines", "&Clear All Lines");
    addEntry(mnuEdit_, "mnuEditClearLine", "Clear &Selected Line");
    addSeparator(mnuEdit_, "mnuEditBar1");
    addEntry(mnuEdit_, "mnuEditClearNotes", "Clear All &Notes");
    addSeparator(mnuEdit_, "mnuEditBar2");
    addEntry(mnuEdit_, "mnuEditClearAll", "Clear &All");
    addSeparator(mnuEdit_, "mnuEditBar3");
    // The Mirror and Rotate entries start disabled and are enabled one by one from turnEnabled in
    // syncMenus.
    for (const TurnEntry& e : kTurnEntries)
        addEntry(mnuEdit_, e.name, QString::fromUtf8(e.caption))->setEnabled(false);

    mnuView_ = bar->addMenu("&View");
    mnuView_->menuAction()->setObjectName("mnuView");
    addEntry(mnuView_, "mnuViewZoomIn", "Zoom &In");
    addEntry(mnuView_, "mnuViewZoomOut", "Zoom &Out");
    addSeparator(mnuView_, "mnuViewBar1");
    addEntry(mnuView_, "mnuViewFitPage", "Fit &Page");
    addEntry(mnuView_, "mnuViewFitWidth", "Fit &Width");
    addEntry(mnuView_, "mnuViewActualSize", "&Actual Size");

    mnuGridType_ = bar->addMenu("&GridType");
    mnuGridType_->menuAction()->setObjectName("mnuGridType");
    // Qt toggles a checkable entry when it is clicked, but syncMenus then sets each check from the
    // state, so the state decides what stays checked.
    addEntry(mnuGridType_, "mnuGridknitting", "&Knitting")->setCheckable(true);
    addEntry(mnuGridType_, "mnuGridSquare", "&Squares")->setCheckable(true);
    addEntry(mnuGridType_, "mnuGridBrick", "&Brick")->setCheckable(true);

    mnuOptions_ = bar->addMenu("&Options");
    mnuOptions_->menuAction()->setObjectName("mnuOptions");
    addEntry(mnuOptions_, "mnuOptionsMargins", "M&argins");
    addSeparator(mnuOptions_, "mnuOptionsBar1");
    addEntry(mnuOptions_, "mnuOptionsConfirmCopy", "Confirm &COPY")->setCheckable(true);
    addEntry(mnuOptions_, "mnuOptionsConfirmMove", "Confirm &MOVE")->setCheckable(true);
    addSeparator(mnuOptions_, "mnuOptionsBar2");
    // The caption starts as "&Hide Grid"; syncMenus replaces it with the state's caption, keeping
    // an access key.
    addEntry(mnuOptions_, "mnuShowGrid", "&Hide Grid");
    addEntry(mnuOptions_, "mnuOptionsHideLegend", "Hide &Legend");
    addSeparator(mnuOptions_, "mnuOptionsBar3");
    addEntry(mnuOptions_, "mnuOptionsDataPath", "&Default Data file Path");

    mnuHelp_ = bar->addMenu("&Help");
    mnuHelp_->menuAction()->setObjectName("mnuHelp");
    addEntry(mnuHelp_, "mnuHelpHelp", "&Help");
    addEntry(mnuHelp_, "mnuHelpAbout", "About");

    // A pop-up menu for the notes.
    auto* notePopup = new QMenu(this);
    // The pop-up is parented to the window, which lets findChild find it by this name; its "tag"
    // property carries the note index between showing it and running an entry.
    notePopup->setObjectName("mnuNotepopup");
    addEntry(notePopup, "mnuNotePopupEdit", "Edit note");
    addEntry(notePopup, "mnuNotepopupDelete", "Delete Note");

    // The wiring that follows reaches entries through action(), so it has to come after every
    // entry above exists.
    connectMenus();
    connectSmallDialogs(*this);
    addStandardShortcuts(*this);
}

void MainWindow::connectMenus() {
    // Each menu entry runs one controller command.
    auto on = [this](const char* name, auto& part, auto handler) {
        std::function<void()> command = [&part, handler] { (part.*handler)(); };
        connect(action(name), &QAction::triggered, this, [this, command] { run(command); });
    };
    on("mnuFileNew", controller_.session(), &ProjectSession::mnuFileNew_Click);
    on("mnuFileOpen", controller_.session(), &ProjectSession::mnuFileOpen_Click);
    on("mnuFileSave", controller_.session(), &ProjectSession::mnuFileSave_Click);
    on("mnuFileSaveAs", controller_.session(), &ProjectSession::mnuFileSaveAs_Click);
    on("mnuGridSquare", controller_.menus(), &SettingMenus::mnuGridSquare_Click);
    on("mnuGridknitting", controller_.menus(), &SettingMenus::mnuGridknitting_Click);
    on("mnuGridBrick", controller_.menus(), &SettingMenus::mnuGridBrick_Click);
    on("mnuShowGrid", controller_.menus(), &SettingMenus::mnuShowGrid_Click);
    on("mnuOptionsHideLegend", controller_.menus(), &SettingMenus::mnuOptionsHideLegend_Click);
    on("mnuOptionsConfirmCopy", controller_.menus(), &SettingMenus::mnuOptionsConfirmCopy_Click);
    on("mnuOptionsConfirmMove", controller_.menus(), &SettingMenus::mnuOptionsConfirmMove_Click);
    on("mnuEditUndo", controller_.undoRedo(), &UndoRedo::mnuEditUndo_Click);
    on("mnuEditRedo", controller_.undoRedo(), &UndoRedo::mnuEditRedo_Click);
    on("mnuEditClearAllLines", controller_.tools(), &ToolsAndEdit::mnuEditClearAllLines_Click);
    on("mnuEditClearLine", controller_.tools(), &ToolsAndEdit::mnuEditClearLine_Click);
    on("mnuEditClearNotes", controller_.tools(), &ToolsAndEdit::mnuEditClearNotes_Click);
    on("mnuEditClearAll", controller_.tools(), &ToolsAndEdit::mnuEditClearAll_Click);
    // Each Turn is copied into its own lambda, so every entry passes its own Turn value.
    for (const TurnEntry& e : kTurnEntries) {
        const Turn turn = e.turn;
        connect(action(e.name), &QAction::triggered, this,
                [this, turn] { run([this, turn] { controller_.tools().mnuEditTurn_Click(turn); }); });
    }
    // Without an open sheet the zoom entries do nothing; otherwise the next step up or down is
    // taken from the current zoom.
    connect(action("mnuViewZoomIn"), &QAction::triggered, this, [this] {
        if (sheetView_)
            zoomView(zoomInStep(sheetView_->zoom()));
    });
    connect(action("mnuViewZoomOut"), &QAction::triggered, this, [this] {
        if (sheetView_)
            zoomView(zoomOutStep(sheetView_->zoom()));
    });
    // 1 is 100 per cent; zoomView itself ignores the call when there is no sheet view.
    connect(action("mnuViewActualSize"), &QAction::triggered, this, [this] { zoomView(1); });
    connect(action("mnuViewFitPage"), &QAction::triggered, this, [this] { fitView(false); });
    connect(action("mnuViewFitWidth"), &QAction::triggered, this, [this] { fitView(true); });
    // mnuEdit_Opening runs each time just before the Edit menu appears.
    connect(mnuEdit_, &QMenu::aboutToShow, this,
            [this] { run([&] { controller_.tools().mnuEdit_Opening(); }); });
    connect(action("mnuNotePopupEdit"), &QAction::triggered, this, [this] {
        // The note index was stored on the pop-up by notePopupRequested just before exec, and is
        // read back when the entry is chosen.
        const int index = findChild<QMenu*>("mnuNotepopup")->property("tag").toInt();
        // run calls its command before returning (onExit reads end straight after it), so
        // capturing the local index by reference here is still valid when used.
        run([&] {
            // Without an active sheet the entry does nothing.
            if (SheetWindow* sheet = controller_.sheets().activeSheet())
                sheet->editNote(index);
        });
    });
    connect(action("mnuNotepopupDelete"), &QAction::triggered, this, [this] {
        const int index = findChild<QMenu*>("mnuNotepopup")->property("tag").toInt();
        run([&] {
            if (SheetWindow* sheet = controller_.sheets().activeSheet())
                sheet->deleteNote(index);
        });
    });
    // Project > Customize: the legend dialog; its Apply shows on the palette and sheet at once.
    connect(action("mnuProjectCustomize"), &QAction::triggered, this,
            [this] { run([this] { runCustomizeDialog(controller_, this, [this] { syncFromState(); }); }); });
    // Project > Match Palette to Library...: one edit, then the wells and sheet follow.
    connect(action("mnuProjectMatchLibrary"), &QAction::triggered, this, [this] {
        run([this] {
            LibraryCommands& libraries = controller_.libraries();
            const std::string name = chooseLibrary(libraries.catalogue(), libraries.startingLibrary(), this);
            // An empty name, as when no library was chosen, makes no change.
            if (!name.empty())
                libraries.matchPalette(name);
        });
    });
    connect(action("mnuProjectImportLibrary"), &QAction::triggered, this,
            [this] { run([this] { controller_.libraries().mnuProjectImportLibrary_Click(); }); });
    connectPrintMenus();
    connectImportImage(*this);
    connectChartReports(*this);
    connectKnitMenu(*this);
    connectPatternMenus(*this);
    connect(action("mnuFileExit"), &QAction::triggered, this, [this] { onExit(); });
    connect(action("mnuFileClose"), &QAction::triggered, this, [this] { onClose(); });
    // Each recent entry captures its slot number k, so entry k opens whatever path is in slot k
    // when it is clicked.
    for (int k = 0; k < 5; ++k)
        connect(recent_[k], &QAction::triggered, this, [this, k] {
            // The path is copied before the command runs, so openFromRecentList gets its own
            // string even if the recent list is rewritten meanwhile.
            const std::string path = s_.recentFiles[k];
            run([&] { controller_.session().openFromRecentList(path); });
        });
}

void MainWindow::connectControls() {
    // Called once, from ensurePanels, after both the tool panel and the tool bar exist.
    ToolPanel* p = picMain_;
    connect(p, &ToolPanel::wellClicked, this,
            [this](int slot) { run([&] { controller_.pen().wellClicked(slot); }); });
    connect(p, &ToolPanel::textSymbolClicked, this,
            [this](int digit) { run([&] { controller_.pen().textSymbolClicked(digit); }); });
    connect(p->cmdNoColor, &QPushButton::clicked, this,
            [this] { run([&] { controller_.pen().cmdNoColor_Click(); }); });
    connect(p->cmdNoSymbol, &QPushButton::clicked, this,
            [this] { run([&] { controller_.pen().cmdNoSymbol_Click(); }); });
    // Sixteen picture-symbol buttons, each passing its index 0 to 15.
    for (int i = 0; i < 16; ++i)
        connect(p->pictureSymbols[i], &QToolButton::clicked, this,
                [this, i] { run([&] { controller_.pen().pictureSymbolClicked(i); }); });
    // Group buttons are numbered from 1 for showSymbolGroup: button 0 shows group 1, button 3
    // shows group 4.
    for (int g = 0; g < 4; ++g)
        connect(p->groupButtons[g], &QPushButton::clicked, this,
                [this, g] { run([&] { controller_.pen().showSymbolGroup(g + 1); }); });

    // clicked carries the button's new check state, and the handler receives it unchanged inside
    // run.
    auto onTool = [this](QAbstractButton* button, void (ToolsAndEdit::*handler)(bool)) {
        ToolsAndEdit& tools = controller_.tools();
        std::function<void(bool)> command = [&tools, handler](bool checked) { (tools.*handler)(checked); };
        connect(button, &QAbstractButton::clicked, this,
                [this, command](bool checked) { run([&command, checked] { command(checked); }); });
    };
    onTool(p->chkPen, &ToolsAndEdit::chkPen_Click);
    onTool(p->chkSelect, &ToolsAndEdit::chkSelect_Click);
    onTool(p->chkErase, &ToolsAndEdit::chkErase_Click);
    onTool(p->chkFill, &ToolsAndEdit::chkFill_Click);
    onTool(p->chkCopy, &ToolsAndEdit::chkCopy_Click);
    onTool(p->chkMove, &ToolsAndEdit::chkMove_Click);
    onTool(picToolbar_->chkDrawLine, &ToolsAndEdit::chkDrawLine_Click);
    onTool(picToolbar_->chkDeleteLine, &ToolsAndEdit::chkDeleteLine_Click);
    connect(picToolbar_->cmdNote, &QPushButton::clicked, this,
            [this] { run([&] { controller_.tools().cmdNote_Click(); }); });

    // Pictures drawn by code for the buttons.
    const QSize big(px(650) - 8, px(600) - 8), small(px(350) - 6, px(350) - 6);
    const std::pair<QAbstractButton*, std::pair<ToolPicture, QSize>> icons[] = {
        {p->chkPen, {ToolPicture::Pen, big}},
        {p->chkErase, {ToolPicture::Erase, big}},
        {p->chkFill, {ToolPicture::Fill, big}},
        {p->chkCopy, {ToolPicture::Copy, big}},
        {p->chkMove, {ToolPicture::Move, big}},
        {picToolbar_->chkDrawLine, {ToolPicture::DrawLine, small}},
        {picToolbar_->chkDeleteLine, {ToolPicture::DeleteLine, small}},
        {picToolbar_->cmdNote, {ToolPicture::Note, small}},
        {p->cmdNoColor, {ToolPicture::NoColor, small}},
        {p->cmdNoSymbol, {ToolPicture::NoSymbol, small}},
    };
    for (const auto& [button, art] : icons) {
        // The caption is cleared so that only the drawn picture shows.
        button->setText("");
        button->setIconSize(art.second);
        // The picture is drawn only when the button is first shown; art is captured by value for
        // that later call.
        whenFirstShown(button, [button, art] { button->setIcon(toolIcon(art.first, art.second)); });
    }

    // With the mouse over the tool panel, keys go to the sheet.
    p->installEventFilter(this);
    p->frameTools->installEventFilter(this);

    // A list the user changes: the new index goes into the mirror, then the handler runs.
    auto onList = [this](QComboBox* box, ListState MainWindowState::*list, void (SettingLists::*handler)()) {
        // The pointer aims into the controller's state, which this window holds by reference, so
        // it stays valid as long as that state does.
        ListState* mirror = &(s_.main.*list);
        SettingLists& lists = controller_.lists();
        std::function<void()> command = [&lists, handler] { (lists.*handler)(); };
        connect(box, &QComboBox::activated, this, [this, mirror, command](int index) {
            run([mirror, &command, index] {
                mirror->index = index;
                command();
            });
        });
    };
    onList(p->comboSquares, &MainWindowState::comboSquares, &SettingLists::comboSquares_Click);
    onList(p->comboStitches, &MainWindowState::comboStitches, &SettingLists::comboStitches_Click);
    onList(p->comboRows, &MainWindowState::comboRows, &SettingLists::comboRows_Click);
    onList(p->comboGrid, &MainWindowState::comboGrid, &SettingLists::comboGrid_Click);
    onList(p->comboBrickOrientation, &MainWindowState::comboBrickOrientation,
           &SettingLists::comboBrickOrientation_Click);
    onList(p->comboGridColor, &MainWindowState::comboGridColor, &SettingLists::comboGridColor_Click);
    onList(picToolbar_->comboOrientation, &MainWindowState::comboOrientation,
           &SettingLists::comboOrientation_Click);
    onList(picToolbar_->comboScale, &MainWindowState::comboScale, &SettingLists::comboScale_Click);
    onList(picToolbar_->comboLineWidth, &MainWindowState::comboLineWidth,
           &SettingLists::comboLineWidth_Click);
}

// With the panels already made the swatch list is filled again; otherwise making them fills it.
void MainWindow::addGridColorItems() {
    if (panelsMade())
        fillGridColors(picMain_->comboGridColor);
    else
        ensurePanels(); // which fills it as it makes the tool panel
}

// Pushes the menu parts of MainWindowState into the menu bar: which entries and whole menus show,
// checks, captions and enabled states, and the recent-file list when it has changed.
void MainWindow::syncMenus() {
    const MainWindowState& m = s_.main;
    const bool project = m.projectMenusVisible;
    for (const char* name :
         {"mnuFileBar1", "mnuFileBar2", "mnuFilePrint", "mnuFileExportPdf", "mnuFileExportPng", "mnuFileSave",
          "mnuFileSaveAs", "mnuFileClose", "mnuShowGrid", "mnuOptionsHideLegend", "mnuOptionsMargins",
          "mnuOptionsConfirmCopy", "mnuOptionsConfirmMove", "mnuOptionsBar1", "mnuOptionsBar2",
          "mnuOptionsBar3"})
        action(name)->setVisible(project);
    // Without a project the Edit, View, Project and GridType menus vanish from the bar altogether.
    for (QMenu* menu : {mnuEdit_, mnuView_, mnuProject_, mnuGridType_})
        menu->menuAction()->setVisible(project);

    action("mnuGridSquare")->setChecked(m.mnuGridSquare);
    action("mnuGridknitting")->setChecked(m.mnuGridknitting);
    action("mnuGridBrick")->setChecked(m.mnuGridBrick);
    action("mnuOptionsConfirmCopy")->setChecked(m.mnuConfirmCopy);
    action("mnuOptionsConfirmMove")->setChecked(m.mnuConfirmMove);
    // The captions toggle; their access keys stay.
    auto withKey = [](const std::string& caption) {
        static const std::pair<const char*, const char*> keys[] = {{"Hide Grid", "&Hide Grid"},
                                                                   {"Show Grid", "S&how Grid"},
                                                                   {"Hide Legend", "Hide &Legend"},
                                                                   {"Show Legend", "Show &Legend"}};
        for (const auto& [plain, keyed] : keys)
            if (caption == plain)
                return QString(keyed);
        return QString::fromStdString(caption);
    };
    action("mnuShowGrid")->setText(withKey(m.mnuShowGridCaption));
    action("mnuOptionsHideLegend")->setText(withKey(m.mnuOptionsHideLegendCaption));
    action("mnuEditClearLine")->setEnabled(m.clearSelectedLineEnabled);
    action("mnuEditClearAllLines")->setEnabled(m.clearAllLinesEnabled);
    action("mnuEditClearNotes")->setEnabled(m.clearAllNotesEnabled);
    // Position k pairs kTurnEntries[k] with turnEnabled[k].
    for (size_t k = 0; k < std::size(kTurnEntries); ++k)
        action(kTurnEntries[k].name)->setEnabled(m.turnEnabled[k]);
    action("mnuEditUndo")->setText(QString::fromStdString(m.mnuEditUndoCaption));
    action("mnuEditUndo")->setEnabled(m.mnuEditUndoEnabled);
    action("mnuEditRedo")->setText(QString::fromStdString(m.mnuEditRedoCaption));
    action("mnuEditRedo")->setEnabled(m.mnuEditRedoEnabled);

    // The recent entries are rebuilt only when the session has flagged a change, and the flag is
    // cleared afterwards so the next sync skips this.
    if (controller_.session().recentMenuChanged()) {
        const RecentMenu menu = recentMenu(s_);
        for (int k = 0; k < 5; ++k) {
            // A path's own "&" is no access key.
            recent_[k]->setText(QString::fromStdString(menu.entries[k].caption).replace("&", "&&"));
            recent_[k]->setVisible(menu.entries[k].visible);
        }
        action("mnuFileBar4")->setVisible(menu.separatorVisible);
        controller_.session().clearRecentMenuChanged();
    }
}

// Does nothing without a view; otherwise cuts the view off from the scroller, hides the zoom box
// and schedules the view's deletion.
void MainWindow::dropSheetView() {
    if (!sheetView_)
        return;
    // Hidden at once, deleted once control is back in the event loop.
    scroller_->setView(nullptr);
    zoomBox_->hide();
    // detach comes first, while the view still exists but the sheet it was made for may be on its
    // way out.
    sheetView_->detach();
    sheetView_->hide();
    sheetView_->deleteLater();
    sheetView_ = nullptr;
    // Zero marks "no sheet viewed", so the next syncSheetView with an active sheet makes a new
    // view.
    viewedGeneration_ = 0;
}

void MainWindow::syncSheetView() {
    // A replaced sheet may reuse the old one's address: compare generations.
    SheetWindow* sheet = controller_.sheets().activeSheet();
    // Generation 0 stands for no sheet. For example, with viewedGeneration_ at 3 and a newly
    // opened sheet at generation 4, the old view is dropped and a new one made, even if the new
    // sheet sits at the old address.
    const int generation = sheet ? controller_.sheets().sheetGeneration() : 0;
    if (generation != viewedGeneration_) {
        dropSheetView();
        viewedGeneration_ = generation;
        if (sheet) {
            // Panels first: the toolStateChanged handler below syncs the panel, and ensurePanels
            // may replace the zoom box that is connected to at once.
            ensurePanels();
            sheetView_ = new SheetView(*sheet, sheet->surface(), client_);
            // A tool change inside the view triggers a lighter sync than syncFromState: menus,
            // panel and caption only.
            connect(sheetView_, &SheetView::toolStateChanged, this, [this] {
                syncMenus();
                if (picMain_)
                    syncPanel();
                syncCaption();
                emit stateSynced();
            });
            connect(sheetView_, &SheetView::zoomChanged, zoomBox_, &ZoomBox::showZoom);
            // The window's last zoom, from the settings: the project knows nothing of it.
            sheetView_->setZoom(storedZoom(), QPointF(0, 0));
            zoomBox_->showZoom(sheetView_->zoom());
            zoomBox_->show();
            scroller_->setView(sheetView_);
            // Every later zoom change is written to the settings, so the next view starts at it.
            connect(sheetView_, &SheetView::zoomChanged, this, [this](double zoom) { storeZoom(zoom); });
            connect(sheetView_, &SheetView::notePopupRequested, this, [this](int index, QPoint at) {
                auto* popup = findChild<QMenu*>("mnuNotepopup");
                // The note's index travels on the pop-up's "tag" property to the Edit and Delete
                // entries; exec then waits until the menu closes.
                popup->setProperty("tag", index);
                popup->exec(at);
            });
            sheetView_->show();
            // A chart just made or opened takes the keys, not the first list of the tool bar.
            sheetView_->setFocus(Qt::OtherFocusReason);
        }
    }
    // The view syncs with its sheet on every call, whether or not it was just made.
    if (sheetView_)
        sheetView_->syncFromModel();
}

// The settings hold the zoom as a percentage string: "150" gives 1.5 before clamping; text
// std::stod cannot read, such as "abc" or an out-of-range number, throws and gives 1.
double MainWindow::storedZoom() const {
    const std::string text = controller_.settings().get("view", "zoom", "100");
    try {
        return clampZoom(std::stod(text) / 100);
    } catch (const std::exception&) {
        return 1;
    }
}

void MainWindow::storeZoom(double zoom) {
    // Stored as a whole percentage: a zoom of 1.237 becomes lround(123.7) = 124, stored "124",
    // read back as 1.24.
    controller_.settings().set("view", "zoom", std::to_string(static_cast<int>(std::lround(zoom * 100))));
}

void MainWindow::zoomView(double zoom) {
    if (!sheetView_)
        return;
    // Around the middle of the window: the sheet point there stays there.
    const QRectF shown = scroller_->viewport();
    // The centre of the scroller's viewport is mapped into the view's coordinates and passed as
    // the point that stays put.
    sheetView_->setZoom(zoom, QPointF(sheetView_->mapFromParent(shown.center().toPoint())));
}

// Picks the zoom at which the sheet's width, or its whole page, fits the client area less an 8 px
// margin each side, then places the page's top-left corner at that margin.
void MainWindow::fitView(bool widthOnly) {
    if (!sheetView_)
        return;
    SheetWindow& sheet = sheetView_->model();
    // A small margin of the client area stays round the page.
    constexpr int kMargin = 8;
    // For example a client area 816 by 616 pixels leaves 800 by 600 to fit into.
    const double w = client_->width() - 2 * kMargin, h = client_->height() - 2 * kMargin;
    const double base = screenTwipsPerPixel();
    const double zoom = widthOnly ? fitWidthZoom(sheet.width(), w, base)
                                  : fitPageZoom(sheet.width(), sheet.height(), w, h, base);
    sheetView_->setZoom(zoom, QPointF(0, 0));
    // The margin is turned into twips after setZoom, so the conversion uses the mapping of the new
    // zoom.
    sheet.left = sheetView_->mapping().toTwips(kMargin);
    sheet.top = sheetView_->mapping().toTwips(kMargin);
    // left and top were changed on the model directly, so the view is synced again to show them.
    sheetView_->syncFromModel();
}

// Finds the first descendant widget whose object name matches ignoring case, or null; it walks
// every widget on each call.
QWidget* MainWindow::findPaletteControl(const QString& name) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

namespace {

// Same byte order as in fillGridColors: red in the low byte, blue in bits 16 to 23.
QColor qcolor(int32_t c) {
    return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

// An opaque widget fills its background with the colour; otherwise auto-fill is off and the
// palette's window colour is transparent.
void setBackground(QWidget* w, bool opaque, int32_t color) {
    w->setAutoFillBackground(opaque);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, opaque ? qcolor(color) : QColor(Qt::transparent));
    w->setPalette(pal);
}

void setIndex(QComboBox* box, int index) {
    // Signals are blocked so that a state push does not reach currentIndexChanged listeners;
    // activated is not emitted by setCurrentIndex in any case.
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

// Only the vertical position changes, converted from twips; x stays.
void moveTop(QWidget* w, double topTwips) {
    w->move(w->x(), px(topTwips));
}

} // namespace

// Dereferences picMain_ and picToolbar_ without a check; syncFromState calls it only once the
// panels exist.
void MainWindow::syncLists() {
    const MainWindowState& m = s_.main;
    ToolPanel* p = picMain_;
    setIndex(p->comboGrid, m.comboGrid.index);
    setIndex(p->comboSquares, m.comboSquares.index);
    setIndex(p->comboStitches, m.comboStitches.index);
    setIndex(p->comboRows, m.comboRows.index);
    setIndex(p->comboBrickOrientation, m.comboBrickOrientation.index);
    setIndex(p->comboGridColor, m.comboGridColor.index);
    setIndex(picToolbar_->comboOrientation, m.comboOrientation.index);
    setIndex(picToolbar_->comboScale, m.comboScale.index);
    setIndex(picToolbar_->comboLineWidth, m.comboLineWidth.index);
    // The line-width list is enabled or disabled as the state says, apart from its visibility set
    // in syncPanel.
    picToolbar_->comboLineWidth->setEnabled(m.comboLineWidthEnabled);
}

// Applies the state's panel layout (what shows and at which height, in twips) and then each tool
// button's check and enabled state.
void MainWindow::syncPanel() {
    const PanelLayout& l = s_.main.panel;
    ToolPanel* p = picMain_;
    for (int g = 0; g < 4; ++g) {
        p->frameSymbols[g]->setVisible(l.frameSymbolsVisible[g]);
        moveTop(p->frameSymbols[g], l.frameSymbolsTop);
    }
    p->frameMore->setVisible(l.frameMoreVisible);
    moveTop(p->frameMore, l.frameMoreTop);
    // Raised so it draws above the symbol frames it may overlap.
    p->frameMore->raise();
    picToolbar_->comboLineWidth->setVisible(l.comboLineWidthVisible);
    p->comboSquares->setVisible(l.comboSquaresVisible);
    p->comboStitches->setVisible(l.comboStitchesVisible);
    p->comboRows->setVisible(l.comboRowsVisible);
    p->comboGridColor->setVisible(l.comboGridColorVisible);
    p->comboBrickOrientation->setVisible(l.comboBrickOrientationVisible);
    p->comboGrid->setVisible(l.comboGridVisible);
    moveTop(p->comboSquares, l.comboSquaresTop);
    moveTop(p->comboStitches, l.comboStitchesTop);
    moveTop(p->comboRows, l.comboRowsTop);
    moveTop(p->comboGridColor, l.comboGridColorTop);
    moveTop(p->comboBrickOrientation, l.comboBrickOrientationTop);
    moveTop(p->comboGrid, l.comboGridTop);
    // The no-symbol label stays hidden while the pen's symbol image shows, even when the layout
    // asks for it.
    p->lblNoSymb->setVisible(l.lblNoSymbVisible && !s_.main.pen.imageVisible);
    p->cmdNoSymbol->setVisible(l.cmdNoSymbolVisible);
    picToolbar_->chkDrawLine->setVisible(l.lineToolsVisible);
    picToolbar_->chkDeleteLine->setVisible(l.lineToolsVisible);
    // The panel is as tall as its lowest control, so a short window scrolls to it.
    p->setMinimumHeight(p->childrenRect().bottom() + 1 + px(120));

    const MainWindowState& m = s_.main;
    const std::pair<QAbstractButton*, const ToolButton*> tools[] = {
        {p->chkPen, &m.chkPen},
        {p->chkSelect, &m.chkSelect},
        {p->chkErase, &m.chkErase},
        {p->chkFill, &m.chkFill},
        {p->chkCopy, &m.chkCopy},
        {p->chkMove, &m.chkMove},
        {picToolbar_->chkDrawLine, &m.chkDrawLine},
        {picToolbar_->chkDeleteLine, &m.chkDeleteLine}};
    for (const auto& [button, state] : tools) {
        // setChecked emits toggled, not clicked; blocking keeps any toggled listener from treating
        // a state push as a user's action.
        const QSignalBlocker block(button);
        button->setChecked(state->checked);
        button->setEnabled(state->enabled);
    }
    QFont selFont = p->chkSelect->font();
    selFont.setBold(m.selCaptionMarked);
    p->chkSelect->setFont(selFont);
    // A marked Select caption turns bold and dark red; the empty style sheet puts the default
    // colour back.
    p->chkSelect->setStyleSheet(m.selCaptionMarked ? "QToolButton { color: rgb(192, 0, 0); }" : "");
}

// Updates the pen indicator: its colour swatch and tip, the symbol image or an empty one, and the
// no-symbol label.
void MainWindow::syncPen() {
    const PenIndicator& pen = s_.main.pen;
    ToolPanel* p = picMain_;
    setBackground(p->lblColor, pen.colorOpaque, pen.colorBack);
    p->lblColor->setToolTip(QString::fromStdString(pen.colorTip));
    p->imageSymbol->setVisible(pen.imageVisible);
    if (pen.imageVisible) {
        // span is imageWidth divided by 300, truncated: 900 gives 3, 750 gives 2; the image is
        // resized to that width by 300 twips.
        const int span = static_cast<int>(pen.imageWidth / 300);
        p->imageSymbol->resize(px(pen.imageWidth), px(300));
        p->imageSymbol->setPixmap(symbolPicture(pen.imageTag, span, p->imageSymbol->size(),
                                                p->imageSymbol->devicePixelRatioF(),
                                                s_.chart.document.stitches));
    } else {
        p->imageSymbol->clear();
    }
    // 16777215 is 0xFFFFFF, all three bytes 255, so an opaque label is white.
    setBackground(p->lblNoSymb, pen.noSymbOpaque, 16777215);
    p->lblNoSymb->setText(QString::fromStdString(pen.noSymbCaption));
}

void MainWindow::syncPalette() {
    ToolPanel* p = picMain_;
    // Fills at most 19 wells, fewer if the palette is shorter; wells past the palette's end keep
    // what they had.
    for (int i = 0; i < 19 && i < static_cast<int>(s_.chart.paletteColors.size()); ++i) {
        setBackground(p->wells[i], true, s_.chart.paletteColors[i].color);
        p->wells[i]->setToolTip(QString::fromStdString(s_.chart.paletteColors[i].description));
    }
    // A symbol with no control of that name is skipped.
    for (const SymbolItem& sym : s_.chart.paletteSymbols)
        if (QWidget* w = findPaletteControl(QString::fromStdString(sym.symbolKey)))
            w->setToolTip(QString::fromStdString(sym.description));
}

// Brings the whole window in line with the state: panels are made if they must show, then menus,
// panel widgets, splash, sheet view, focus, caption and status, and finally stateSynced is
// emitted.
void MainWindow::syncFromState() {
    const MainWindowState& m = s_.main;
    if (m.panelsVisible)
        ensurePanels();
    syncMenus();
    // The panel syncs run only once the panels exist, since each dereferences them.
    if (picMain_) {
        syncLists();
        syncPanel();
        syncPen();
        syncPalette();
        picMain_->setVisible(m.panelsVisible);
        picMainScroll_->setVisible(m.panelsVisible);
        picToolbar_->setVisible(m.panelsVisible);
    }

    // The splash is made or deleted so that it exists exactly while the state asks for it.
    if (m.splashVisible && !splash_) {
        splash_ = new Splash(client_);
        splash_->show();
    } else if (!m.splashVisible && splash_) {
        delete splash_;
        splash_ = nullptr;
    }
    syncSheetView();
    // The focus request is taken, and so cleared, even when there is no view to focus.
    if (controller_.takeFocusRequest() && sheetView_)
        sheetView_->setFocus();
    syncCaption();
    // An empty status leaves the previous message on the bar.
    if (const std::string status = controller_.takeStatus(); !status.empty())
        statusBar()->showMessage(QString::fromStdString(status));
    emit stateSynced();
}

void MainWindow::syncCaption() {
    setWindowTitle(QString::fromStdString(windowCaption(s_, controller_.sheets().activeSheet())));
}

// closing_ is set before close(), so closeEvent accepts without asking queryUnload a second time.
void MainWindow::onExit() {
    bool end = false;
    run([&] { end = controller_.session().exitProgram(); });
    if (end) {
        closing_ = true;
        close();
    }
}

void MainWindow::onClose() {
    // Closes the document through the session; the window itself stays open.
    run([&] { controller_.session().fileCloseCommand(); });
}

// Closing from the title bar or the system asks queryUnload; a refusal ignores the event and the
// window stays.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    bool allow = false;
    run([&] { allow = controller_.session().queryUnload(); });
    if (allow) {
        closing_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

// Entering the tool panel or its tool frame moves keyboard focus to the sheet; the event is still
// passed to the base class, so nothing is swallowed here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && picMain_ &&
        (watched == picMain_ || watched == picMain_->frameTools) && sheetView_)
        sheetView_->setFocus();
    return QMainWindow::eventFilter(watched, event);
}

// Whenever the window leaves both the minimized and the maximized state, it is maximized again
// from the event loop, after Qt has finished the change; the check is repeated then, and nothing
// happens while closing.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !closing_) {
        // The main window shows either maximized or minimized.
        const Qt::WindowStates st = windowState();
        if (!(st & Qt::WindowMinimized) && !(st & Qt::WindowMaximized))
            QTimer::singleShot(0, this, [this] {
                if (!(windowState() & Qt::WindowMinimized))
                    setWindowState(windowState() | Qt::WindowMaximized);
            });
    }
}

} // namespace tess::ui
