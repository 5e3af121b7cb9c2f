// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SmallDialogs.h"

#include <QAction>

#include "app/DataFolder.h"
#include "app/Help.h"
#include "app/ProjectProperties.h"
#include "ui/app/AboutDialog.h"
#include "ui/app/DataFilePathDialog.h"
#include "ui/app/HelpWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/app/SavePropertiesDialog.h"

namespace tess::ui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void projectProperties(MainWindow& w) {
    MainController& app = w.controller();
    if (!app.state().projectOpen())
        return;
    const ProjectTexts t = projectProperties(app.state());
    SavePropertiesDialog dialog(q(t.projectName), q(t.designer), q(t.description), &w);
    if (dialog.exec() != QDialog::Accepted)
        return;
    w.run([&] {
        applyProjectProperties(app, dialog.projectName().toStdString(), dialog.designer().toStdString(),
                               dialog.description().toStdString());
    });
}

void dataFolder(MainWindow& w) {
    MainController& app = w.controller();
    QString shown;
    w.run([&] { shown = q(openDataFolderDialog(app)); });
    DataFilePathDialog dialog(
        shown,
        [&app](const QString& folder) { return q(browseDataFolder(app.prompter(), folder.toStdString())); },
        &w);
    if (dialog.exec() != QDialog::Accepted)
        return;
    w.run([&] { applyDataFolder(app, dialog.folder().toStdString()); });
}

} // namespace

void connectSmallDialogs(MainWindow& w) {
    QObject::connect(w.action("mnuProjectProperties"), &QAction::triggered, &w,
                     [&w] { projectProperties(w); });
    QObject::connect(w.action("mnuOptionsDataPath"), &QAction::triggered, &w, [&w] { dataFolder(w); });
    QObject::connect(w.action("mnuHelpHelp"), &QAction::triggered, &w, [&w] {
        MainController& app = w.controller();
        // The desktop's viewer first; without one, the guide's own window.
        w.run([&] {
            openHelp(app.platform(), app.prompter(),
                     [&w](const std::string& page) { return showHelpWindow(&w, page); });
        });
    });
    QObject::connect(w.action("mnuHelpAbout"), &QAction::triggered, &w, [&w] { showAbout(&w); });
}

} // namespace tess::ui
