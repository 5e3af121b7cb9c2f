// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmDataFilePath: shows the default data folder; "Change" asks for another.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace tess::ui {

class DataFilePathDialog : public QDialog {
    Q_OBJECT
  public:
    // browse gets the folder shown and gives the folder to show next.
    DataFilePathDialog(const QString& folder, std::function<QString(const QString&)> browse,
                       QWidget* parent = nullptr);

    QString folder() const;

    QLineEdit* txtDataFilePath;
    QPushButton* cmdChange;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;

  private:
    std::function<QString(const QString&)> browse_;
};

} // namespace tess::ui
