// SPDX-License-Identifier: GPL-3.0-or-later
// The largest document (1,000 x 1,000 cells in 64 colours) through its JSON
// form: what tessarine-file dump and load spend besides reading and writing
// the file.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "../tests/support/ProjectFixtures.h"
#include "codec/DocumentJson.h"

namespace {

using namespace tess;

void BM_DumpJsonHuge(benchmark::State& st) {
    const Chart chart = fixtures::hugeDocument();
    size_t bytes = 0;
    for (auto _ : st) {
        std::ostringstream out;
        writeDocumentJson(chart, out);
        bytes = out.str().size();
    }
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpJsonHuge)->Unit(benchmark::kMillisecond);

// The load checks the chart the way a save does, so this includes one
// document encoded and read back.
void BM_LoadJsonHuge(benchmark::State& st) {
    std::ostringstream out;
    writeDocumentJson(fixtures::hugeDocument(), out);
    const std::string json = out.str();
    for (auto _ : st) {
        Chart c = readDocumentJson(json);
        benchmark::DoNotOptimize(c);
    }
    st.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_LoadJsonHuge)->Unit(benchmark::kMillisecond);

} // namespace
