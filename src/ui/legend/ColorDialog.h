// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmColor: the custom colour dialog, a view of a ColorMixer.
#include <QDialog>
#include <array>
#include <string>

#include "legend/ColorMixer.h"

class QLabel;
class QLineEdit;
class QSlider;
class QPushButton;

namespace tess {
class LibraryCatalogue;
}

namespace tess::ui {

class ClickLabel;
class LibraryPickerPanel;

class ColorDialog : public QDialog {
    Q_OBJECT
  public:
    // With libraries, the library picker sits beside the presets, showing
    // startLibrary first when there is one of that name.
    explicit ColorDialog(ColorMixer& mixer, QWidget* parent = nullptr, LibraryCatalogue* libraries = nullptr,
                         const std::string& startLibrary = "");

    // Brings every widget up to the mixer's state, without raising their signals.
    void syncFromModel();

    std::array<ClickLabel*, 12> wells{};
    QLabel* lblNum;
    QLabel* lblEdit;
    QLabel* lblNew;
    std::array<QSlider*, 3> sliders{};
    std::array<QLineEdit*, 3> boxes{};
    QPushButton* cmdApply;
    QPushButton* cmdClose;
    LibraryPickerPanel* picker = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int boxIndex(QObject* o) const;
    ColorMixer& mixer_;
};

} // namespace tess::ui
