// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/DocumentMenus.h"

#include <QBoxLayout>
#include <QMenu>

#include "ui/app/MainWindow.h"
#include "ui/app/NewDocumentDialog.h"
#include "ui/app/TopToolBar.h"
#include "ui/legend/DocumentLegendPanel.h"

namespace tess::ui {
namespace {

// What a document shows of the sheet's controls.
void syncDocumentControls(MainWindow& window) {
    const AppState& s = window.controller().state();
    const bool document = s.projectOpen() && s.chart.isDocument();
    const bool project = s.main.projectMenusVisible;
    for (const char* name : {"mnuFilePrint", "mnuOptionsMargins", "mnuOptionsHideLegend"})
        if (QAction* a = window.action(name))
            a->setVisible(project && !document);
    if (QAction* bold = window.action("mnuOptionsBoldEvery"))
        bold->setVisible(document);
    if (!window.panelsMade())
        return;
    TopToolBar* bar = window.topToolBar();
    bar->comboOrientation->setVisible(!document);
    bar->comboScale->setVisible(!document);
}

} // namespace

void addDocumentMenus(MainWindow& window) {
    QMenu* file = window.action("mnuFile")->menu();
    auto* chart = new QAction("Chart of Any Si&ze...", &window);
    chart->setObjectName("mnuFileNewDocument");
    file->insertAction(window.action("mnuFileOpen"), chart);
    QObject::connect(chart, &QAction::triggered, &window, [&window] {
        const std::optional<NewDocumentRequest> request = askNewDocument(&window);
        if (request)
            window.run([&] { window.controller().documents().newDocument(*request); });
    });

    QMenu* options = window.action("mnuOptions")->menu();
    auto* bold = new QAction("&Bold Line Every...", &window);
    bold->setObjectName("mnuOptionsBoldEvery");
    bold->setVisible(false);
    options->insertAction(window.action("mnuOptionsBar3"), bold);
    QObject::connect(bold, &QAction::triggered, &window, [&window] {
        window.run([&] { window.controller().documents().mnuOptionsBoldEvery_Click(); });
    });

    QObject::connect(&window, &MainWindow::stateSynced, &window, [&window] { syncDocumentControls(window); });
}

void addDocumentPanel(MainWindow& window, QBoxLayout& row) {
    auto* panel = new DocumentLegendPanel(window.controller(), &window);
    row.addWidget(panel);
    QObject::connect(&window, &MainWindow::stateSynced, panel, [panel] { panel->sync(); });
    QObject::connect(panel, &DocumentLegendPanel::commandRan, &window, [&window] { window.syncFromState(); });
}

} // namespace tess::ui
