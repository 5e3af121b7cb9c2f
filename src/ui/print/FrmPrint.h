// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Print dialog: the widgets over the core PrintDialog.
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "print/PrintDialog.h"

namespace tess::ui {

class FrmPrint : public QDialog {
    Q_OBJECT
  public:
    FrmPrint(EditorState& state, SheetWindow* sheet, PrinterInfo& printer, PrintJob& job, Prompter& prompter,
             QWidget* parent = nullptr);

    // Form_Load; false when the dialog closed again at once.
    bool load();
    PrintDialog& model() { return model_; }

    QLabel* lblPrinter;
    QLineEdit* txtCopies;
    QPlainTextEdit* txtStatus;
    QCheckBox* chkGrid;
    QCheckBox* chkPrintLegend;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Cancel, Escape and the close box.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onOK();
    void showStatus(const std::string& text);

    PrintDialog model_;
    QElapsedTimer sinceShown_;
};

} // namespace tess::ui
