// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SavePropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/WindowFonts.h"

namespace tess::ui {

SavePropertiesDialog::SavePropertiesDialog(const QString& projectName, const QString& designer,
                                           const QString& description, QWidget* parent)
    : QDialog(parent), originalDescription_(description) {
    setObjectName("frmSaveProperties");
    setFont(windowsDialogFont());
    setWindowTitle("Save Properties");
    setModal(true);

    txtProject = new QLineEdit(projectName, this);
    txtProject->setObjectName("txtProject");
    txtDesigner = new QLineEdit(designer, this);
    txtDesigner->setObjectName("txtDesigner");
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setTabChangesFocus(true);
    // The project keeps CR LF line breaks; the editor works with plain ones.
    txtDescription->setPlainText(QString(description).replace("\r\n", "\n"));

    auto* form = new QFormLayout;
    form->addRow("Project:", txtProject);
    form->addRow("Designer:", txtDesigner);
    form->addRow("Description:", txtDescription);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    resize(420, 260);
}

QString SavePropertiesDialog::projectName() const {
    return txtProject->text();
}

QString SavePropertiesDialog::designer() const {
    return txtDesigner->text();
}

QString SavePropertiesDialog::description() const {
    // Untouched text goes back exactly as it came, whatever its line breaks.
    const QString text = txtDescription->toPlainText();
    if (text == QString(originalDescription_).replace("\r\n", "\n"))
        return originalDescription_;
    // Line breaks as the project file and the header box expect them.
    return QString(text).replace("\n", "\r\n");
}

} // namespace tess::ui
