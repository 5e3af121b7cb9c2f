#include "ui/app/MainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "legend/GridColors.h"
#include "model/Settings.h"
#include "ui/app/Splash.h"
#include "ui/app/ToolPanel.h"
#include "ui/app/TopToolBar.h"
#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"
#include "ui/sheet/SheetView.h"

namespace tess::ui {

MainWindow::MainWindow(MainController& controller, QWidget* parent)
    : QMainWindow(parent), controller_(controller), s_(controller.state()) {
    setObjectName("MDIForm1");
    setWindowTitle("Tessarine");

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    picToolbar_ = new TopToolBar(central);
    column->addWidget(picToolbar_);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    picMain_ = new ToolPanel(central);
    row->addWidget(picMain_);
    client_ = new QWidget(central);
    client_->setObjectName("clientArea");
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    client_->setPalette(pal);
    row->addWidget(client_, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    buildMenus();
    picMain_->hide();
    picToolbar_->hide();
}

MainWindow::~MainWindow() = default;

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

QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(name); }

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    mnuFile_ = bar->addMenu("&File");
    mnuFile_->menuAction()->setObjectName("mnuFile");
    addEntry(mnuFile_, "mnuFileNew", "&New");
    addEntry(mnuFile_, "mnuFileOpen", "&Open");
    addSeparator(mnuFile_, "mnuFileBar1");
    addEntry(mnuFile_, "mnuFilePrint", "&Print");
    addSeparator(mnuFile_, "mnuFileBar2");
    addEntry(mnuFile_, "mnuFileSave", "&Save");
    addEntry(mnuFile_, "mnuFileSaveAs", "Save &As");
    addSeparator(mnuFile_, "mnuFileBar3");
    for (int k = 0; k < 5; ++k) {
        const QByteArray name = "mnuFilesRecent" + QByteArray::number(k + 1);
        recent_[k] = addEntry(mnuFile_, name.constData(), QString::number(k + 1));
        recent_[k]->setVisible(false);
    }
    addSeparator(mnuFile_, "mnuFileBar4")->setVisible(false);
    addEntry(mnuFile_, "mnuFileClose", "&Close");
    addEntry(mnuFile_, "mnuFileExit", "&Exit");

    mnuProject_ = bar->addMenu("&Project");
    mnuProject_->menuAction()->setObjectName("mnuProject");
    addEntry(mnuProject_, "mnuProjectProperties", "&Properties");
    addEntry(mnuProject_, "mnuProjectCustomize", "&Customize Palette and Symbols");

    mnuEdit_ = bar->addMenu("&Edit");
    mnuEdit_->menuAction()->setObjectName("mnuEdit");
    addEntry(mnuEdit_, "mnuEditClearLines", "&Clear All Lines");
    addEntry(mnuEdit_, "mnuEditClearSelectedLine", "Clear &Selected Line");
    addSeparator(mnuEdit_, "mnuEditBar1");
    addEntry(mnuEdit_, "mnuEditClearNotes", "Clear All &Notes");
    addSeparator(mnuEdit_, "mnuEditBar2");
    addEntry(mnuEdit_, "mnuEditClearAll", "Clear &All");

    mnuGridType_ = bar->addMenu("&GridType");
    mnuGridType_->menuAction()->setObjectName("mnuGridType");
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
    notePopup->setObjectName("mnuNotePopup");
    addEntry(notePopup, "mnuNoteEdit", "Edit note");
    addEntry(notePopup, "mnuNoteDelete", "Delete Note");

    connect(action("mnuFileExit"), &QAction::triggered, this, [this] { onExit(); });
    connect(action("mnuFileClose"), &QAction::triggered, this, [this] { onClose(); });
    for (int k = 0; k < 5; ++k) recent_[k]->setData(k);
}

template <typename F>
void MainWindow::run(F&& command) {
    command();
    syncFromState();
}

