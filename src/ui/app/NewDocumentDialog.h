// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Chart of Any Size...: the width and height in stitches or beads, the
// kind of chart, and the fabric count, the knitting gauge or the bead size,
// with the finished piece's size shown as the user types.
#include <QDialog>
#include <optional>

#include "app/DocumentCommands.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QStackedWidget;

namespace tess::ui {

class NewDocumentDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NewDocumentDialog(QWidget* parent = nullptr);

    NewDocumentRequest request() const;
    // The text under the fields: the finished size, or why there is none.
    QString finishedText() const;

  private:
    void refresh();

    QSpinBox* columns_;
    QSpinBox* rows_;
    QComboBox* kind_;
    QStackedWidget* pages_;
    QComboBox* fabric_;
    QComboBox* over_;
    QDoubleSpinBox* stitches_;
    QDoubleSpinBox* rowGauge_;
    QComboBox* beadSize_;
    QComboBox* beadRows_;
    QLabel* finished_;
};

// Runs the dialog; nothing when it was cancelled.
std::optional<NewDocumentRequest> askNewDocument(QWidget* parent);

} // namespace tess::ui
