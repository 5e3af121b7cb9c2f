// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image: how close the chart's colors come to the picture and
// how many lone stitches it leaves, beside pngquant at the same number of
// colors, and how fast a large photo becomes a chart and the preview follows
// a change of colors.
//
//   tessarine_bench --benchmark_filter=Import
//
// Quality: each picture (the photographs in bench/pictures and a logo drawn
// by code) is fitted to a 15-per-inch chart; every cell's area average
// (linear light) is the reference. The chart's cells are compared with it
// by CIEDE2000: mean and 95th percentile. "confetti" is the share of
// stitches with no stitch of their color among the eight around them
// (confetti4: among the four beside them). Ours is the import as the
// command line makes it by default: free colors undithered, library colors
// at dither 50, tidy 4; "untidy" is the same with tidy 0. pngquant
// (pngquant --speed 1 K, with its own dithering, as a user runs it) gets the
// same area averages as a picture of one pixel per cell; onto DMC each of
// its colors is then replaced by the nearest DMC thread (CIEDE2000).
// pngquant is not needed to build or run anything else; without it its
// columns read -1.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestPictures.h"
#include "app/ImportImage.h"
#include "colour/ColourLibrary.h"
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

// Palette indexes per cell, -1 where empty, from color texts or pixels.
template <class ColourAt> std::vector<int> indexesOf(size_t cells, ColourAt colourAt) {
    std::vector<int> chosen(cells, -1);
    std::vector<long> seen;
    for (size_t i = 0; i < cells; ++i) {
        const long v = colourAt(i);
        if (v < 0)
            continue;
        auto it = std::find(seen.begin(), seen.end(), v);
        chosen[i] = static_cast<int>(it - seen.begin());
        if (it == seen.end())
            seen.push_back(v);
    }
    return chosen;
}

// Lone stitches counted among the four cells beside each, for comparison.
double confetti4(const std::vector<int>& chosen, int rows, int cols) {
    size_t lone = 0, cells = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int k = chosen[static_cast<size_t>(r) * cols + c];
            if (k < 0)
                continue;
            ++cells;
            bool alone = true;
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int rr = r + dr, cc = c + dc;
                if (rr >= 0 && rr < rows && cc >= 0 && cc < cols &&
                    chosen[static_cast<size_t>(rr) * cols + cc] == k)
                    alone = false;
            }
            lone += alone;
        }
    return cells ? double(lone) / double(cells) : 0;
}

struct Quality {
    Errors errors;
    double confetti = -1, confetti4 = -1;
};

// Errors and lone stitches of a chart given its cells' colors (-1: empty).
template <class ColourAt> Quality qualityOf(const ImportSamples& s, ColourAt colourAt) {
    std::vector<double> e;
    for (size_t i = 0; i < s.present.size(); ++i)
        if (s.present[i] && colourAt(i) >= 0)
            e.push_back(deltaE2000(s.lab[i], labOfValue(static_cast<int>(colourAt(i)))));
    const std::vector<int> chosen = indexesOf(s.present.size(), colourAt);
    return {summarise(e), 100 * countConfetti(chosen, s.rows, s.cols, CellTouch::Squares).share(),
            100 * confetti4(chosen, s.rows, s.cols)};
}

Quality planQuality(const ImportSamples& s, const ImportPlan& plan) {
    return qualityOf(
        s, [&](size_t i) { return plan.cellColors[i].empty() ? -1L : std::stol(plan.cellColors[i]); });
}

// pngquant on the cells' area averages, one pixel per cell; onto a library,
// each of its colors replaced by the library's nearest.
Quality pngquantQuality(const ImportSamples& s, int k, const std::vector<PaletteCandidate>& library) {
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
    run.start(tool, {"--speed", "1", "--force", "--output", out, QString::number(k), in});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    const QImage quantised = QImage(out).convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, long> mapped;
    auto valueOf = [&](QRgb q) -> long {
        const long own = qRed(q) + 256L * qGreen(q) + 65536L * qBlue(q);
        if (library.empty())
            return own;
        auto [it, fresh] = mapped.try_emplace(q, 0);
        if (fresh) {
            const Lab lab = srgbToLab(qRed(q), qGreen(q), qBlue(q));
            double best = 1e300;
            for (const PaletteCandidate& c : library)
                if (const double e = deltaE2000(lab, labOfValue(static_cast<int>(c.color))); e < best) {
                    best = e;
                    it->second = static_cast<long>(c.color);
                }
        }
        return it->second;
    };
    return qualityOf(s, [&](size_t i) -> long {
        const int r = static_cast<int>(i) / s.cols, c = static_cast<int>(i) % s.cols;
        if (!s.present[i] || r >= s.usedRows || c >= s.usedCols)
            return -1;
        return valueOf(quantised.pixel(c, r));
    });
}

struct NamedPicture {
    std::string name;
    QImage image; // RGBA8888
};

