// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that reach the disk: write, fsync, and fsync of the folder after a
// rename. Plain POSIX, no Qt, so the command-line tools can use it too.
#include "model/Platform.h"

namespace tess::ui {

class PosixDisk : public DiskWriter {
  public:
    std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) override;
    std::error_code syncFolder(const std::string& path) override;
};

} // namespace tess::ui
