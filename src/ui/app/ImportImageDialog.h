// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image...: the picture's chart previewed live while the user
// chooses where it goes, its size, its colors, dithering, tidy and
// background. The picture is sampled once per target and size; changing the
// colors, dithering, tidy or background only plans the cells again. A value
// past what the chart takes is said beside the controls, never clamped, and
// OK waits until every value is within its limits and the picture gives
// cells.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "app/ImportImage.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tess::ui {

class HeadlessChart;

// A thread or bead library the palette may be taken from.
struct ImportLibraryChoice {
    std::string name;
    std::vector<PaletteCandidate> colours;
};

class ImportImageDialog : public QDialog {
  public:
    // picture: decoded RGBA8888; openChart: the open chart's cells, or
    // nullptr when no project is open (then only a new chart is offered).
    ImportImageDialog(const QImage& picture, const CellGrid* openChart, QWidget* parent = nullptr);
    ~ImportImageDialog() override;

    bool toNewChart() const; // a new .kgd sheet
    NewChartChoice newChartChoice() const;
    // A new chart of any size, written as a Tessarine document: its shape
    // (kind, stitches or beads across) and fabric.
    bool toDocument() const;
    DocumentShape documentShape() const;
    Fabric fabric() const;
    int columns() const; // 0: fitted into the grid
    ImportOptions options() const;
    // The plan the preview shows, on the grid it shows.
    const ImportPlan& plan() const { return plan_; }
    const QImage& preview() const { return preview_; }

    // Adds the libraries to the palette list, after "Free colors from the picture".
    void offerLibraries(std::vector<ImportLibraryChoice> libraries);

    // A cell of the preview picked as the background: its colour's cells stay empty.
    void pickBackgroundAt(QPoint previewPixel);

    // What is past a limit, in words for the user; "" when every value is
    // within its limits.
    QString limitProblem() const;

  private:
    void build();
    void resample(); // the target or the size changed
    void replan();   // colours, dithering, tidy or background changed
    void renderPreview();
    void showLimits();
    const CellGrid& grid() const;

    QImage picture_;
    const CellGrid* openChart_;
    std::unique_ptr<HeadlessChart> scratch_; // the new chart's layout
    ImportSamples samples_;
    ImportPlan plan_;
    QImage preview_;
    double previewScale_ = 1; // pixels per twip
    int previewSide_ = 480;   // the preview's width and height
    ColorValue picked_ = 16777215;
    bool havePicked_ = false;
    std::vector<ImportLibraryChoice> libraries_;

    QComboBox* target_ = nullptr;
    QComboBox* kind_ = nullptr;
    QSpinBox* density_ = nullptr;
    QComboBox* fabric_ = nullptr;
    QDoubleSpinBox* stitchesPerInch_ = nullptr;
    QDoubleSpinBox* rowsPerInch_ = nullptr;
    QLabel* finished_ = nullptr;
    CellGrid documentGrid_; // the document's cells, laid out for sampling
    QComboBox* size_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* colours_ = nullptr;
    QComboBox* palette_ = nullptr;
    QSlider* dither_ = nullptr;
    QLabel* ditherValue_ = nullptr;
    bool ditherTouched_ = false; // the user moved it: a library no longer sets it
    QSlider* tidy_ = nullptr;
    QLabel* tidyValue_ = nullptr;
    QComboBox* background_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* summary_ = nullptr;
    QString summaryText_; // what the preview shows: cells, colors, lone stitches
    QLabel* limit_ = nullptr;
    QPushButton* ok_ = nullptr;
    int fittedColumns_ = 0; // the most columns the picture spans on the grid
    int brickPerInch_ = 8;  // the bead size a new brick chart takes (see newChartChoice)
    bool noCells_ = false;
};

} // namespace tess::ui
