// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmAbout: the program's version, build number and licence over a picture of beads.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tess::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // The version numbers shown; the program passes its own.
    AboutDialog(int major, int minor, int revision, QWidget* parent = nullptr);

    QGroupBox* frameAbout;
    QLabel* lblVerMajor;
    QLabel* lblVerMinor;
    QLabel* lblRev;
    QLineEdit* txtBuild;
    QLabel* lblLicense;
    QPushButton* cmdOK;
};

// The About window with this build's version.
void showAbout(QWidget* parent);

// The copyright and licence line of the About window and of --version.
extern const char* const kLicenseNotice;

} // namespace tess::ui