void MainWindow::addGridColorItems() {
    QComboBox* list = picMain_->comboGridColor;
    list->clear();
    list->setIconSize(QSize(28, 28));
    for (const GridColorEntry& e : kGridColors) {
        QPixmap swatch(28, 28);
        const QColor c(e.color & 255, (e.color >> 8) & 255, (e.color >> 16) & 255);
        swatch.fill(c);
        QPainter p(&swatch);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 27, 27);
        p.end();
        list->addItem(QIcon(swatch), "GridColor", QString::fromLatin1(e.key));
    }
}

void MainWindow::syncMenus() {
    const MainWindowState& m = s_.main;
    const bool project = m.projectMenusVisible;
    for (const char* name : {"mnuFileBar1", "mnuFileBar2", "mnuFilePrint", "mnuFileSave", "mnuFileSaveAs",
                             "mnuFileClose", "mnuShowGrid", "mnuOptionsHideLegend", "mnuOptionsMargins",
                             "mnuOptionsConfirmCopy", "mnuOptionsConfirmMove", "mnuOptionsBar1", "mnuOptionsBar2",
                             "mnuOptionsBar3"})
        action(name)->setVisible(project);
    for (QMenu* menu : {mnuEdit_, mnuProject_, mnuGridType_}) menu->menuAction()->setVisible(project);

    action("mnuGridSquare")->setChecked(m.mnuGridSquare);
    action("mnuGridknitting")->setChecked(m.mnuGridknitting);
    action("mnuGridBrick")->setChecked(m.mnuGridBrick);
    action("mnuOptionsConfirmCopy")->setChecked(m.mnuConfirmCopy);
    action("mnuOptionsConfirmMove")->setChecked(m.mnuConfirmMove);
    action("mnuShowGrid")->setText(QString::fromStdString(m.mnuShowGridCaption));
    action("mnuOptionsHideLegend")->setText(QString::fromStdString(m.mnuOptionsHideLegendCaption));

    if (controller_.recentMenuChanged()) {
        const RecentMenu menu = recentMenu(s_);
        for (int k = 0; k < 5; ++k) {
            recent_[k]->setText(QString::fromStdString(menu.entries[k].caption));
            recent_[k]->setVisible(menu.entries[k].visible);
        }
        action("mnuFileBar4")->setVisible(menu.separatorVisible);
        controller_.clearRecentMenuChanged();
    }
}

void MainWindow::syncSheetView() {
    SheetWindow* sheet = controller_.activeSheet();
    if (sheet != viewedSheet_) {
        delete sheetView_;
        sheetView_ = nullptr;
        viewedSheet_ = sheet;
        if (sheet) {
            auto& surface = static_cast<QImageSurface&>(sheet->surface());
            sheetView_ = new SheetView(*sheet, surface, client_);
            sheetView_->show();
        }
    }
    if (sheetView_) sheetView_->syncFromModel();
}

void MainWindow::syncFromState() {
    const MainWindowState& m = s_.main;
    syncMenus();
    picMain_->setVisible(m.panelsVisible);
    picToolbar_->setVisible(m.panelsVisible);

    if (m.splashVisible && !splash_) {
        splash_ = new Splash(client_);
        splash_->show();
    } else if (!m.splashVisible && splash_) {
        delete splash_;
        splash_ = nullptr;
    }
    syncSheetView();
}

void MainWindow::onExit() {
    bool end = false;
    run([&] { end = controller_.exitProgram(); });
    if (end) {
        closing_ = true;
        close();
    }
}

void MainWindow::onClose() {
    run([&] { controller_.closeProject(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    bool allow = false;
    run([&] { allow = controller_.queryUnload(); });
    if (allow) {
        closing_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !closing_) {
        // The main window shows either maximized or minimized.
        const Qt::WindowStates st = windowState();
        if (!(st & Qt::WindowMinimized) && !(st & Qt::WindowMaximized))
            QTimer::singleShot(0, this, [this] {
                if (!(windowState() & Qt::WindowMinimized)) setWindowState(windowState() | Qt::WindowMaximized);
            });
    }
}

}  // namespace tess::ui
