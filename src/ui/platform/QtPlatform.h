// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Folders and file facts from Qt; durable writes from POSIX.
#include "model/Platform.h"
#include "ui/platform/PosixDisk.h"

namespace tess::ui {

class QtPlatform : public Platform {
  public:
    std::string documentsFolder() override;
    std::string appDataFolder() override;
    std::string homeFolder() override;
    bool folderExists(const std::string& path) override;
    bool createFolder(const std::string& path) override;
    bool fileExists(const std::string& path) override;
    bool isReadOnlyFile(const std::string& path) override;
    std::string programFolder() override;
    std::string sharedDataFolder() override;
    bool openDocument(const std::string& path) override;
    std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) override {
        return disk_.writeFileToDisk(path, bytes);
    }
    std::error_code syncFolder(const std::string& path) override { return disk_.syncFolder(path); }

  private:
    PosixDisk disk_;
};

} // namespace tess::ui
