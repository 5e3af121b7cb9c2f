// SPDX-License-Identifier: GPL-3.0-or-later
// Saving reaches the disk before it replaces anything, keeps the replaced
// file's permission bits, writes through symbolic links, and leaves the old
// file whole when the disk refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "TestDisk.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"

namespace tess {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class DurableSave : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tessarine-durable-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static Bytes read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const fs::path& p, const Bytes& b) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir_))
            n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

    fs::path dir_;
    test::TestDisk disk_;
};

TEST_F(DurableSave, TheNewFileIsOnDiskBeforeTheRenameAndTheFolderAfterIt) {
    const fs::path target = dir_ / "chart.kgd";
    put(target, Bytes(100, 1));
    writeFileAtomically(disk_, target.string(), Bytes{1, 2, 3});
    EXPECT_EQ(disk_.log,
              (std::vector<std::string>{"write " + target.string() + ".saving", "sync " + dir_.string()}));
    EXPECT_EQ(read(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(names(), std::vector<std::string>{"chart.kgd"});

    // A temporary file left by a save that never finished is simply replaced.
    put(dir_ / "chart.kgd.saving", Bytes(50, 9));
    writeFileAtomically(disk_, target.string(), Bytes{4});
    EXPECT_EQ(read(target), Bytes{4});
    EXPECT_EQ(names(), std::vector<std::string>{"chart.kgd"});
}

TEST_F(DurableSave, SavingOverAFileKeepsItsPermissionBits) {
    for (fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0664), fs::perms(0755)}) {
        const fs::path target = dir_ / "chart.kgd";
        put(target, Bytes{0});
        fs::permissions(target, mode, fs::perm_options::replace);
        writeFileAtomically(disk_, target.string(), Bytes{7, 7});
        EXPECT_EQ(fs::status(target).permissions(), mode) << std::oct << int(mode);
        EXPECT_EQ(read(target), (Bytes{7, 7}));
    }
}

TEST_F(DurableSave, SavingThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
    fs::create_directories(dir_ / "real");
    put(dir_ / "real" / "chart.kgd", Bytes{0});
    fs::permissions(dir_ / "real" / "chart.kgd", fs::perms(0604), fs::perm_options::replace);
    // A relative link, a link to that link, and a link whose file is not there yet.
    fs::create_symlink("real/chart.kgd", dir_ / "link.kgd");
    fs::create_symlink(dir_ / "link.kgd", dir_ / "link2.kgd");
    fs::create_symlink("real/later.kgd", dir_ / "dangling.kgd");

    writeFileAtomically(disk_, (dir_ / "link2.kgd").string(), Bytes{5, 6});
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.kgd"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2.kgd"));
    EXPECT_EQ(read(dir_ / "real" / "chart.kgd"), (Bytes{5, 6}));
    EXPECT_EQ(fs::status(dir_ / "real" / "chart.kgd").permissions(), fs::perms(0604));
    EXPECT_EQ(disk_.log.back(), "sync " + (dir_ / "real").string());

    writeFileAtomically(disk_, (dir_ / "dangling.kgd").string(), Bytes{8});
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.kgd"));
    EXPECT_EQ(read(dir_ / "real" / "later.kgd"), Bytes{8});
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.kgd", "link.kgd", "link2.kgd", "real"}));

    // A loop of links is refused, and nothing is written.
    fs::create_symlink("loop-b.kgd", dir_ / "loop-a.kgd");
    fs::create_symlink("loop-a.kgd", dir_ / "loop-b.kgd");
    EXPECT_THROW(writeFileAtomically(disk_, (dir_ / "loop-a.kgd").string(), Bytes{1}), ProcessError);
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a.kgd"));
}

TEST_F(DurableSave, ARefusedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    const struct {
        const char* what;
        std::function<void(test::TestDisk&, const fs::path&)> fault;
        int number;
        const char* description;
        bool replaced; // the folder sync fails only after the rename
    } cases[] = {
        {"disk full", [](test::TestDisk& d, const fs::path&) { d.spaceLeft = 1000; }, err::DiskFull,
         "Disk full", false},
        {"disk already full", [](test::TestDisk& d, const fs::path&) { d.spaceLeft = 0; }, err::DiskFull,
         "Disk full", false},
        {"read-only folder", [](test::TestDisk& d, const fs::path& dir) { d.readOnlyFolders.insert(dir); },
         err::PermissionDenied, "Permission denied", false},
        {"folder cannot sync", [](test::TestDisk& d, const fs::path&) { d.failFolderSync = true; },
         err::PathFileAccessError, "Path/File access error", true},
    };
    const Bytes old(3000, 0x11), fresh(5000, 0x22);
    for (const auto& c : cases) {
        const fs::path target = dir_ / "chart.kgd";
        put(target, old);
        test::TestDisk disk;
        c.fault(disk, dir_);
        try {
            writeFileAtomically(disk, target.string(), fresh);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_STREQ(e.what(), c.description) << c.what;
        }
        EXPECT_EQ(read(target), c.replaced ? fresh : old) << c.what;
        EXPECT_EQ(names(), std::vector<std::string>{"chart.kgd"}) << c.what;
    }
}

} // namespace
} // namespace tess
