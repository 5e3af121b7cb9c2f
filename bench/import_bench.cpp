// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image: how close the chart's colours come to the picture,
// beside pngquant at the same number of colours, and how fast a large photo
// becomes a chart and the preview follows a change of colours.
//
//   tessarine_bench --benchmark_filter=Import
//
// Quality: each test picture is fitted to a 15-per-inch chart; every cell's
// area average (linear light) is the reference. The chart's cells and
// pngquant's pixels (pngquant --nofs --speed 1 K, given the same area
// averages as a picture of one pixel per cell) are compared with it by
// CIEDE2000: mean and 95th percentile per picture and K. pngquant is not
// needed to build or run anything else; without it its columns read -1.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestPictures.h"
#include "app/ImportImage.h"
#include "ui/app/HeadlessChart.h"
#include "ui/app/ImportImageDialog.h"
#include "ui/platform/PictureReader.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

struct Scratch {
    fs::path path = fs::temp_directory_path() / ("tessarine-import-bench-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(path); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// The densest square chart: 15 cells per inch on a portrait Letter page.
ui::HeadlessChart& denseChart() {
    static ui::HeadlessChart chart(scratch().path.string());
    static const bool made = newChartForImport(chart.app(), {GridKind::Squares, 15, false});
    if (!made)
        throw std::runtime_error("no chart");
    return chart;
}

struct Errors {
    double mean = -1, p95 = -1;
};

Errors summarise(std::vector<double> e) {
    if (e.empty())
        return {};
    std::sort(e.begin(), e.end());
    double sum = 0;
    for (double v : e)
        sum += v;
    const size_t at95 = std::min(e.size() - 1, static_cast<size_t>(std::ceil(0.95 * e.size())) - 1);
    return {sum / e.size(), e[at95]};
}

Lab labOfValue(int value) {
    return srgbToLab(value & 255, (value >> 8) & 255, (value >> 16) & 255);
}

Errors chartErrors(const ImportSamples& s, const ImportPlan& plan) {
    std::vector<double> e;
    for (size_t i = 0; i < s.present.size(); ++i)
        if (s.present[i] && !plan.cellColors[i].empty())
            e.push_back(deltaE2000(s.lab[i], labOfValue(std::stoi(plan.cellColors[i]))));
    return summarise(e);
}

// pngquant on the cells' area averages, one pixel per cell.
Errors pngquantErrors(const ImportSamples& s, int k) {
    const QString tool = QStandardPaths::findExecutable("pngquant");
    if (tool.isEmpty())
        return {};
    QImage cells(s.usedCols, s.usedRows, QImage::Format_RGB32);
    for (int r = 0; r < s.usedRows; ++r)
        for (int c = 0; c < s.usedCols; ++c) {
            const PaletteColour p = roundToSrgb(s.lab[static_cast<size_t>(r) * s.cols + c]);
            cells.setPixel(c, r, qRgb(p.r, p.g, p.b));
        }
    const QString in = QString::fromStdString((scratch().path / "cells.png").string());
    const QString out = QString::fromStdString((scratch().path / "cells-pngquant.png").string());
    cells.save(in);
    QProcess run;
    run.start(tool, {"--nofs", "--speed", "1", "--force", "--output", out, QString::number(k), in});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    const QImage quantised = QImage(out).convertToFormat(QImage::Format_RGB32);
    std::vector<double> e;
    for (int r = 0; r < s.usedRows; ++r)
        for (int c = 0; c < s.usedCols; ++c) {
            const size_t i = static_cast<size_t>(r) * s.cols + c;
            if (!s.present[i])
                continue;
            const QRgb q = quantised.pixel(c, r);
            e.push_back(deltaE2000(s.lab[i], srgbToLab(qRed(q), qGreen(q), qBlue(q))));
        }
    return summarise(e);
}

void BM_ImportQuality(benchmark::State& st) {
    const std::vector<test::TestPicture> pictures = test::testPictures(1200, 900);
    const test::TestPicture& picture = pictures[static_cast<size_t>(st.range(0))];
    const int k = static_cast<int>(st.range(1));
    const ImportSamples samples = sampleChart(denseChart().state().chart.cells, picture.view(), 0);
    ImportOptions options;
    options.colours = k;
    ImportPlan plan;
    for (auto _ : st)
        plan = planImport(samples, options);
    const Errors ours = chartErrors(samples, plan), theirs = pngquantErrors(samples, k);
    st.SetLabel(picture.name + (theirs.mean < 0 ? " (pngquant not installed: its columns read -1)" : ""));
    st.counters["cells"] = samples.usedCols * samples.usedRows;
    st.counters["colours"] = static_cast<double>(plan.palette.size());
    st.counters["dE_mean"] = ours.mean;
    st.counters["dE_p95"] = ours.p95;
    st.counters["pngquant_mean"] = theirs.mean;
    st.counters["pngquant_p95"] = theirs.p95;
}
BENCHMARK(BM_ImportQuality)
    ->ArgsProduct({{0, 1, 2}, {8, 16}})
    ->ArgNames({"picture", "K"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A 12-megapixel JPEG photo to a 15-per-inch chart, decoding included.
void BM_Import12MegapixelJpeg(benchmark::State& st) {
    const std::string path = (scratch().path / "photo.jpg").string();
    if (!fs::exists(path)) {
        const test::TestPicture photo = test::scenePicture(4000, 3000);
        QImage(photo.rgba.data(), photo.width, photo.height, photo.width * 4, QImage::Format_RGBA8888)
            .save(QString::fromStdString(path), "JPEG", 90);
    }
    const CellGrid& cells = denseChart().state().chart.cells;
    ImportOptions options;
    options.colours = static_cast<int>(st.range(0));
    for (auto _ : st) {
        const ui::PictureRead picture = ui::readPicture(QString::fromStdString(path));
        if (!picture.ok())
            throw std::runtime_error(picture.reason);
        const ImportPlan plan = planImport(sampleChart(cells, picture.view(), 0), options);
        benchmark::DoNotOptimize(plan.palette.data());
    }
}
BENCHMARK(BM_Import12MegapixelJpeg)->Arg(8)->Arg(16)->ArgName("K")->Unit(benchmark::kMillisecond);

// The dialog's preview after the colours spin box changes, on the densest
// chart, with and without error diffusion.
void BM_ImportPreviewColoursChange(benchmark::State& st) {
    const test::TestPicture photo = test::scenePicture(4000, 3000);
    const QImage image(photo.rgba.data(), photo.width, photo.height, photo.width * 4,
                       QImage::Format_RGBA8888);
    ui::ImportImageDialog dialog(image, &denseChart().state().chart.cells);
    auto* colours = dialog.findChild<QSpinBox*>("spinImportColours");
    dialog.findChild<QComboBox*>("comboImportDither")->setCurrentIndex(static_cast<int>(st.range(0)));
    int k = 8;
    for (auto _ : st) {
        k = k == 16 ? 8 : 16;
        colours->setValue(k);
        benchmark::DoNotOptimize(dialog.preview().constBits());
    }
}
BENCHMARK(BM_ImportPreviewColoursChange)->Arg(0)->Arg(1)->ArgName("dither")->Unit(benchmark::kMillisecond);

} // namespace
