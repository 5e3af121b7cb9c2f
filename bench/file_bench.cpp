// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening the densest chart: every cell painted, 20 lines, 10 notes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "../tests/support/ProjectFixtures.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "ui/platform/PosixDisk.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

// A folder of its own under the system temp folder, removed afterwards.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tessarine-file-bench-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A save reaches the disk (fsync of the file and the folder), so this is also
// what one recovery copy of the densest chart costs.
void BM_SaveDensest(benchmark::State& st) {
    const ProjectFileData d = fixtures::densestProject();
    ui::PosixDisk disk;
    TempDir dir;
    const std::string target = (dir.path / "densest.kgd").string();
    size_t bytes = 0;
    for (auto _ : st) {
        const std::vector<uint8_t> file = encodeProjectFile(d);
        writeFileAtomically(disk, target, file);
        bytes = file.size();
    }
    st.counters["bytes"] = static_cast<double>(bytes);
    st.counters["cells"] = static_cast<double>(d.cells.rows()) * d.cells.cols();
}
BENCHMARK(BM_SaveDensest)->Unit(benchmark::kMillisecond);

void BM_OpenDensest(benchmark::State& st) {
    TempDir dir;
    ui::PosixDisk disk;
    const std::string target = (dir.path / "densest.kgd").string();
    writeFileAtomically(disk, target, encodeProjectFile(fixtures::densestProject()));
    for (auto _ : st) {
        const std::vector<uint8_t> file = readWholeFile(target);
        ProjectFileData d = decodeProjectFile(file.data(), file.size());
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_OpenDensest)->Unit(benchmark::kMillisecond);

// The largest document saved to the disk, fsync included; the file's size is
// reported beside the time.
void BM_SaveHuge(benchmark::State& st) {
    const Chart chart = fixtures::hugeDocument();
    ui::PosixDisk disk;
    TempDir dir;
    const std::string target = (dir.path / "huge.tessarine").string();
    for (auto _ : st)
        writeDocumentFile(disk, target, chart);
    st.counters["bytes"] = static_cast<double>(fs::file_size(target));
}
BENCHMARK(BM_SaveHuge)->Unit(benchmark::kMillisecond);

void BM_OpenHuge(benchmark::State& st) {
    TempDir dir;
    ui::PosixDisk disk;
    const std::string target = (dir.path / "huge.tessarine").string();
    writeDocumentFile(disk, target, fixtures::hugeDocument());
    for (auto _ : st) {
        Chart c = readDocumentFile(target);
        benchmark::DoNotOptimize(c);
    }
    st.counters["bytes"] = static_cast<double>(fs::file_size(target));
}
BENCHMARK(BM_OpenHuge)->Unit(benchmark::kMillisecond);

} // namespace
