// SPDX-License-Identifier: GPL-3.0-or-later
// A pattern PDF of a large chart: every page laid out, painted and written,
// the navigation added and the file put in place. The file's size is a counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "../tests/support/PatternFixtures.h"
#include "colour/LibraryCatalogue.h"
#include "ui/print/PatternExport.h"

namespace {

using namespace tess;

// 300 x 400 cells in 40 DMC colours at the defaults: 10 cells to the inch on
// Letter, colours and symbols, overlap 2. The target: under 2 s and 5 MB.
void BM_PatternPdf300x400(benchmark::State& st) {
    const Chart chart = fixtures::patternDocument(400, 300, 40);
    LibraryCatalogue libraries;
    libraries.setFolders({TESSARINE_LIBRARIES_DIR}, "");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tessarine-bench-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    size_t pages = 0;
    for (auto _ : st)
        pages = ui::exportPatternPdf(chart, PatternOptions{}, &libraries, path).pages.size();
    st.counters["pages"] = double(pages);
    st.counters["MB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::filesystem::remove(path);
}
BENCHMARK(BM_PatternPdf300x400)->Unit(benchmark::kMillisecond);

} // namespace
