// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/KnitMenu.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/KnitCommands.h"
#include "ui/app/MainWindow.h"
#include "ui/legend/LegendWidgets.h"
#include "ui/legend/StitchesDialog.h"

namespace tess::ui {
namespace {

QMenu* menuNamed(MainWindow& window, const char* name) {
    for (QAction* a : window.menuBar()->actions())
        if (a->objectName() == name)
            return a->menu();
    return nullptr;
}

QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QString cells(int n, const char* one, const char* many) {
    return QString::number(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

RepeatBoxDialog::RepeatBoxDialog(int selectedRows, int selectedCols, QWidget* parent) : QDialog(parent) {
    setObjectName("frmRepeatBox");
    setWindowTitle("Add Repeat Box");
    auto* column = new QVBoxLayout(this);
    auto* what = new QLabel("The selection is " + cells(selectedCols, "column", "columns") + " by " +
                                cells(selectedRows, "row", "rows") + ". It is one repeat of:",
                            this);
    what->setWordWrap(true);
    column->addWidget(what);
    optColumns = new QRadioButton("&Columns: worked across the row", this);
    optColumns->setObjectName("optColumns");
    optRows = new QRadioButton("&Rows: worked again up the chart", this);
    optRows->setObjectName("optRows");
    optBoth = new QRadioButton("&Both columns and rows", this);
    optBoth->setObjectName("optBoth");
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {optColumns, optRows, optBoth}) {
        group->addButton(b);
        column->addWidget(b);
    }
    optColumns->setChecked(true);
    auto* form = new QFormLayout();
    spnTimes = new QSpinBox(this);
    spnTimes->setObjectName("spnTimes");
    spnTimes->setRange(0, 100000);
    spnTimes->setValue(0);
    // 0 reads as the words the written rows use for it.
    spnTimes->setSpecialValueText("for the whole pattern");
    spnTimes->setSuffix(" times in all");
    // Wide enough for its longest words, with room for the arrows.
    const QFontMetrics metrics = spnTimes->fontMetrics();
    spnTimes->setMinimumWidth(std::max(metrics.horizontalAdvance(spnTimes->specialValueText()),
                                       metrics.horizontalAdvance("100000 times in all")) +
                              3 * metrics.height());
    auto* timesLabel = new QLabel("Rows &worked:", this);
    timesLabel->setBuddy(spnTimes);
    form->addRow(timesLabel, spnTimes);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto follow = [this] { spnTimes->setEnabled(!optColumns->isChecked()); };
    connect(group, &QButtonGroup::buttonToggled, this, follow);
    follow();
}

RepeatDirection RepeatBoxDialog::direction() const {
    if (optRows->isChecked())
        return RepeatDirection::Rows;
    if (optBoth->isChecked())
        return RepeatDirection::Both;
    return RepeatDirection::Columns;
}

int RepeatBoxDialog::times() const {
    return spnTimes->value();
}

void connectKnitMenu(MainWindow& window) {
    MainController& app = window.controller();
    QMenu* edit = menuNamed(window, "mnuEdit");
    QMenu* project = menuNamed(window, "mnuProject");
    if (!edit || !project)
        return;
    edit->addSeparator()->setObjectName("mnuEditBarRepeat");
    QAction* add = addEntry(edit, "mnuEditAddRepeat", "Add Re&peat Box...");
    QAction* remove = addEntry(edit, "mnuEditRemoveRepeat", "Remove Repeat Bo&x");
    QAction* stitches = addEntry(project, "mnuProjectStitches", "&Stitches...");
    QObject::connect(add, &QAction::triggered, &window, [&window, &app] {
        window.run([&] {
            const CellRange range = selectedCells(app);
            if (range.empty())
                return;
            RepeatBoxDialog dialog(range.bottom - range.top + 1, range.right - range.left + 1, &window);
            runModal(dialog);
            if (dialog.result() == QDialog::Accepted)
                addRepeatBoxFromSelection(app, dialog.direction(), dialog.times());
        });
    });
    QObject::connect(remove, &QAction::triggered, &window,
                     [&window, &app] { window.run([&] { removeRepeatBoxesAtSelection(app); }); });
    QObject::connect(stitches, &QAction::triggered, &window,
                     [&window, &app] { window.run([&] { runStitchesDialog(app, &window); }); });
    auto refresh = [&app, add, remove, stitches] {
        const bool document = app.state().projectOpen() && app.state().chart.isDocument();
        add->setEnabled(document && canAddRepeatBox(app));
        remove->setEnabled(document && canRemoveRepeatBox(app));
        stitches->setEnabled(document);
    };
    QObject::connect(&window, &MainWindow::stateSynced, &window, refresh);
    QObject::connect(edit, &QMenu::aboutToShow, &window, refresh);
    refresh();
}

} // namespace tess::ui
