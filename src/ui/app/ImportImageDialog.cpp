// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ImportImageDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "ui/app/HeadlessChart.h"

namespace tess::ui {
namespace {

// The preview's side: this much on a screen with room for it, less on a
// small one (or a large scale factor), so the dialog stays on the screen.
constexpr int kPreviewSide = 480, kLeastPreviewSide = 160;

QColor qColour(ColorValue v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// The preview: a click picks the background colour.
class PreviewLabel : public QLabel {
  public:
    explicit PreviewLabel(std::function<void(QPoint)> onClick) : onClick_(std::move(onClick)) {}

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && !pixmap().isNull()) {
            // The picture sits in the label's centre.
            const QPoint offset((width() - pixmap().width()) / 2, (height() - pixmap().height()) / 2);
            onClick_(e->position().toPoint() - offset);
        }
    }

  private:
    std::function<void(QPoint)> onClick_;
};

} // namespace

ImportImageDialog::ImportImageDialog(const QImage& picture, const CellGrid* openChart, QWidget* parent)
    : QDialog(parent), picture_(picture.convertToFormat(QImage::Format_RGBA8888)),
      openChart_(openChart && openChart->allocated() ? openChart : nullptr) {
    setObjectName("frmImportImage");
    setWindowTitle("Import Image");
    build();
    resample();
}

ImportImageDialog::~ImportImageDialog() = default;

namespace {

// Spin boxes take more than the chart does, so a value past a limit is
// shown and said, not quietly changed to the limit.
constexpr int kSpinMost = 9999;
constexpr int kSheetLeastDensity = 3, kSheetMostDensity = 15;
// The bead sizes of a new brick chart as per-inch counts, largest first.
constexpr int kBeadSizesLargestFirst[] = {3, 5, 8};

QSlider* slider(const char* name, int most, int value) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(0, most);
    s->setValue(value);
    s->setPageStep(std::max(1, most / 10));
    return s;
}

} // namespace

