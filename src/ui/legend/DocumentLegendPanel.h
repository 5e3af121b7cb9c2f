// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend panel beside a chart of any size: every palette colour and every
// stitch with its code, name and count. A click puts it on the pen (the tool
// panel's 19 wells cannot hold a document's 256 colours); the buttons add,
// change and remove the palette's colours, each with a library and code.
#include <QWidget>

#include "app/MainController.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tess::ui {

class DocumentLegendPanel : public QWidget {
    Q_OBJECT
  public:
    DocumentLegendPanel(MainController& controller, QWidget* parent = nullptr);
    ~DocumentLegendPanel() override;

    // Shown for a document, hidden otherwise; the lists and counts follow the
    // chart's changes.
    void sync();

    QTableWidget* colorTable() const { return colors_; }
    QTableWidget* stitchTable() const { return stitches_; }
    // The colour row a command acts on: the selected one, else -1.
    int selectedColor() const;

    // Add Color..., Edit Color... and Remove Color, as their buttons run them.
    void addColor();
    void editColor();
    void removeColor();

  signals:
    // A command ran: the main window shows the state.
    void commandRan();

  private:
    void rebuild();

    MainController& controller_;
    int listener_ = 0;
    bool stale_ = true;
    QLabel* title_;
    QTableWidget* colors_;
    QTableWidget* stitches_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* remove_;
};

// The dialog that edits one palette colour: the colour, its library and
// code, and its name. Typing a library's code takes that colour and name.
bool editColorEntry(QWidget* parent, LibraryCatalogue& catalogue, const QString& title, LegendItem& item);

} // namespace tess::ui
