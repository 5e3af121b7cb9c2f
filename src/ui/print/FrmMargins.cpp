// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/FrmMargins.h"

#include <QGroupBox>
#include <QKeyEvent>

#include "ui/platform/Twips.h"
#include "ui/platform/TypedKey.h"
#include "ui/platform/WindowFonts.h"

namespace tess::ui {

FrmMargins::FrmMargins(EditorState& state, SettingsStore& settings, PrinterInfo& printer, Prompter& prompter,
                       SheetWindow* sheet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(state, settings, printer, prompter, sheet) {
    setObjectName("frmMargins");
    setWindowTitle("Paper Margins");
    setModal(true);
    setFixedSize(px(6135), px(6255));
    setFont(windowsDialogFont());

    auto label = [](QWidget* parent, const char* name, const char* text, double l, double t, double w,
                    double h, bool bordered) {
        auto* lbl = new QLabel(text, parent);
        lbl->setObjectName(name);
        lbl->setGeometry(pxRect(l, t, w, h));
        if (bordered)
            lbl->setFrameStyle(QFrame::Box | QFrame::Plain);
        else
            lbl->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return lbl;
    };
    auto edit = [this](const char* name, double l, double t, double w, double h) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(pxRect(l, t, w, h));
        e->installEventFilter(this);
        return e;
    };
    label(this, "Label7", "Top Margin:", 120, 360, 1335, 195, false);
    txtTopBottom = edit("txtTopBottom", 1560, 240, 735, 375);
    label(this, "Label6", "max.:", 2355, 360, 375, 195, false);
    label(this, "lblmax1", "1.0", 2760, 360, 495, 225, true);
    label(this, "Label11", "min.:", 3480, 360, 330, 195, false);
    lblMinTop = label(this, "lblMinTop", "", 3840, 360, 750, 225, true);
    label(this, "Label1", "Left-Right Margins:", 120, 840, 1335, 195, false);
    txtLeftRight = edit("txtLeftRight", 1560, 720, 735, 375);
    label(this, "Label4", "max.:", 2355, 840, 375, 195, false);
    label(this, "lblMax2", "1.0", 2760, 840, 495, 225, true);
    label(this, "Label12", "min.:", 3480, 840, 330, 195, false);
    lblMinLeftRight = label(this, "lblMinLeftRight", "", 3840, 840, 750, 225, true);

    auto button = [this](const char* name, const char* text, double l) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(pxRect(l, 1440, 1000, 375));
        return b;
    };
    cmdCancel = button("cmdCancel", "Cancel", 2760);
    cmdApply = button("cmdApply", "Apply", 3840);
    cmdOK = button("cmdOK", "OK", 4920);
    // Enter is OK, Escape is Cancel.
    cmdOK->setDefault(true);

    auto box = [this](const char* title, double t, double h, const char* name, double boxH) {
        auto* frame = new QGroupBox(title, this);
        frame->setGeometry(pxRect(240, t, 5670, h));
        auto* text = new QPlainTextEdit(frame);
        text->setObjectName(name);
        text->setReadOnly(true);
        text->setGeometry(pxRect(120, 360, 5415, boxH));
        return text;
    };
    txtPrinter = box("DEFAULT PRINTER", 2160, 1455, "txtPrinter", 975);
    txtMargin = box("MARGIN ERROR", 3840, 2175, "txtMargin", 1575);
    fitCaptions(this);

    // The re-layout runs to completion before the dialog paints again, so
    // hiding it (which would end a modal dialog's loop) is not needed.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        toModel();
        const bool changed = model_.cmdApply();
        fromModel();
        if (changed && relayoutHandler_)
            relayoutHandler_();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        toModel();
        const bool done = model_.cmdOK();
        fromModel();
        if (done) {
            if (relayoutHandler_)
                relayoutHandler_();
            accept();
        }
    });
}

void FrmMargins::load() {
    model_.load();
    fromModel();
}

void FrmMargins::toModel() {
    model_.txtTopBottom = txtTopBottom->text().toStdString();
    model_.txtLeftRight = txtLeftRight->text().toStdString();
}

void FrmMargins::fromModel() {
    txtTopBottom->setText(QString::fromStdString(model_.txtTopBottom));
    txtLeftRight->setText(QString::fromStdString(model_.txtLeftRight));
    lblMinTop->setText(QString::fromStdString(model_.lblMinTop));
    lblMinLeftRight->setText(QString::fromStdString(model_.lblMinLeftRight));
    fitCaption(lblMinTop);
    fitCaption(lblMinLeftRight);
    txtPrinter->setPlainText(QString::fromStdString(model_.txtPrinter));
    // The error text uses CR LF line breaks.
    txtMargin->setPlainText(QString::fromStdString(model_.txtMargin).remove('\r'));
    QPalette pal = txtMargin->palette();
    pal.setColor(QPalette::Text, model_.txtMarginRed ? QColor(Qt::red) : palette().color(QPalette::Text));
    txtMargin->setPalette(pal);
}

bool FrmMargins::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtTopBottom || watched == txtLeftRight) && event->type() == QEvent::KeyPress) {
        const std::optional<int> typed = typedCharacter(*static_cast<QKeyEvent*>(event));
        if (typed && !MarginsDialog::acceptKey(*typed))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tess::ui
