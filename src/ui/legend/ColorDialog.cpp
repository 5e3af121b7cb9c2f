// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/ColorDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "ui/legend/LegendWidgets.h"
#include "ui/legend/LibraryPickerPanel.h"
#include "ui/platform/Twips.h"
#include "ui/platform/TypedKey.h"
#include "ui/platform/WindowFonts.h"

namespace tess::ui {

namespace {

ClickLabel* box(QWidget* parent, const QRect& r) {
    auto* l = new ClickLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setGeometry(r);
    return l;
}

} // namespace

ColorDialog::ColorDialog(ColorMixer& mixer, QWidget* parent, LibraryCatalogue* libraries,
                         const std::string& startLibrary)
    : QDialog(parent), mixer_(mixer) {
    setObjectName("frmColor");
    setWindowTitle("Custom Colors");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(5505), px(5685));
    setFont(windowsDialogFont());

    auto* prompt = new QLabel("You are Customizing color:", this);
    prompt->setObjectName("lblPrompt");
    prompt->move(px(360), px(240));
    lblNum = new QLabel(this);
    lblNum->setObjectName("lblNum");
    QFont numFont("MS Sans Serif", 12);
    numFont.setBold(true);
    lblNum->setFont(numFont);
    // Beside the prompt, wherever the font ends it.
    prompt->adjustSize();
    lblNum->move(std::max(px(2250), prompt->geometry().right() + 4), px(160));
    lblEdit = box(this, pxRect(2640, 135, 300, 300));
    // The swatch keeps clear of the number (two digits at most), so neither
    // covers the end of the prompt.
    const int numberRoom = std::max(px(2640 - 2250), QFontMetrics(numFont).horizontalAdvance("19") + 4);
    lblEdit->move(std::max(px(2640), lblNum->x() + numberRoom), px(135));
    lblEdit->setObjectName("lblEdit");

    auto* frame = new QGroupBox("Select and Customize a New Color", this);
    frame->setObjectName("frameColor");
    frame->setGeometry(pxRect(240, 720, 4980, 4695));
    for (int k = 0; k < 12; ++k) {
        wells[k] = box(frame, pxRect(240 + 360 * k, 360, 350, 350));
        wells[k]->setObjectName(QString("lbl%1").arg(k));
        setBoxBackground(wells[k], kColorPresets[k]);
        connect(wells[k], &ClickLabel::clicked, this, [this, k] {
            mixer_.presetClicked(k);
            syncFromModel();
        });
    }
    lblNew = box(frame, pxRect(240, 840, 4305, 495));
    lblNew->setObjectName("lblNew");

    const char* names[3] = {"Red", "Green", "Blue"};
    const double captionTops[3] = {1695, 2400, 3120};
    const double sliderTops[3] = {1905, 2595, 3300};
    const double boxTops[3] = {1995, 2700, 3405};
    for (int c = 0; c < 3; ++c) {
        const auto channel = static_cast<ColorMixer::Channel>(c);
        (new QLabel(names[c], frame))->move(px(300), px(captionTops[c]));
        auto* s = new QSlider(Qt::Horizontal, frame);
        s->setObjectName(QString("slider") + names[c]);
        s->setGeometry(pxRect(195, sliderTops[c], 3900, 400));
        s->setRange(0, 255);
        s->setSingleStep(1);
        s->setPageStep(5);
        // Change comes when a move ends or the value is set; Scroll while dragging.
        s->setTracking(false);
        connect(s, &QSlider::valueChanged, this, [this, channel](int v) {
            mixer_.sliderChange(channel, v);
            syncFromModel();
        });
        connect(s, &QSlider::sliderMoved, this, [this, channel](int v) {
            mixer_.sliderScroll(channel, v);
            syncFromModel();
        });
        sliders[c] = s;

        auto* t = new QLineEdit(frame);
        t->setObjectName(QString("txt") + names[c]);
        t->setGeometry(pxRect(4100, boxTops[c], 495, 300));
        t->installEventFilter(this);
        connect(t, &QLineEdit::textEdited, this, [this, channel](const QString& text) {
            mixer_.textChange(channel, text.toStdString());
            syncFromModel();
        });
        boxes[c] = t;
    }

    cmdApply = new QPushButton("Apply", frame);
    cmdApply->setObjectName("cmdApply");
    cmdApply->setGeometry(pxRect(2640, 4080, 1000, 375));
    cmdApply->setAutoDefault(false);
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        mixer_.cmdApply_Click();
        syncFromModel();
    });
    cmdClose = new QPushButton("Close", frame);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(pxRect(3720, 4080, 1000, 375));
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    if (libraries) {
        // The picker to the right of the mixer, as tall as its frame, and
        // wide enough for the longest library name.
        constexpr double kPickerWidth = 3600;
        picker = new LibraryPickerPanel(*libraries, startLibrary, this);
        const int width = std::max(px(kPickerWidth - 240), picker->cboLibrary->sizeHint().width());
        setFixedSize(px(5505 + 240) + width, px(5685));
        picker->setGeometry(px(5505), px(720), width, px(4695));
        connect(picker, &LibraryPickerPanel::picked, this, [this](int colour, const QString& description) {
            mixer_.libraryColourPicked(colour, description.toStdString());
            syncFromModel();
        });
    }

    syncFromModel();
    fitCaptions(this);
}

int ColorDialog::boxIndex(QObject* o) const {
    for (int c = 0; c < 3; ++c)
        if (boxes[c] == o)
            return c;
    return -1;
}

bool ColorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int c = boxIndex(watched);
    if (c >= 0) {
        const auto channel = static_cast<ColorMixer::Channel>(c);
        if (event->type() == QEvent::KeyPress) {
            // Only keys that type a character (and backspace) meet the filter.
            const std::optional<int> typed = typedCharacter(*static_cast<QKeyEvent*>(event));
            if (typed && !mixer_.keyPress(channel, *typed))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // A message box or another window taking the focus is no LostFocus.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                mixer_.lostFocus(channel);
                syncFromModel();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColorDialog::syncFromModel() {
    lblNum->setText(QString::number(mixer_.lblNum()));
    lblNum->adjustSize();
    setBoxBackground(lblEdit, mixer_.lblEdit());
    setBoxBackground(lblNew, mixer_.lblNew());
    for (int c = 0; c < 3; ++c) {
        const auto channel = static_cast<ColorMixer::Channel>(c);
        if (!sliders[c]->isSliderDown()) {
            const QSignalBlocker block(sliders[c]);
            sliders[c]->setValue(mixer_.slider(channel));
        }
        const QString text = QString::fromStdString(mixer_.text(channel));
        if (boxes[c]->text() != text) {
            const QSignalBlocker block(boxes[c]);
            boxes[c]->setText(text);
            boxes[c]->setCursorPosition(static_cast<int>(mixer_.caret(channel)));
        }
    }
    if (picker)
        picker->setReference(mixer_.lblNew());
    const int focus = mixer_.takeFocusBox();
    if (focus >= 0 && focus < 3)
        boxes[focus]->setFocus();
}

} // namespace tess::ui
