// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ImportImageDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/app/HeadlessChart.h"

namespace tess::ui {
namespace {

constexpr int kPreviewSide = 480;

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

void ImportImageDialog::build() {
    auto* form = new QFormLayout;
    target_ = new QComboBox;
    target_->setObjectName("comboImportTarget");
    target_->addItems({"The open chart", "A new chart"});
    if (!openChart_) {
        target_->setCurrentIndex(1);
        target_->setEnabled(false);
    }
    form->addRow("Chart:", target_);

    auto* newRow = new QHBoxLayout;
    kind_ = new QComboBox;
    kind_->setObjectName("comboImportGridType");
    kind_->addItems({"Squares", "Knitting", "Brick"});
    density_ = new QSpinBox;
    density_->setObjectName("spinImportDensity");
    density_->setRange(3, 15);
    density_->setValue(10);
    density_->setSuffix(" per inch");
    newRow->addWidget(kind_);
    newRow->addWidget(density_);
    form->addRow("New chart:", newRow);

    auto* sizeRow = new QHBoxLayout;
    size_ = new QComboBox;
    size_->setObjectName("comboImportSize");
    size_->addItems({"Fit to the sheet", "Columns"});
    columns_ = new QSpinBox;
    columns_->setObjectName("spinImportColumns");
    columns_->setRange(1, 999);
    columns_->setValue(40);
    sizeRow->addWidget(size_);
    sizeRow->addWidget(columns_);
    form->addRow("Size:", sizeRow);

    colours_ = new QSpinBox;
    colours_->setObjectName("spinImportColours");
    colours_->setRange(kImportMinColours, kImportMaxColours);
    colours_->setValue(8);
    form->addRow("Colors:", colours_);

    palette_ = new QComboBox;
    palette_->setObjectName("comboImportPalette");
    palette_->addItem("Free colors from the picture");
    form->addRow("Palette:", palette_);

    dither_ = new QComboBox;
    dither_->setObjectName("comboImportDither");
    dither_->addItems({"None", "Error diffusion"});
    form->addRow("Dithering:", dither_);

    background_ = new QComboBox;
    background_->setObjectName("comboImportBackground");
    background_->addItems(
        {"Transparent pixels", "The picture's border colour", "Colour picked in the preview"});
    form->addRow("Empty cells:", background_);

    previewLabel_ = new PreviewLabel([this](QPoint p) { pickBackgroundAt(p); });
    previewLabel_->setObjectName("lblImportPreview");
    previewLabel_->setFixedSize(kPreviewSide, kPreviewSide);
    previewLabel_->setAlignment(Qt::AlignCenter);
    previewLabel_->setToolTip("Click a colour to leave its cells empty");
    summary_ = new QLabel;
    summary_->setObjectName("lblImportSummary");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    left->addWidget(summary_);
    auto* right = new QVBoxLayout;
    right->addWidget(previewLabel_);
    right->addWidget(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right);

    auto enableNew = [this] {
        const bool fresh = toNewChart();
        kind_->setEnabled(fresh);
        density_->setEnabled(fresh);
        columns_->setEnabled(size_->currentIndex() == 1);
    };
    enableNew();
    for (QComboBox* box : {target_, kind_, size_})
        connect(box, &QComboBox::currentIndexChanged, this, [this, enableNew] {
            enableNew();
            resample();
        });
    for (QSpinBox* spin : {density_, columns_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { resample(); });
    connect(colours_, &QSpinBox::valueChanged, this, [this] { replan(); });
    for (QComboBox* box : {palette_, dither_, background_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { replan(); });
}

bool ImportImageDialog::toNewChart() const {
    return !openChart_ || target_->currentIndex() == 1;
}

NewChartChoice ImportImageDialog::newChartChoice() const {
    static const GridKind kinds[] = {GridKind::Squares, GridKind::Knitting, GridKind::Brick};
    return {kinds[std::clamp(kind_->currentIndex(), 0, 2)], density_->value(), false};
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
    o.dither = dither_->currentIndex() == 1;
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

const CellGrid& ImportImageDialog::grid() const {
    return toNewChart() ? scratch_->state().chart.cells : *openChart_;
}

void ImportImageDialog::resample() {
    if (toNewChart()) {
        scratch_ = std::make_unique<HeadlessChart>(QDir::tempPath().toStdString());
        newChartForImport(scratch_->app(), newChartChoice());
    }
    const PictureView view{picture_.constBits(), picture_.width(), picture_.height(),
                           static_cast<std::ptrdiff_t>(picture_.bytesPerLine())};
    samples_ = sampleChart(grid(), view, columns());
    replan();
}

void ImportImageDialog::replan() {
    plan_ = planImport(samples_, options());
    renderPreview();
}

void ImportImageDialog::renderPreview() {
    preview_ = QImage();
    if (samples_.width <= 0 || samples_.height <= 0) {
        previewLabel_->setPixmap(QPixmap());
        summary_->setText("The chart has no cells for the picture.");
        return;
    }
    previewScale_ = std::min(kPreviewSide / samples_.width, kPreviewSide / samples_.height);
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
    summary_->setText(QString("%1 x %2 cells, %3 colors")
                          .arg(samples_.usedCols)
                          .arg(samples_.usedRows)
                          .arg(plan_.palette.size()));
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
