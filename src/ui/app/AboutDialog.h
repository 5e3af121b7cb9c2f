#pragma once
// frmAbout: the program's version and build number over a picture of beads.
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
    QPushButton* cmdOK;
};

// The About window with this build's version.
void showAbout(QWidget* parent);

} // namespace tess::ui
