// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/CustomizeDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/ApplyLegend.h"
#include "app/MainController.h"
#include "chart/StitchTable.h"
#include "legend/ColorMixer.h"
#include "legend/LegendFileDialog.h"
#include "ui/app/SymbolArt.h"
#include "ui/legend/ColorDialog.h"
#include "ui/legend/LegendFilesDialog.h"
#include "ui/legend/LegendWidgets.h"
#include "ui/legend/LibraryPickerPanel.h"
#include "ui/platform/Twips.h"

namespace tess::ui {

namespace {

QFont boldArial(double points) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QPushButton* button(QWidget* parent, const char* caption, const char* name, double left, double width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(pxRect(left, 8160, width, 375));
    b->setAutoDefault(false);
    return b;
}

void setShowBox(QLabel* l, const ItemRow& r) {
    l->setText(QString::fromStdString(r.showCaption));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, legendColor(r.showForeColor));
    l->setPalette(pal);
}

} // namespace

CustomizeDialog::CustomizeDialog(CustomizeLegend& model, Prompter& prompter, std::string dataFolder,
                                 QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), dataFolder_(std::move(dataFolder)) {
    setObjectName("frmLegend");
    setWindowTitle(QString::fromStdString(model_.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(13755), px(8820));
    setFont(legendDialogFont());

    frameItems = new QGroupBox("PALETTE ITEMS", this);
    frameItems->setObjectName("frameItems");
    frameItems->setFont(boldArial(8.25));
    frameItems->setGeometry(pxRect(240, 240, 13250, 7170));
    frameItems->setAutoFillBackground(true);
    setBoxBackground(frameItems, 218 + 256 * 218 + 65536 * 200);

    // "&" in a caption is no access key here.
    frameHeading =
        new QGroupBox(QString::fromStdString(model_.headingCaption).replace("&", "&&"), frameItems);
    frameHeading->setObjectName("frameHeading");
    frameHeading->setFont(boldArial(8.25));
    frameHeading->setGeometry(pxRect(0, 210, 13250, 470));
    const std::pair<const char*, double> heads[8] = {
        {"Color", 300},   {"Description", 1090}, {"Symbol", 3390}, {"Description", 4090},
        {"Symbol", 6390}, {"Description", 7390}, {"Symbol", 9690}, {"Description", 10990}};
    for (int k = 0; k < 8; ++k) {
        headings[k] = new QLabel(heads[k].first, frameHeading);
        headings[k]->setFont(legendDialogFont());
        headings[k]->move(px(heads[k].second), px(210));
        headings[k]->setVisible(k < 2 || model_.symbolHeadingsVisible);
    }

    label1 = new QLabel("Symbols do not apply to the Brick Grid", frameItems);
    label1->setObjectName("Label1");
    label1->setFont(boldArial(18));
    label1->move(px(5280), px(2640));
    label1->adjustSize();
    label1->setVisible(model_.label1Visible);

    (new QLabel("Click BOX to change. Y = show in legend, N = hide.", this))->move(px(1560), px(7560) - 6);
    (new QLabel("Click on a Numbered color item to customize color.", this))->move(px(2160), px(7800) - 6);

    cmdImport = button(this, "Import/Delete Legend File", "cmdImport", 240, 2300);
    cmdSave = button(this, "Save Current Legend to File", "cmdSave", 2640, 2300);
    cmdClearText = button(this, "Clear Text", "cmdClearText", 5280, 1000);
    cmdClearColors = button(this, "Clear Colors", "cmdClearColors", 6360, 1000);
    cmdRestore = button(this, "Restore Default List", "cmdRestore", 7440, 1935);
    cmdApply = button(this, "Apply to Project", "cmdApply", 10890, 1500);
    cmdClose = button(this, "Close", "cmdClose", 12480, 1000);

    // Each button runs its command on the model, then shows the model again.
    connect(cmdClearText, &QPushButton::clicked, this, [this] {
        model_.cmdClearText_Click();
        syncFromModel();
    });
    connect(cmdClearColors, &QPushButton::clicked, this, [this] {
        model_.cmdClearColors_Click();
        syncFromModel();
    });
    connect(cmdRestore, &QPushButton::clicked, this, [this] {
        model_.cmdRestore_Click();
        syncFromModel();
    });
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        model_.cmdApply_Click();
        syncFromModel();
    });
    connect(cmdClose, &QPushButton::clicked, this, &CustomizeDialog::reject);
    connect(cmdSave, &QPushButton::clicked, this, [this] { openLegendFiles(true); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { openLegendFiles(false); });

    syncFromModel();
}