// The photographs shipped for the measurement, then the logo drawn by code.
const std::vector<NamedPicture>& qualityPictures() {
    static const std::vector<NamedPicture> pictures = [] {
        std::vector<NamedPicture> out;
        for (const char* name : {"portrait", "cat", "still-life", "night", "stars"}) {
            const QImage image(QString(TESSARINE_BENCH_PICTURES_DIR) + "/" + name + ".jpg");
            if (image.isNull())
                throw std::runtime_error(std::string("cannot read the bench picture ") + name);
            out.push_back({name, image.convertToFormat(QImage::Format_RGBA8888)});
        }
        const test::TestPicture logo = test::logoPicture(360, 300);
        out.push_back({"logo", QImage(logo.rgba.data(), logo.width, logo.height, logo.width * 4,
                                      QImage::Format_RGBA8888)
                                   .copy()});
        return out;
    }();
    return pictures;
}

const std::vector<PaletteCandidate>& dmcThreads() {
    static const std::vector<PaletteCandidate> dmc = [] {
        ColourLibrary library;
        const std::string why =
            readLibraryFile(std::string(TESSARINE_LIBRARIES_DIR) + "/threads-dmc.csv", library);
        if (!why.empty())
            throw std::runtime_error(why);
        return paletteCandidates(library);
    }();
    return dmc;
}

void BM_ImportQuality(benchmark::State& st) {
    const NamedPicture& picture = qualityPictures().at(static_cast<size_t>(st.range(0)));
    const int k = static_cast<int>(st.range(1));
    const bool dmc = st.range(2) != 0;
    const PictureView view{picture.image.constBits(), picture.image.width(), picture.image.height(),
                           static_cast<std::ptrdiff_t>(picture.image.bytesPerLine())};
    const ImportSamples samples = sampleChart(denseChart().state().chart.cells, view, 0);
    ImportOptions options;
    options.colours = k;
    if (dmc) {
        options.library = dmcThreads();
        options.dither = kDefaultLibraryDither;
    }
    ImportPlan plan;
    for (auto _ : st)
        plan = planImport(samples, options);
    ImportOptions untidyOptions = options;
    untidyOptions.tidy = 0;
    const Quality ours = planQuality(samples, plan),
                  untidy = planQuality(samples, planImport(samples, untidyOptions));
    const Quality theirs = pngquantQuality(samples, k, dmc ? dmcThreads() : std::vector<PaletteCandidate>{});
    st.SetLabel(picture.name + (dmc ? " DMC" : " free") +
                (theirs.confetti < 0 ? " (pngquant not installed: its columns read -1)" : ""));
    st.counters["cells"] = samples.usedCols * samples.usedRows;
    st.counters["colours"] = static_cast<double>(plan.palette.size());
    st.counters["confetti"] = ours.confetti;
    st.counters["confetti4"] = ours.confetti4;
    st.counters["dE_mean"] = ours.errors.mean;
    st.counters["dE_p95"] = ours.errors.p95;
    st.counters["untidy_confetti"] = untidy.confetti;
    st.counters["untidy_dE_mean"] = untidy.errors.mean;
    st.counters["pngquant_confetti"] = theirs.confetti;
    st.counters["pngquant_confetti4"] = theirs.confetti4;
    st.counters["pngquant_mean"] = theirs.errors.mean;
    st.counters["pngquant_p95"] = theirs.errors.p95;
}
BENCHMARK(BM_ImportQuality)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {8, 16, 19}, {0, 1}})
    ->ArgNames({"picture", "K", "dmc"})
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
    // scaled 1: as the command line reads it for a sheet, no more pixels than
    // the cells need; scaled 0: every pixel, as the dialog reads it.
    const QSize need = st.range(1) ? QSize(cells.cols(), cells.rows()) : QSize();
    for (auto _ : st) {
        const ui::PictureRead picture = ui::readPicture(QString::fromStdString(path), need);
        if (!picture.ok())
            throw std::runtime_error(picture.reason);
        const ImportPlan plan = planImport(sampleChart(cells, picture.view(), 0), options);
        benchmark::DoNotOptimize(plan.palette.data());
    }
}
BENCHMARK(BM_Import12MegapixelJpeg)
    ->ArgsProduct({{8, 16}, {1, 0}})
    ->ArgNames({"K", "scaled"})
    ->Unit(benchmark::kMillisecond);

// The dialog's preview after the colours spin box changes, on the densest
// chart, with and without error diffusion.
void BM_ImportPreviewColoursChange(benchmark::State& st) {
    const test::TestPicture photo = test::scenePicture(4000, 3000);
    const QImage image(photo.rgba.data(), photo.width, photo.height, photo.width * 4,
                       QImage::Format_RGBA8888);
    ui::ImportImageDialog dialog(image, &denseChart().state().chart.cells);
    auto* colours = dialog.findChild<QSpinBox*>("spinImportColours");
    dialog.findChild<QSlider*>("sliderImportDither")->setValue(static_cast<int>(st.range(0)));
    int k = 8;
    for (auto _ : st) {
        k = k == 16 ? 8 : 16;
        colours->setValue(k);
        benchmark::DoNotOptimize(dialog.preview().constBits());
    }
}
BENCHMARK(BM_ImportPreviewColoursChange)->Arg(0)->Arg(100)->ArgName("dither")->Unit(benchmark::kMillisecond);

} // namespace
