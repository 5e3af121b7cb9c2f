// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/NewDocumentDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tess::ui {
namespace {

QSpinBox* sideBox(const char* name, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(1, kMaxDocumentSide);
    box->setValue(value);
    box->setAccelerated(true);
    return box;
}

QDoubleSpinBox* gaugeBox(const char* name, double value) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(1, 30);
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setValue(value);
    return box;
}

} // namespace

NewDocumentDialog::NewDocumentDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewDocument");
    setWindowTitle("Chart of Any Size");
    auto* form = new QFormLayout;
    columns_ = sideBox("spinColumns", 100);
    rows_ = sideBox("spinRows", 100);
    kind_ = new QComboBox;
    kind_->setObjectName("comboKind");
    kind_->addItems({"Squares (cross stitch)", "Knitting", "Brick (beads)"});
    form->addRow("&Width, stitches or beads:", columns_);
    form->addRow("&Height, rows:", rows_);
    form->addRow("&Kind:", kind_);

    pages_ = new QStackedWidget;
    // Squares: the fabric.
    auto* squares = new QWidget;
    auto* sf = new QFormLayout(squares);
    sf->setContentsMargins(0, 0, 0, 0);
    fabric_ = new QComboBox;
    fabric_->setObjectName("comboFabric");
    for (const FabricChoice& c : fabricChoices())
        fabric_->addItem(QString("%1 %2").arg(c.kind).arg(c.count));
    fabric_->setCurrentText("Aida 14");
    over_ = new QComboBox;
    over_->setObjectName("comboOver");
    over_->addItems({"Over one thread", "Over two threads"});
    sf->addRow("&Fabric:", fabric_);
    sf->addRow("&Stitches:", over_);
    // Knitting: the gauge.
    auto* knitting = new QWidget;
    auto* kf = new QFormLayout(knitting);
    kf->setContentsMargins(0, 0, 0, 0);
    stitches_ = gaugeBox("spinStitchesPerInch", 5);
    rowGauge_ = gaugeBox("spinRowsPerInch", 7);
    kf->addRow("Stitches per &inch:", stitches_);
    kf->addRow("&Rows per inch:", rowGauge_);
    // Brick: the bead size and the way the rows run.
    auto* brick = new QWidget;
    auto* bf = new QFormLayout(brick);
    bf->setContentsMargins(0, 0, 0, 0);
    beadSize_ = new QComboBox;
    beadSize_->setObjectName("comboBeadSize");
    beadSize_->addItems({"0.125 inch", "0.187 inch", "0.25 inch"});
    beadSize_->setCurrentIndex(1);
    beadRows_ = new QComboBox;
    beadRows_->setObjectName("comboBeadRows");
    beadRows_->addItems({"Rows across", "Rows down"});
    bf->addRow("&Bead size:", beadSize_);
    bf->addRow("R&ows:", beadRows_);
    pages_->addWidget(squares);
    pages_->addWidget(knitting);
    pages_->addWidget(brick);

    finished_ = new QLabel;
    finished_->setObjectName("lblFinishedSize");
    finished_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(pages_);
    column->addWidget(finished_);
    column->addWidget(buttons);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int i) {
        pages_->setCurrentIndex(i);
        refresh();
    });
    for (QSpinBox* b : {columns_, rows_})
        connect(b, &QSpinBox::valueChanged, this, [this] { refresh(); });
    for (QDoubleSpinBox* b : {stitches_, rowGauge_})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });
    for (QComboBox* b : {fabric_, over_, beadSize_, beadRows_})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    refresh();
}

NewDocumentRequest NewDocumentDialog::request() const {
    NewDocumentRequest r;
    r.kind = kind_->currentIndex() == 1   ? GridKind::Knitting
             : kind_->currentIndex() == 2 ? GridKind::Brick
                                          : GridKind::Squares;
    r.cols = columns_->value();
    r.rows = rows_->value();
    const int f = fabric_->currentIndex();
    if (f >= 0 && f < static_cast<int>(fabricChoices().size())) {
        r.fabric.kind = fabricChoices()[static_cast<size_t>(f)].kind;
        r.fabric.count = fabricChoices()[static_cast<size_t>(f)].count;
    }
    r.fabric.over = over_->currentIndex() == 1 ? 2 : 1;
    r.stitchesPerInch = stitches_->value();
    r.rowsPerInch = rowGauge_->value();
    r.beadSizeIndex = beadSize_->currentIndex();
    r.brickOrientationIndex = beadRows_->currentIndex();
    return r;
}

QString NewDocumentDialog::finishedText() const {
    return finished_->text();
}

void NewDocumentDialog::refresh() {
    const NewDocumentRequest r = request();
    const std::string problem = newDocumentProblem(r);
    const std::string size = finishedSizeText(r);
    finished_->setText(problem.empty() ? QString::fromStdString("Finished size: " + size)
                                       : QString::fromStdString(problem));
}

std::optional<NewDocumentRequest> askNewDocument(QWidget* parent) {
    NewDocumentDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

} // namespace tess::ui