void CustomizeDialog::setLibraries(LibraryCommands* libraries) {
    libraries_ = libraries;
    if (!libraries_ || cmdMatchLibrary)
        return;
    // Above "Apply to Project", beside the hints.
    cmdMatchLibrary = new QPushButton("Match Palette to Library...", this);
    cmdMatchLibrary->setObjectName("cmdMatchLibrary");
    cmdMatchLibrary->setGeometry(pxRect(10890, 7620, 2590, 375));
    cmdMatchLibrary->setAutoDefault(false);
    cmdMatchLibrary->show();
    connect(cmdMatchLibrary, &QPushButton::clicked, this, [this] {
        const std::string name = chooseLibrary(libraries_->catalogue(), libraries_->startingLibrary(), this);
        if (!name.empty())
            libraries_->matchCustomized(model_, name, [this] { syncFromModel(); });
    });
}

void CustomizeDialog::syncFromModel() {
    if (builtGeneration_ != model_.rowsGeneration())
        rebuildRows();
    else
        refreshRows();
}

void CustomizeDialog::rebuildRows() {
    // The frame stays hidden while its rows are made, and is shown once.
    frameItems->setVisible(false);
    for (RowWidgets& w : rows_) {
        delete w.number;
        delete w.box;
        delete w.show;
        delete w.description;
    }
    rows_.clear();
    const QFont numberFont = [] {
        QFont f("Arial");
        f.setPointSizeF(8.25);
        return f;
    }();
    const QFont boxFont = boldArial(9.75);
    const QFont showFont = boldArial(8.25);
    auto at = [](QWidget* w, const TwipRect& r) { w->setGeometry(pxRect(r.left, r.top, r.width, r.height)); };

    rows_.reserve(model_.rows().size());
    for (const ItemRow& r : model_.rows()) {
        RowWidgets w;
        const bool color = r.kind == ItemRow::Kind::Color;
        if (color) {
            w.number = new QLabel(QString::number(r.number), frameItems);
            w.number->setObjectName("lblNum");
            w.number->setFont(numberFont);
            w.number->setAlignment(Qt::AlignCenter);
            at(w.number, r.numberRect);
            auto* box = new ClickLabel(frameItems);
            box->setObjectName("lblColor");
            box->setCursor(Qt::PointingHandCursor);
            const int number = r.number;
            connect(box, &ClickLabel::clicked, this, [this, number] { colorBoxClicked(number); });
            w.box = box;
        } else {
            w.box = new QLabel(frameItems);
            w.box->setObjectName(r.box == ItemRow::Box::TextSymbol ? "lblSymbol" : "imageSymb");
        }
        w.box->setFrameShape(QFrame::Box);
        w.box->setAlignment(Qt::AlignCenter);
        w.box->setFont(boxFont);
        at(w.box, r.boxRect);
        if (color)
            setBoxBackground(w.box, r.background);
        else if (r.box == ItemRow::Box::TextSymbol) {
            setBoxBackground(w.box, 16777215);
            w.box->setText(QString::fromStdString(r.caption));
        } else if (!r.picture.empty()) {
            w.box->setPixmap(symbolPicture(r.picture, r.span, w.box->size(), w.box->devicePixelRatioF()));
        }
        // A symbol's tip is the stitch's one name, as Counts and the written
        // instructions give it.
        if (!color) {
            const std::string key = r.box == ItemRow::Box::TextSymbol ? "symbol" + r.caption : r.picture;
            if (const StitchEntry* e = key.empty() ? nullptr : findStitch(key))
                w.box->setToolTip(QString::fromStdString(stitchLabel(*e)));
        }

        w.show = new ClickLabel(frameItems);
        w.show->setObjectName(color ? "lblShowColor" : "lblShowSymbol");
        w.show->setFrameShape(QFrame::Box);
        w.show->setAlignment(Qt::AlignCenter);
        w.show->setFont(showFont);
        w.show->setCursor(Qt::PointingHandCursor);
        setBoxBackground(w.show, 16777215);
        at(w.show, r.showRect);
        setShowBox(w.show, r);

        w.description = new QLineEdit(QString::fromStdString(r.description), frameItems);
        w.description->setObjectName(color ? "txtTextColor" : "txtTextSymbol");
        w.description->setFont(legendDialogFont());
        at(w.description, r.descriptionRect);

        const int entry = r.entry;
        if (color) {
            const int number = r.number;
            connect(w.show, &ClickLabel::clicked, this, [this, number] {
                model_.colorShowClicked(number);
                refreshRows();
            });
            connect(w.description, &QLineEdit::textEdited, this, [this, number](const QString& t) {
                model_.colorDescriptionChanged(number, t.toStdString());
            });
        } else {
            connect(w.show, &ClickLabel::clicked, this, [this, entry] {
                model_.symbolShowClicked(entry);
                refreshRows();
            });
            connect(w.description, &QLineEdit::textEdited, this, [this, entry](const QString& t) {
                model_.symbolDescriptionChanged(entry, t.toStdString());
            });
        }
        for (QWidget* widget : {static_cast<QWidget*>(w.number), static_cast<QWidget*>(w.box),
                                static_cast<QWidget*>(w.show), static_cast<QWidget*>(w.description)})
            if (widget)
                widget->show();
        rows_.push_back(w);
    }
    builtGeneration_ = model_.rowsGeneration();
    frameItems->setVisible(model_.frameItemsVisible);
}

