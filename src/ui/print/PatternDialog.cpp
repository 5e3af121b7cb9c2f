// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/PatternDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ProcessError.h"
#include "ui/print/PatternExport.h"

namespace tess::ui {
namespace {

QDoubleSpinBox* marginBox(const char* name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(kMinMarginInches, kMaxMarginInches);
    box->setSingleStep(0.05);
    box->setDecimals(2);
    box->setSuffix(" in");
    return box;
}

QString count(int n, const char* one, const char* many) {
    return QString::number(n) + " " + (n == 1 ? one : many);
}

} // namespace

QString patternPagesText(const PatternLayout& l) {
    int kinds[4] = {};
    for (const PatternPage& p : l.pages)
        ++kinds[int(p.kind)];
    QStringList parts;
    parts << (kinds[0] == 1 ? QString("cover") : count(kinds[0], "cover page", "cover pages"));
    if (kinds[1])
        parts << count(kinds[1], "key page", "key pages");
    parts << count(kinds[2], "chart page", "chart pages");
    if (kinds[3])
        parts << count(kinds[3], "page of instructions", "pages of instructions");
    return count(int(l.pages.size()), "page", "pages") + ": " + parts.join(", ");
}

PatternDialog::PatternDialog(Purpose purpose, const Chart& chart, LibraryCatalogue* libraries,
                             const QStringList& printers, QWidget* parent)
    : QDialog(parent), purpose_(purpose), chart_(chart), libraries_(libraries) {
    setObjectName("frmPattern");
    setWindowTitle(purpose == Purpose::Print ? "Print Pattern" : "Export Pattern PDF");
    auto* form = new QFormLayout;
    comboPaper = new QComboBox(this);
    comboPaper->setObjectName("comboPaper");
    comboPaper->addItems({"Letter", "A4"});
    form->addRow("Paper:", comboPaper);
    comboOrientation = new QComboBox(this);
    comboOrientation->setObjectName("comboOrientation");
    comboOrientation->addItems({"Portrait", "Landscape"});
    form->addRow("Orientation:", comboOrientation);
    spinMarginTop = marginBox("spinMarginTop", this);
    spinMarginBottom = marginBox("spinMarginBottom", this);
    spinMarginLeft = marginBox("spinMarginLeft", this);
    spinMarginRight = marginBox("spinMarginRight", this);
    auto* margins = new QHBoxLayout;
    for (auto [label, box] : {std::pair{"Top", spinMarginTop}, std::pair{"Bottom", spinMarginBottom},
                              std::pair{"Left", spinMarginLeft}, std::pair{"Right", spinMarginRight}}) {
        margins->addWidget(new QLabel(label, this));
        margins->addWidget(box);
    }
    form->addRow("Margins:", margins);
    spinCellsPerInch = new QDoubleSpinBox(this);
    spinCellsPerInch->setObjectName("spinCellsPerInch");
    spinCellsPerInch->setRange(kMinCellsPerInch, kMaxCellsPerInch);
    spinCellsPerInch->setDecimals(1);
    spinCellsPerInch->setSingleStep(1);
    form->addRow("Cells per inch:", spinCellsPerInch);
    spinOverlap = new QSpinBox(this);
    spinOverlap->setObjectName("spinOverlap");
    spinOverlap->setRange(0, kMaxOverlap);
    spinOverlap->setSuffix(" rows and columns");
    form->addRow("Pages overlap by:", spinOverlap);
    comboShow = new QComboBox(this);
    comboShow->setObjectName("comboShow");
    comboShow->addItems({"Colors and symbols", "Symbols", "Colors"});
    if (!marksColoursWithSymbols(chart)) {
        comboShow->setEnabled(false);
        comboShow->setToolTip("A knitting chart shows its colors and keeps its stitch symbols.");
    }
    form->addRow("Cells show:", comboShow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    if (purpose == Purpose::Print) {
        auto* box = new QGroupBox("Printer", this);
        auto* printForm = new QFormLayout(box);
        comboPrinter = new QComboBox(box);
        comboPrinter->setObjectName("comboPrinter");
        comboPrinter->addItems(printers);
        printForm->addRow("Printer:", comboPrinter);
        spinCopies = new QSpinBox(box);
        spinCopies->setObjectName("spinCopies");
        spinCopies->setRange(1, 99);
        printForm->addRow("Copies:", spinCopies);
        optAllPages = new QRadioButton("All pages", box);
        optAllPages->setObjectName("optAllPages");
        optAllPages->setChecked(true);
        optPageRange = new QRadioButton("Pages", box);
        optPageRange->setObjectName("optPageRange");
        spinFromPage = new QSpinBox(box);
        spinFromPage->setObjectName("spinFromPage");
        spinToPage = new QSpinBox(box);
        spinToPage->setObjectName("spinToPage");
        auto* range = new QHBoxLayout;
        range->addWidget(optAllPages);
        range->addWidget(optPageRange);
        range->addWidget(spinFromPage);
        range->addWidget(new QLabel("to", box));
        range->addWidget(spinToPage);
        printForm->addRow("Print:", range);
        layout->addWidget(box);
        auto choose = [this] { optPageRange->setChecked(true); };
        connect(spinFromPage, &QSpinBox::valueChanged, this, choose);
        connect(spinToPage, &QSpinBox::valueChanged, this, choose);
        connect(spinFromPage, &QSpinBox::valueChanged, this,
                [this](int v) { spinToPage->setValue(std::max(spinToPage->value(), v)); });
    }
    lblPages = new QLabel(this);
    lblPages->setObjectName("lblPages");
    lblPages->setWordWrap(true);
    layout->addWidget(lblPages);
    auto* buttons = new QDialogButtonBox(this);
    cmdOK =
        buttons->addButton(purpose == Purpose::Print ? "Print" : "Export...", QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName("cmdCancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setOptions(defaultPatternOptions(chart));
    for (QComboBox* c : {comboPaper, comboOrientation, comboShow})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { update(); });
    for (QDoubleSpinBox* b :
         {spinMarginTop, spinMarginBottom, spinMarginLeft, spinMarginRight, spinCellsPerInch})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { update(); });
    connect(spinOverlap, &QSpinBox::valueChanged, this, [this] { update(); });
    update();
}

PatternOptions PatternDialog::options() const {
    PatternOptions o;
    o.page.paper = comboPaper->currentIndex() == 1 ? PaperSize::A4 : PaperSize::Letter;
    o.page.landscape = comboOrientation->currentIndex() == 1;
    o.page.marginTop = spinMarginTop->value();
    o.page.marginBottom = spinMarginBottom->value();
    o.page.marginLeft = spinMarginLeft->value();
    o.page.marginRight = spinMarginRight->value();
    o.cellsPerInch = spinCellsPerInch->value();
    o.overlap = spinOverlap->value();
    o.show = comboShow->currentIndex() == 1   ? CellDisplay::Symbols
             : comboShow->currentIndex() == 2 ? CellDisplay::Colors
                                              : CellDisplay::Both;
    return o;
}

void PatternDialog::setOptions(const PatternOptions& o) {
    comboPaper->setCurrentIndex(o.page.paper == PaperSize::A4 ? 1 : 0);
    comboOrientation->setCurrentIndex(o.page.landscape ? 1 : 0);
    spinMarginTop->setValue(o.page.marginTop);
    spinMarginBottom->setValue(o.page.marginBottom);
    spinMarginLeft->setValue(o.page.marginLeft);
    spinMarginRight->setValue(o.page.marginRight);
    spinCellsPerInch->setValue(o.cellsPerInch);
    spinOverlap->setValue(o.overlap);
    comboShow->setCurrentIndex(o.show == CellDisplay::Symbols ? 1 : o.show == CellDisplay::Colors ? 2 : 0);
}

QString PatternDialog::printerName() const {
    return comboPrinter ? comboPrinter->currentText() : QString();
}

int PatternDialog::copies() const {
    return spinCopies ? spinCopies->value() : 1;
}

int PatternDialog::firstPage() const {
    return optPageRange && optPageRange->isChecked() ? spinFromPage->value() : 1;
}

int PatternDialog::lastPage() const {
    return optPageRange && optPageRange->isChecked() ? spinToPage->value() : pageCount_;
}

void PatternDialog::update() {
    try {
        const PatternLayout layout = measurePattern(chart_, options(), libraries_);
        pageCount_ = int(layout.pages.size());
        lblPages->setText(patternPagesText(layout));
    } catch (const ProcessError& e) {
        pageCount_ = 0;
        lblPages->setText(QString::fromStdString(e.description()));
    }
    if (spinFromPage) {
        const bool range = optPageRange->isChecked();
        for (QSpinBox* s : {spinFromPage, spinToPage}) {
            const QSignalBlocker block(s);
            s->setRange(1, std::max(1, pageCount_));
        }
        if (!range) {
            const QSignalBlocker from(spinFromPage), to(spinToPage);
            spinFromPage->setValue(1);
            spinToPage->setValue(std::max(1, pageCount_));
        }
    }
    cmdOK->setEnabled(pageCount_ > 0 && (!comboPrinter || comboPrinter->count() > 0));
}

} // namespace tess::ui
