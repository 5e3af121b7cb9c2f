// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's durable writer on the real file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "codec/ProjectFile.h"
#include "model/ProcessError.h"
#include "ui/platform/PosixDisk.h"

namespace tess::ui {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("tessarine-posix-disk-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

Bytes read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(PosixDisk, WritesSyncsAndReplaces) {
    Folder dir;
    PosixDisk disk;
    const fs::path file = dir.path / "chart.kgd";
    Bytes big(3 << 20);
    for (size_t k = 0; k < big.size(); ++k)
        big[k] = static_cast<uint8_t>(k * 7);
    EXPECT_FALSE(disk.writeFileToDisk(file.string(), big));
    EXPECT_EQ(read(file), big);
    EXPECT_FALSE(disk.writeFileToDisk(file.string(), Bytes{1}));
    EXPECT_EQ(read(file), Bytes{1});
    EXPECT_FALSE(disk.syncFolder(dir.path.string()));

    // The whole save through the platform: the target keeps its mode bits.
    fs::permissions(file, fs::perms(0640), fs::perm_options::replace);
    writeFileAtomically(disk, file.string(), Bytes{4, 5});
    EXPECT_EQ(read(file), (Bytes{4, 5}));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
}

TEST(PosixDisk, ReportsWhyAWriteFailed) {
    Folder dir;
    PosixDisk disk;
    // /dev/full takes no byte: the error a full disk gives.
    EXPECT_EQ(disk.writeFileToDisk("/dev/full", Bytes(100, 1)), std::errc::no_space_on_device);
    EXPECT_EQ(disk.writeFileToDisk((dir.path / "no" / "such.kgd").string(), Bytes{1}),
              std::errc::no_such_file_or_directory);
    EXPECT_TRUE(disk.syncFolder((dir.path / "no").string()));

    // A link at the temporary name is not followed.
    const fs::path elsewhere = dir.path / "elsewhere";
    std::ofstream(elsewhere) << "keep";
    fs::create_symlink(elsewhere, dir.path / "chart.kgd.saving");
    EXPECT_TRUE(disk.writeFileToDisk((dir.path / "chart.kgd.saving").string(), Bytes{1}));
    EXPECT_EQ(read(elsewhere), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST(PosixDisk, RefusesAReadOnlyFolder) {
    Folder dir;
    PosixDisk disk;
    if (::geteuid() == 0)
        GTEST_SKIP() << "as root every folder is writable";
    fs::create_directory(dir.path / "locked");
    fs::permissions(dir.path / "locked", fs::perms(0555), fs::perm_options::replace);
    EXPECT_EQ(disk.writeFileToDisk((dir.path / "locked" / "a.kgd").string(), Bytes{1}),
              std::errc::permission_denied);
    try {
        writeFileAtomically(disk, (dir.path / "locked" / "a.kgd").string(), Bytes{1});
        ADD_FAILURE() << "no error";
    } catch (const ProcessError& e) {
        EXPECT_EQ(e.number(), err::PermissionDenied);
    }
}

} // namespace
} // namespace tess::ui