void CustomizeDialog::refreshRows() {
    const std::vector<ItemRow>& rows = model_.rows();
    for (size_t k = 0; k < rows.size() && k < rows_.size(); ++k) {
        const ItemRow& r = rows[k];
        RowWidgets& w = rows_[k];
        if (r.kind == ItemRow::Kind::Color)
            setBoxBackground(w.box, r.background);
        setShowBox(w.show, r);
        const QString text = QString::fromStdString(r.description);
        if (w.description->text() != text) {
            const QSignalBlocker block(w.description);
            w.description->setText(text);
        }
    }
}

void CustomizeDialog::colorBoxClicked(int number) {
    ColorMixer mixer(prompter_);
    model_.openColorDialog(number, mixer);
    if (libraries_)
        // A picked library colour names itself in place of any description
        // that holds no words of the user's own.
        mixer.setDescriptionTarget([this](int slot, const std::string& description) {
            const auto entry = static_cast<size_t>(slot - 1);
            if (entry < model_.workColors.size())
                model_.colorDescriptionChanged(slot, pickedDescription(libraries_->catalogue(),
                                                                       model_.workColors[entry].description,
                                                                       description));
        });
    ColorDialog dialog(mixer, this, libraries_ ? &libraries_->catalogue() : nullptr,
                       libraries_ ? libraries_->startingLibrary() : "");
    if (dialog.picker)
        connect(dialog.picker, &LibraryPickerPanel::libraryChosen, this,
                [this](const QString& name) { libraries_->rememberLibrary(name.toStdString()); });
    // Apply writes the colour box at once; the dialog stays open.
    connect(dialog.cmdApply, &QPushButton::clicked, this, [this] { refreshRows(); });
    runModal(dialog);
    model_.colorDialogClosed(number);
    refreshRows();
}

void CustomizeDialog::openLegendFiles(bool save) {
    LegendFileDialog files(model_, dataFolder_, prompter_);
    if (!(save ? files.openSave() : files.openImportDelete()))
        return;
    LegendFilesDialog dialog(
        files, [this] { syncFromModel(); }, this);
    runModal(dialog);
}

void CustomizeDialog::reject() {
    if (model_.queryClose())
        QDialog::reject();
}

void CustomizeDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Thin lines from the two hints towards the first column.
    QPainter p(this);
    p.setPen(Qt::black);
    const double lines[4][4] = {
        {720, 7320, 720, 7920}, {1080, 7320, 1080, 7680}, {1080, 7680, 1440, 7680}, {720, 7920, 2040, 7920}};
    for (const auto& l : lines)
        p.drawLine(px(l[0]), px(l[1]), px(l[2]), px(l[3]));
}

void runCustomizeDialog(MainController& app, QWidget* parent, const std::function<void()>& afterApply) {
    AppState& s = app.state();
    CustomizeLegend model(s.chart.paletteColors, s.chart.paletteSymbols, !s.usesSquareSheet(), app.prompter(),
                          [&app, &afterApply](const auto& colors, const auto& symbols, const auto& recolour) {
                              applyCustomizedLegend(app, colors, symbols, recolour);
                              if (afterApply)
                                  afterApply();
                          });
    model.Form_Load();
    CustomizeDialog dialog(model, app.prompter(), s.dataFolder, parent);
    dialog.setLibraries(&app.libraries());
    runModal(dialog);
}

} // namespace tess::ui
