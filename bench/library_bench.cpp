// SPDX-License-Identifier: GPL-3.0-or-later
// The colour libraries: the nearest-colour search of a whole palette against
// the largest library (DMC, 505 colours), and the colour mixer opening with
// its library picker (the swatches of a library sorted by closeness, painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <string>
#include <vector>

#include "colour/LibraryCatalogue.h"
#include "legend/ColorMixer.h"
#include "legend/DefaultLegend.h"
#include "legend/LibraryMatch.h"
#include "model/QuietPrompter.h"
#include "ui/legend/ColorDialog.h"
#include "ui/legend/LibraryPickerPanel.h"

namespace {

using namespace tess;

// Nineteen different colours spread over the colour space, as a designer's
// palette would be.
std::vector<LegendItem> spreadPalette() {
    std::vector<LegendItem> palette = startupDefaultColors();
    for (size_t i = 0; i < palette.size(); ++i) {
        const int r = static_cast<int>((i * 97) % 256), g = static_cast<int>((i * 53 + 40) % 256),
                  b = static_cast<int>((i * 151 + 90) % 256);
        palette[i].color = r + 256 * g + 65536 * b;
    }
    return palette;
}

const LoadedLibrary& largestLibrary(LibraryCatalogue& cat) {
    cat.setFolders({TESSARINE_LIBRARIES_DIR}, "");
    const LoadedLibrary* largest = nullptr;
    for (const LoadedLibrary* lib : cat.libraries())
        if (!largest || lib->library.colours.size() > largest->library.colours.size())
            largest = lib;
    if (!largest)
        throw std::runtime_error("no colour libraries in " TESSARINE_LIBRARIES_DIR);
    return *largest;
}

// Every palette colour's nearest library colour (CIEDE2000), and the clashes
// resolved: what "Match Palette to Library..." works out before it edits.
void BM_MatchPaletteToLargestLibrary(benchmark::State& st) {
    LibraryCatalogue cat;
    const LoadedLibrary& lib = largestLibrary(cat);
    const std::vector<LegendItem> palette = spreadPalette();
    for (auto _ : st) {
        PaletteMatch plan = planPaletteMatch(palette, lib);
        benchmark::DoNotOptimize(plan.entries.data());
    }
    st.counters["libraryColours"] = static_cast<double>(lib.library.colours.size());
    st.counters["paletteColours"] = static_cast<double>(palette.size());
}
BENCHMARK(BM_MatchPaletteToLargestLibrary)->Unit(benchmark::kMicrosecond);

// The same search trying every library colour, for comparison with the
// lightness-ordered search.
void BM_NearestByTryingEveryColour(benchmark::State& st) {
    LibraryCatalogue cat;
    const LoadedLibrary& lib = largestLibrary(cat);
    const std::vector<LegendItem> palette = spreadPalette();
    for (auto _ : st) {
        size_t sum = 0;
        for (const LegendItem& item : palette) {
            const Lab lab = labOfColourValue(item.color);
            size_t best = 0;
            double bestDe = 1e300;
            for (size_t i = 0; i < lib.labs.size(); ++i) {
                const double de = deltaE2000(lab, lib.labs[i]);
                if (de < bestDe) {
                    bestDe = de;
                    best = i;
                }
            }
            sum += best;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NearestByTryingEveryColour)->Unit(benchmark::kMicrosecond);

// Reading the three shipped libraries (CSV and side files) and working out
// the CIELAB of every colour: what the first picker or match of a session pays.
void BM_ReadShippedLibraries(benchmark::State& st) {
    for (auto _ : st) {
        LibraryCatalogue cat;
        cat.setFolders({TESSARINE_LIBRARIES_DIR}, "");
        benchmark::DoNotOptimize(cat.libraries().data());
    }
}
BENCHMARK(BM_ReadShippedLibraries)->Unit(benchmark::kMillisecond);

// "Custom Colors" with its picker, opened and painted once, the largest
// library's swatches sorted against the slot's colour. With first=1 the
// libraries are read from disk in the loop too, as on the first opening.
void BM_ColourMixerWithPickerOpens(benchmark::State& st) {
    const bool first = st.range(0) != 0;
    QuietPrompter prompter;
    LibraryCatalogue shared;
    const std::string largest = largestLibrary(shared).library.name;
    for (auto _ : st) {
        LibraryCatalogue fresh;
        LibraryCatalogue& cat = first ? fresh : shared;
        cat.setFolders({TESSARINE_LIBRARIES_DIR}, "");
        ColorMixer mixer(prompter);
        mixer.open(3, 59 + 256 * 43 + 65536 * 199, nullptr);
        ui::ColorDialog dialog(mixer, nullptr, &cat);
        const int index = dialog.picker->cboLibrary->findText(QString::fromStdString(largest));
        dialog.picker->cboLibrary->setCurrentIndex(index);
        dialog.show();
        QPixmap shown = dialog.grab();
        benchmark::DoNotOptimize(shown);
        dialog.hide();
    }
}
BENCHMARK(BM_ColourMixerWithPickerOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
