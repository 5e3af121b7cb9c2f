// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The margins dialog ("Paper Margins"): the widgets over the core MarginsDialog.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "print/MarginsDialog.h"

namespace tess::ui {

class FrmMargins : public QDialog {
    Q_OBJECT
  public:
    FrmMargins(EditorState& state, SettingsStore& settings, PrinterInfo& printer, Prompter& prompter,
               SheetWindow* sheet, QWidget* parent = nullptr);

    void load();
    MarginsDialog& model() { return model_; }

    // Called after Apply or OK laid the sheet out again.
    void setRelayoutHandler(std::function<void()> handler) { relayoutHandler_ = std::move(handler); }

    QLineEdit* txtTopBottom;
    QLineEdit* txtLeftRight;
    QLabel* lblMinTop;
    QLabel* lblMinLeftRight;
    QPlainTextEdit* txtPrinter;
    QPlainTextEdit* txtMargin;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdOK;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void toModel();
    void fromModel();

    MarginsDialog model_;
    std::function<void()> relayoutHandler_;
};

} // namespace tess::ui
