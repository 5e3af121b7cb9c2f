// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the legend dialogs share: a label that reports a left click (the
// colour boxes, Y/N boxes and preset wells), colours, and modal runs.
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace tess::ui {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

// The look the legend dialogs share.
QColor legendColor(int32_t value);
// The dialogs' own font, the small sans serif the layouts are measured for.
QFont legendDialogFont();
void setBoxBackground(QWidget* w, int32_t value);
// Runs a dialog modally through the modal runner.
int runModal(QDialog& dialog);
// exec() unless replaced: tests put a function here that drives the dialog
// and returns, so no test waits for a person.
std::function<int(QDialog&)>& modalRunner();

} // namespace tess::ui
