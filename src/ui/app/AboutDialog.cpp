// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AboutDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "BuildInfo.h"
#include "ui/platform/Twips.h"
#include "ui/platform/WindowFonts.h"

namespace tess::ui {
namespace {

// A strip of brick-stitch beads, rows shifted by half a bead, shading from
// rose to teal: the program's own picture for the window.
class BeadPicture : public QWidget {
  public:
    explicit BeadPicture(QWidget* parent) : QWidget(parent) { setObjectName("picAbout"); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int bead = 18, rows = height() / bead;
        const int cols = width() / bead;
        for (int r = 0; r < rows; ++r) {
            const double shift = (r % 2) ? bead / 2.0 : 0;
            for (int c = 0; c + (r % 2) < cols; ++c) {
                const double t = cols > 1 ? double(c) / (cols - 1) : 0;
                const QColor colour = QColor::fromHsvF(0.95 - 0.45 * t, 0.45 + 0.1 * (r % 3), 0.92);
                const QRectF cell(shift + c * bead + 1, r * bead + 1, bead - 2, bead - 2);
                p.setPen(colour.darker(130));
                p.setBrush(colour);
                p.drawRoundedRect(cell, 4, 4);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 110));
                p.drawEllipse(QRectF(cell.left() + 3, cell.top() + 3, 5, 4));
            }
        }
    }
};

QLabel* caption(const QString& text, QWidget* parent, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* numberBox(const char* name, int value, QWidget* parent, const QRect& at) {
    auto* l = caption(QString::number(value), parent, at);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

const char* const kLicenseNotice =
    "Copyright \u00a9 2026 the Tessarine developers. Tessarine is free software under the GNU General "
    "Public License, version 3 or later (GPL-3.0-or-later), and comes with no warranty.";

AboutDialog::AboutDialog(int major, int minor, int revision, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About Tessarine");
    setModal(true);
    setFixedSize(px(9480), px(4875));
    setFont(windowsDialogFont());

    frameAbout = new QGroupBox("Tessarine", this);
    frameAbout->setObjectName("frameAbout");
    frameAbout->setGeometry(pxRect(240, 240, 7400, 4200));
    auto* picture = new BeadPicture(frameAbout);
    picture->setGeometry(pxRect(240, 360, 6920, 1080));

    auto* version = new QGroupBox("VERSION", frameAbout);
    version->setObjectName("frameVersion");
    version->setGeometry(pxRect(240, 1680, 3720, 1560));
    caption("Major", version, pxRect(240, 360, 960, 300));
    caption("Minor", version, pxRect(1380, 360, 960, 300));
    caption("Rev", version, pxRect(2520, 360, 960, 300));
    lblVerMajor = numberBox("lblVerMajor", major, version, pxRect(240, 720, 960, 420));
    lblVerMinor = numberBox("lblVerMinor", minor, version, pxRect(1380, 720, 960, 420));
    lblRev = numberBox("lblRev", revision, version, pxRect(2520, 720, 960, 420));

    auto* build = new QLabel("Build Number:", frameAbout);
    build->setGeometry(pxRect(4320, 1980, 2520, 300));
    txtBuild = new QLineEdit("11.23.7", frameAbout);
    txtBuild->setObjectName("txtBuild");
    txtBuild->setReadOnly(true);
    txtBuild->setGeometry(pxRect(4320, 2340, 2520, 360));

    // Below the version: who may use, change and share the program.
    lblLicense = new QLabel(QString::fromUtf8(kLicenseNotice), frameAbout);
    lblLicense->setObjectName("lblLicense");
    lblLicense->setWordWrap(true);
    lblLicense->setGeometry(pxRect(240, 3330, 6920, 780));

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setGeometry(pxRect(7900, 3875, 1215, 495));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    fitCaptions(this);
}

void showAbout(QWidget* parent) {
    AboutDialog about(kVersionMajor, kVersionMinor, kVersionRevision, parent);
    about.exec();
}

} // namespace tess::ui
