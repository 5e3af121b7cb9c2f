// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmSaveProperties: the project's name, designer and description.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tess::ui {

class SavePropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    SavePropertiesDialog(const QString& projectName, const QString& designer, const QString& description,
                         QWidget* parent = nullptr);

    QString projectName() const;
    QString designer() const;
    QString description() const;

    QLineEdit* txtProject;
    QLineEdit* txtDesigner;
    QPlainTextEdit* txtDescription;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    QString originalDescription_;
};

} // namespace tess::ui
