// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/DataFilePathDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/WindowFonts.h"

namespace tess::ui {

DataFilePathDialog::DataFilePathDialog(const QString& folder, std::function<QString(const QString&)> browse,
                                       QWidget* parent)
    : QDialog(parent), browse_(std::move(browse)) {
    setObjectName("frmDataFilePath");
    setFont(windowsDialogFont());
    setWindowTitle("Data File Path");
    setModal(true);

    txtDataFilePath = new QLineEdit(folder, this);
    txtDataFilePath->setObjectName("txtDataFilePath");
    txtDataFilePath->setReadOnly(true);
    txtDataFilePath->setMinimumWidth(380);

    cmdChange = new QPushButton("Change", this);
    cmdChange->setObjectName("cmdChange");
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);

    connect(cmdChange, &QPushButton::clicked, this,
            [this] { txtDataFilePath->setText(browse_(txtDataFilePath->text())); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChange);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* column = new QVBoxLayout(this);
    column->addWidget(txtDataFilePath);
    column->addLayout(buttons);
}

QString DataFilePathDialog::folder() const {
    return txtDataFilePath->text();
}

} // namespace tess::ui
