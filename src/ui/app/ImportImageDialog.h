// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image...: the picture's chart previewed live while the user
// chooses where it goes, its size, its colours, dithering and background.
// The picture is sampled once per target and size; changing the colours,
// dithering or background only plans the cells again.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "app/ImportImage.h"

class QComboBox;
class QLabel;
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

    bool toNewChart() const;
    NewChartChoice newChartChoice() const;
    int columns() const; // 0: fitted into the grid
    ImportOptions options() const;
    // The plan the preview shows, on the grid it shows.
    const ImportPlan& plan() const { return plan_; }
    const QImage& preview() const { return preview_; }

    // Adds the libraries to the palette list, after "Free colors from the picture".
    void offerLibraries(std::vector<ImportLibraryChoice> libraries);

    // A cell of the preview picked as the background: its colour's cells stay empty.
    void pickBackgroundAt(QPoint previewPixel);

  private:
    void build();
    void resample(); // the target or the size changed
    void replan();   // colours, dithering or background changed
    void renderPreview();
    const CellGrid& grid() const;

    QImage picture_;
    const CellGrid* openChart_;
    std::unique_ptr<HeadlessChart> scratch_; // the new chart's layout
    ImportSamples samples_;
    ImportPlan plan_;
    QImage preview_;
    double previewScale_ = 1; // pixels per twip
    ColorValue picked_ = 16777215;
    bool havePicked_ = false;
    std::vector<ImportLibraryChoice> libraries_;

    QComboBox* target_ = nullptr;
    QComboBox* kind_ = nullptr;
    QSpinBox* density_ = nullptr;
    QComboBox* size_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* colours_ = nullptr;
    QComboBox* palette_ = nullptr;
    QComboBox* dither_ = nullptr;
    QComboBox* background_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace tess::ui