void ImportImageDialog::build() {
    auto* form = new QFormLayout;
    target_ = new QComboBox;
    target_->setObjectName("comboImportTarget");
    target_->addItems({"The open chart", "A new chart", "A new chart of any size"});
    if (!openChart_) {
        // Only the new charts: the open chart's entry stays, greyed.
        target_->setCurrentIndex(1);
        if (auto* model = qobject_cast<QStandardItemModel*>(target_->model()))
            model->item(0)->setEnabled(false);
    }
    form->addRow("Chart:", target_);

    auto* newRow = new QHBoxLayout;
    kind_ = new QComboBox;
    kind_->setObjectName("comboImportGridType");
    kind_->addItems({"Squares", "Knitting", "Brick"});
    density_ = new QSpinBox;
    density_->setObjectName("spinImportDensity");
    density_->setRange(1, 99);
    density_->setValue(10);
    density_->setSuffix(" per inch");
    newRow->addWidget(kind_);
    newRow->addWidget(density_);
    form->addRow("New chart:", newRow);

    // A chart of any size is stitched on real fabric, or knitted at a gauge.
    fabric_ = new QComboBox;
    fabric_->setObjectName("comboImportFabric");
    for (int count : aidaCounts())
        fabric_->addItem(QString("Aida %1").arg(count), QVariant::fromValue(QPoint(count, 1)));
    for (int count : evenweaveCounts())
        for (int over : {1, 2})
            fabric_->addItem(QString("Evenweave %1 over %2").arg(count).arg(over == 1 ? "one" : "two"),
                             QVariant::fromValue(QPoint(-count, over)));
    fabric_->setCurrentText("Aida 14");
    stitchesPerInch_ = new QDoubleSpinBox;
    stitchesPerInch_->setObjectName("spinImportStitchesPerInch");
    rowsPerInch_ = new QDoubleSpinBox;
    rowsPerInch_->setObjectName("spinImportRowsPerInch");
    for (QDoubleSpinBox* gauge : {stitchesPerInch_, rowsPerInch_}) {
        gauge->setRange(1, 40);
        gauge->setDecimals(1);
        gauge->setSingleStep(0.5);
    }
    stitchesPerInch_->setValue(5);
    stitchesPerInch_->setSuffix(" st/in");
    rowsPerInch_->setValue(7);
    rowsPerInch_->setSuffix(" rows/in");
    auto* clothRow = new QHBoxLayout;
    clothRow->addWidget(fabric_);
    clothRow->addWidget(stitchesPerInch_);
    clothRow->addWidget(rowsPerInch_);
    form->addRow("Fabric or gauge:", clothRow);

    auto* sizeRow = new QHBoxLayout;
    size_ = new QComboBox;
    size_->setObjectName("comboImportSize");
    size_->addItems({"Fit to the sheet", "Columns"});
    columns_ = new QSpinBox;
    columns_->setObjectName("spinImportColumns");
    columns_->setRange(1, kSpinMost);
    columns_->setValue(40);
    sizeRow->addWidget(size_);
    sizeRow->addWidget(columns_);
    form->addRow("Size:", sizeRow);
    finished_ = new QLabel;
    finished_->setObjectName("lblImportFinishedSize");
    form->addRow("Finished size:", finished_);

    colours_ = new QSpinBox;
    colours_->setObjectName("spinImportColours");
    colours_->setRange(1, kSpinMost);
    colours_->setValue(8);
    form->addRow("Colors:", colours_);

    palette_ = new QComboBox;
    palette_->setObjectName("comboImportPalette");
    palette_->addItem("Free colors from the picture");
    form->addRow("Palette:", palette_);

    auto* ditherRow = new QHBoxLayout;
    dither_ = slider("sliderImportDither", 100, 0);
    dither_->setToolTip("Error diffusion between the colors: 0 none, 100 the whole error");
    ditherValue_ = new QLabel;
    ditherValue_->setMinimumWidth(ditherValue_->fontMetrics().horizontalAdvance("100%"));
    ditherRow->addWidget(dither_);
    ditherRow->addWidget(ditherValue_);
    form->addRow("Dithering:", ditherRow);

    auto* tidyRow = new QHBoxLayout;
    tidy_ = slider("sliderImportTidy", kMaxTidy, kDefaultTidy);
    tidy_->setToolTip(
        "Merges lone stitches, and regions of fewer cells than this, into the color around them");
    tidyValue_ = new QLabel;
    tidyValue_->setMinimumWidth(tidyValue_->fontMetrics().horizontalAdvance("Off"));
    tidyRow->addWidget(tidy_);
    tidyRow->addWidget(tidyValue_);
    form->addRow("Tidy:", tidyRow);

    background_ = new QComboBox;
    background_->setObjectName("comboImportBackground");
    background_->addItems(
        {"Transparent pixels", "The picture's border color", "Color clicked in the preview"});
    background_->setToolTip("Click the preview on a color to leave its cells empty");
    form->addRow("Empty cells:", background_);

    previewLabel_ = new PreviewLabel([this](QPoint p) { pickBackgroundAt(p); });
    previewLabel_->setObjectName("lblImportPreview");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // The settings beside it take about 500 logical pixels across.
        previewSide_ =
            std::clamp(std::min(room.width() - 500, room.height() - 160), kLeastPreviewSide, kPreviewSide);
    }
    previewLabel_->setFixedSize(previewSide_, previewSide_);
    previewLabel_->setAlignment(Qt::AlignCenter);
    previewLabel_->setToolTip("Click a color to leave its cells empty");
    previewLabel_->setCursor(Qt::CrossCursor);
    summary_ = new QLabel;
    summary_->setObjectName("lblImportSummary");
    summary_->setWordWrap(true);
    limit_ = new QLabel;
    limit_->setObjectName("lblImportLimit");
    limit_->setWordWrap(true);
    limit_->setStyleSheet("color: #B00020");
    limit_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(limit_);
    left->addStretch();
    left->addWidget(summary_);
    auto* right = new QVBoxLayout;
    right->addWidget(previewLabel_);
    right->addWidget(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right);

    auto enableNew = [this] {
        const bool fresh = toNewChart(), document = toDocument();
        kind_->setEnabled(fresh || document);
        // A brick chart is sized by its beads across; its bead size follows.
        density_->setEnabled(fresh && kind_->currentIndex() != 2);
        fabric_->setEnabled(document && kind_->currentIndex() == 0);
        stitchesPerInch_->setEnabled(document && kind_->currentIndex() == 1);
        rowsPerInch_->setEnabled(document && kind_->currentIndex() == 1);
        // A chart of any size has no sheet to fit: it is as many stitches across as asked.
        if (document && size_->currentIndex() != 1) {
            const QSignalBlocker quiet(size_);
            size_->setCurrentIndex(1);
            const QSignalBlocker quietColumns(columns_);
            columns_->setValue(100);
        }
        size_->setEnabled(!document);
        columns_->setEnabled(size_->currentIndex() == 1);
    };
    enableNew();
    auto showValues = [this] {
        ditherValue_->setText(QString::number(dither_->value()) + "%");
        tidyValue_->setText(tidy_->value() == 0 ? QString("Off") : QString::number(tidy_->value()));
    };
    showValues();
    for (QComboBox* box : {target_, kind_, size_})
        connect(box, &QComboBox::currentIndexChanged, this, [this, enableNew] {
            enableNew();
            resample();
        });
    for (QSpinBox* spin : {density_, columns_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { resample(); });
    connect(fabric_, &QComboBox::currentIndexChanged, this, [this] { resample(); });
    for (QDoubleSpinBox* gauge : {stitchesPerInch_, rowsPerInch_})
        connect(gauge, &QDoubleSpinBox::valueChanged, this, [this] { resample(); });
    connect(colours_, &QSpinBox::valueChanged, this, [this] { replan(); });
    connect(palette_, &QComboBox::currentIndexChanged, this, [this] {
        // Onto a library half strength, unless the user chose a strength.
        if (!ditherTouched_) {
            const QSignalBlocker quiet(dither_);
            dither_->setValue(palette_->currentIndex() > 0 ? kDefaultLibraryDither : 0);
            ditherValue_->setText(QString::number(dither_->value()) + "%");
        }
        replan();
    });
    for (QComboBox* box : {background_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { replan(); });
    for (QSlider* s : {dither_, tidy_})
        connect(s, &QSlider::valueChanged, this, [this, s, showValues] {
            if (s == dither_)
                ditherTouched_ = true;
            showValues();
            replan();
        });
}

bool ImportImageDialog::toNewChart() const {
    return target_->currentIndex() == 1 || (!openChart_ && target_->currentIndex() == 0);
}

bool ImportImageDialog::toDocument() const {
    return target_->currentIndex() == 2;
}

DocumentShape ImportImageDialog::documentShape() const {
    static const GridKind kinds[] = {GridKind::Squares, GridKind::Knitting, GridKind::Brick};
    DocumentShape shape;
    shape.kind = kinds[std::clamp(kind_->currentIndex(), 0, 2)];
    shape.columns = columns_->value();
    shape.stitchesPerInch = stitchesPerInch_->value();
    shape.rowsPerInch = rowsPerInch_->value();
    return shape;
}

Fabric ImportImageDialog::fabric() const {
    const QPoint f = fabric_->currentData().toPoint();
    Fabric fabric;
    fabric.kind = f.x() > 0 ? "Aida" : "Evenweave";
    fabric.count = std::abs(f.x());
    fabric.over = f.y();
    return fabric;
}

NewChartChoice ImportImageDialog::newChartChoice() const {
    static const GridKind kinds[] = {GridKind::Squares, GridKind::Knitting, GridKind::Brick};
    const GridKind kind = kinds[std::clamp(kind_->currentIndex(), 0, 2)];
    return {kind, kind == GridKind::Brick ? brickPerInch_ : density_->value(), false};
}

int ImportImageDialog::columns() const {
    return size_->currentIndex() == 1 ? columns_->value() : 0;
}

void ImportImageDialog::offerLibraries(std::vector<ImportLibraryChoice> libraries) {
    libraries_ = std::move(libraries);
    for (const ImportLibraryChoice& library : libraries_)
        palette_->addItem(QString::fromStdString(library.name));
}

ImportOptions ImportImageDialog::options() const {
    ImportOptions o;
    o.colours = colours_->value();
    const int library = palette_->currentIndex() - 1;
    if (library >= 0 && library < static_cast<int>(libraries_.size()))
        o.library = libraries_[library].colours;
    o.dither = dither_->value();
    o.tidy = tidy_->value();
    switch (background_->currentIndex()) {
    case 1:
        o.background = ImportBackground::Border;
        break;
    case 2:
        o.background = havePicked_ ? ImportBackground::Colour : ImportBackground::None;
        o.backgroundColour = picked_;
        break;
    default:
        o.background = ImportBackground::None;
        break;
    }
    return o;
}

QString ImportImageDialog::limitProblem() const {
    QStringList problems;
    const bool brick = kind_->currentIndex() == 2;
    if (toNewChart() && !brick &&
        (density_->value() < kSheetLeastDensity || density_->value() > kSheetMostDensity))
        problems << QString(
                        "A sheet takes %1 to %2 squares, or stitches and rows, per inch; %3 is past that.")
                        .arg(kSheetLeastDensity)
                        .arg(kSheetMostDensity)
                        .arg(density_->value());
    if (!toDocument() && size_->currentIndex() == 1 && columns_->value() > fittedColumns_ &&
        fittedColumns_ > 0)
        problems << QString("At most %1 %2 across fit this picture on the sheet; %3 is past that.")
                        .arg(fittedColumns_)
                        .arg(brick && toNewChart() ? "beads" : "columns")
                        .arg(columns_->value());
    const int mostColours = toDocument() ? kImportMaxDocumentColours : kImportMaxColours;
    if (colours_->value() < kImportMinColours || colours_->value() > mostColours)
        problems << QString("A %1 holds %2 to %3 colors; %4 is past that.")
                        .arg(toDocument() ? "chart of any size" : "sheet")
                        .arg(kImportMinColours)
                        .arg(mostColours)
                        .arg(colours_->value());
    if (toDocument()) {
        const DocumentShape shape = documentShape();
        const int rows = documentRowsFor(shape, picture_.width(), picture_.height());
        if (shape.columns > kMaxDocumentSide)
            problems << QString("A chart of any size has 1 to %1 columns; %2 is past that.")
                            .arg(kMaxDocumentSide)
                            .arg(shape.columns);
        else if (rows > kMaxDocumentSide)
            problems << QString("At %1 columns this picture is %2 rows high; a chart has at most %3 rows "
                                "(this picture fits %4 columns or fewer).")
                            .arg(shape.columns)
                            .arg(rows)
                            .arg(kMaxDocumentSide)
                            .arg(documentColumnsWithin(shape, picture_.width(), picture_.height(),
                                                       kMaxDocumentSide));
    }
    return problems.join('\n');
}

void ImportImageDialog::showLimits() {
    const QString problem = limitProblem();
    limit_->setText(problem);
    limit_->setVisible(!problem.isEmpty());
    // While a value is past its limit the preview is of the last values
    // within them, and the summary says so rather than seem to describe
    // what the boxes now show.
    summary_->setText(problem.isEmpty() || noCells_
                          ? summaryText_
                          : "The preview keeps the last chart within the limits: " + summaryText_);
    ok_->setEnabled(problem.isEmpty() && !noCells_);
}

const CellGrid& ImportImageDialog::grid() const {
    if (toDocument())
        return documentGrid_;
    return toNewChart() ? scratch_->state().chart.cells : *openChart_;
}

void ImportImageDialog::resample() {
    if (toDocument()) {
        const DocumentShape shape = documentShape();
        const int rows = documentRowsFor(shape, picture_.width(), picture_.height());
        finished_->setText(QString::fromStdString(finishedSizeText(shape, fabric(), rows)) +
                           QString(" - %1 x %2 %3")
                               .arg(shape.columns)
                               .arg(rows)
                               .arg(shape.kind == GridKind::Brick ? "beads" : "stitches"));
        if (!limitProblem().isEmpty()) {
            showLimits();
            return;
        }
        documentGrid_ = documentSamplingGrid(shape, rows);
        fittedColumns_ = shape.columns;
        const PictureView view{picture_.constBits(), picture_.width(), picture_.height(),
                               static_cast<std::ptrdiff_t>(picture_.bytesPerLine())};
        samples_ = sampleChart(documentGrid_, view, 0, true);
        replan();
        return;
    }
    finished_->setText("As the sheet prints");
    const bool brick = kind_->currentIndex() == 2;
    if (toNewChart() &&
        (brick || (density_->value() >= kSheetLeastDensity && density_->value() <= kSheetMostDensity))) {
        auto layNew = [this] {
            scratch_ = std::make_unique<HeadlessChart>(QDir::tempPath().toStdString());
            newChartForImport(scratch_->app(), newChartChoice());
            return fittedColumns(grid(), picture_.width(), picture_.height());
        };
        if (brick) {
            // The largest beads that hold the beads asked for across.
            for (int perInch : kBeadSizesLargestFirst) {
                brickPerInch_ = perInch;
                if (layNew() >= columns() && columns() > 0)
                    break;
            }
        } else {
            layNew();
        }
    }
    if (toNewChart() && !scratch_) {
        showLimits();
        return;
    }
    fittedColumns_ = fittedColumns(grid(), picture_.width(), picture_.height());
    if (!limitProblem().isEmpty()) {
        showLimits();
        return;
    }
    const PictureView view{picture_.constBits(), picture_.width(), picture_.height(),
                           static_cast<std::ptrdiff_t>(picture_.bytesPerLine())};
    samples_ = sampleChart(grid(), view, columns());
    replan();
}

void ImportImageDialog::replan() {
    if (!limitProblem().isEmpty()) {
        showLimits();
        return;
    }
    plan_ = planImport(samples_, options());
    renderPreview();
    showLimits();
}

void ImportImageDialog::renderPreview() {
    preview_ = QImage();
    if (samples_.width <= 0 || samples_.height <= 0) {
        previewLabel_->setPixmap(QPixmap());
        noCells_ = true;
        summaryText_ = "The picture gives no cells: the chart has no cells for it.";
        return;
    }
    previewScale_ = std::min(previewSide_ / samples_.width, previewSide_ / samples_.height);
    const int w = std::max(1, static_cast<int>(samples_.width * previewScale_));
    const int h = std::max(1, static_cast<int>(samples_.height * previewScale_));
    preview_ = QImage(w, h, QImage::Format_RGB32);
    preview_.fill(Qt::white);
    QPainter painter(&preview_);
    const CellGrid& cells = grid();
    for (int r = 1; r <= plan_.rows; ++r)
        for (int c = 1; c <= plan_.cols; ++c) {
            const GridCell& cell = cells(r, c);
            if (cell.color == "skip")
                continue;
            const QRectF rect(
                (cell.left - samples_.left) * previewScale_, (cell.top - samples_.top) * previewScale_,
                (cell.right - cell.left) * previewScale_, (cell.bottom - cell.top) * previewScale_);
            if (rect.left() >= w || rect.top() >= h || rect.right() <= 0 || rect.bottom() <= 0)
                continue;
            const std::string& colour =
                plan_.cellColors[static_cast<size_t>(r - 1) * static_cast<size_t>(plan_.cols) +
                                 static_cast<size_t>(c - 1)];
            if (colour.empty()) {
                if (rect.width() >= 4)
                    painter.fillRect(rect.adjusted(0, 0, -1, -1), QColor(248, 248, 248));
                continue;
            }
            painter.fillRect(rect, qColour(std::stoi(colour)));
        }
    painter.end();
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    const PictureView view{picture_.constBits(), picture_.width(), picture_.height(),
                           static_cast<std::ptrdiff_t>(picture_.bytesPerLine())};
    const std::string why = noCellsReason(view, samples_, plan_);
    noCells_ = !why.empty();
    if (noCells_) {
        summaryText_ = QString::fromStdString("The picture gives no cells: " + why + ".");
        return;
    }
    summaryText_ = QString("%1 x %2 cells, %3 colors, %4% lone stitches")
                       .arg(samples_.usedCols)
                       .arg(samples_.usedRows)
                       .arg(plan_.palette.size())
                       .arg(100 * plan_.confetti.share(), 0, 'f', 1);
}

void ImportImageDialog::pickBackgroundAt(QPoint previewPixel) {
    if (preview_.isNull() || !preview_.rect().contains(previewPixel))
        return;
    // The cell under the click, by its centre's nearness.
    const double x = samples_.left + previewPixel.x() / previewScale_;
    const double y = samples_.top + previewPixel.y() / previewScale_;
    const CellGrid& cells = grid();
    for (int r = 1; r <= samples_.rows; ++r)
        for (int c = 1; c <= samples_.cols; ++c) {
            const GridCell& cell = cells(r, c);
            const size_t i =
                static_cast<size_t>(r - 1) * static_cast<size_t>(samples_.cols) + static_cast<size_t>(c - 1);
            if (cell.color == "skip" || !samples_.present[i] || x < cell.left || x >= cell.right ||
                y < cell.top || y >= cell.bottom)
                continue;
            const PaletteColour colour = roundToSrgb(samples_.lab[i]);
            picked_ = colour.r + 256 * colour.g + 65536 * colour.b;
            havePicked_ = true;
            background_->setToolTip(QString::fromStdString("Picked: " + hexColourText(picked_)));
            if (background_->currentIndex() != 2)
                background_->setCurrentIndex(2); // plans again
            else
                replan();
            return;
        }
}

} // namespace tess::ui
