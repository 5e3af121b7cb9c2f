// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/LegendFilesDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/legend/LegendWidgets.h"
#include "ui/platform/Twips.h"

namespace tess::ui {

LegendFilesDialog::LegendFilesDialog(LegendFileDialog& model, std::function<void()> afterImport,
                                     QWidget* parent)
    : QDialog(parent), model_(model), afterImport_(std::move(afterImport)) {
    setObjectName("frmLegendFile");
    setWindowTitle(QString::fromStdString(model_.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(legendDialogFont());

    lblName = new QLabel("Enter File Name:", this);
    txtName = new QLineEdit(this);
    txtName->setObjectName("txtName");
    lblList = new QLabel("Existing File List:", this);
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName("lstFiles");
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdImport = button("Import", "cmdImport");
    cmdDelete = button("Delete", "cmdDelete");
    cmdSave = button("Save", "cmdSave");
    cmdClose = button("Close", "cmdClose");

    connect(txtName, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.nameBox = t.toStdString(); });
    // Only a row the user selected counts: the list gives its first row the
    // current-item frame when it takes the focus, without selecting it.
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> picked = lstFiles->selectedItems();
        model_.listIndex = picked.isEmpty() ? -1 : lstFiles->row(picked.front());
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        model_.cmdSave_Click();
        syncFromModel();
    });
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        model_.cmdImport_Click();
        syncFromModel();
        if (afterImport_)
            afterImport_();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        model_.cmdDelete_Click();
        syncFromModel();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    syncFromModel();
}

void LegendFilesDialog::syncFromModel() {
    const LegendFileDialog& m = model_;
    setFixedSize(px(LegendFileDialog::kWidth), px(m.height));
    lblName->setVisible(m.nameVisible);
    txtName->setVisible(m.nameVisible);
    lblName->setGeometry(pxRect(240, m.nameLabelTop, 2535, 240));
    txtName->setGeometry(pxRect(240, m.nameBoxTop, 2535, 315));
    lblList->setGeometry(pxRect(240, m.listLabelTop, 2535, 240));
    const double listBottom = m.mode == LegendFileDialog::Mode::Save ? m.saveTop - 120 : m.importTop - 120;
    lstFiles->setGeometry(pxRect(240, m.listTop, 2535, listBottom - m.listTop));
    lstFiles->setEnabled(m.listEnabled);
    cmdSave->setVisible(m.saveVisible);
    cmdImport->setVisible(m.importVisible);
    cmdDelete->setVisible(m.deleteVisible);
    cmdSave->setGeometry(pxRect(240, m.saveTop, 2535, 375));
    cmdImport->setGeometry(pxRect(240, m.importTop, 2535, 375));
    cmdDelete->setGeometry(pxRect(240, m.deleteTop, 2535, 375));
    cmdClose->setGeometry(pxRect(240, m.closeTop, 2535, 375));

    const QString name = QString::fromStdString(m.nameBox);
    if (txtName->text() != name) {
        const QSignalBlocker block(txtName);
        txtName->setText(name);
    }
    QStringList items;
    for (const std::string& n : m.list)
        items << QString::fromStdString(n);
    const QSignalBlocker block(lstFiles);
    bool same = lstFiles->count() == items.size();
    for (int k = 0; same && k < items.size(); ++k)
        same = lstFiles->item(k)->text() == items[k];
    if (!same) {
        lstFiles->clear();
        lstFiles->addItems(items);
    }
    if (m.listIndex >= 0 && m.listIndex < lstFiles->count()) {
        lstFiles->setCurrentRow(m.listIndex, QItemSelectionModel::ClearAndSelect);
    } else {
        lstFiles->clearSelection();
        lstFiles->setCurrentRow(-1);
    }
}

} // namespace tess::ui
