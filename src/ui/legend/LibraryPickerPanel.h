// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The library picker beside the colour mixer's presets: a library list, a
// search box and the library's swatches, the closest to the mixer's colour
// first. A click on a swatch reports the colour and its description.
#include <QWidget>
#include <functional>
#include <string>

#include "legend/LibraryPicker.h"

class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;

namespace tess::ui {

class LibraryPickerPanel : public QWidget {
    Q_OBJECT
  public:
    // Starts on startLibrary when there is one of that name, else on the first.
    LibraryPickerPanel(LibraryCatalogue& catalogue, const std::string& startLibrary,
                       QWidget* parent = nullptr);

    // The swatches follow this colour (as cells hold colours).
    void setReference(ColorValue colour);
    LibraryPicker& model() { return picker_; }

    QComboBox* cboLibrary;
    QLineEdit* txtSearch;
    QListWidget* lstColours;

  signals:
    void picked(int colour, const QString& description);
    // The user chose this library in the list.
    void libraryChosen(const QString& name);

  private:
    void chooseLibrary(const QString& name);
    void fillList();

    LibraryPicker picker_;
};

// A modal choice of one library, for "Match Palette to Library...", starting
// on startLibrary: the chosen name, or "" when cancelled or there is none.
std::string chooseLibrary(LibraryCatalogue& catalogue, const std::string& startLibrary, QWidget* parent);

} // namespace tess::ui
