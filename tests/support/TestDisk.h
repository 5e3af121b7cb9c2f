// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test twin of the platform's durable writer: real files under the test's
// folder, a log of every write and folder sync, and faults on request (a disk
// that fills up, a folder the user may not write, a folder that cannot sync).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/Platform.h"

namespace tess::test {

class TestDisk : public DiskWriter {
  public:
    std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) override;
    std::error_code syncFolder(const std::string& path) override;

    // Bytes the disk still takes; a write beyond them stops there, leaving a
    // partial file, and reports a full disk.
    std::optional<size_t> spaceLeft;
    // Folders where creating a file is refused.
    std::set<std::filesystem::path> readOnlyFolders;
    bool failFolderSync = false;
    // "write <path>" once the file is complete and synced, "sync <folder>".
    std::vector<std::string> log;
};

} // namespace tess::test
