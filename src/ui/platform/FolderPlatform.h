// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outside world of a program run without a desktop (the sample writer,
// the benchmarks): every folder is one given folder, files reach the disk
// through the POSIX writer, and the printer is a Letter page without an
// unprintable border. Plain C++, no Qt.
#include <filesystem>
#include <string>
#include <utility>

#include "print/PrinterInfo.h"
#include "ui/platform/PosixDisk.h"

namespace tess::ui {

class FolderPlatform : public Platform {
  public:
    explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
    std::string documentsFolder() override { return folder_; }
    std::string appDataFolder() override { return folder_; }
    std::string homeFolder() override { return folder_; }
    bool folderExists(const std::string& p) override { return std::filesystem::is_directory(p); }
    bool createFolder(const std::string& p) override { return std::filesystem::create_directory(p); }
    bool fileExists(const std::string& p) override { return std::filesystem::is_regular_file(p); }
    bool isReadOnlyFile(const std::string&) override { return false; }
    std::string programFolder() override { return folder_; }
    std::string sharedDataFolder() override { return folder_; }
    bool openDocument(const std::string&) override { return false; }
    std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) override {
        return disk_.writeFileToDisk(path, bytes);
    }
    std::error_code syncFolder(const std::string& path) override { return disk_.syncFolder(path); }

  private:
    std::string folder_;
    PosixDisk disk_;
};

// Text is measured roughly like Arial: margin checks and layouts only need
// sizes of the right order.
class BorderlessPrinter : public PrinterInfo {
  public:
    void setUp(bool) override {}
    std::string deviceName() override { return "none"; }
    double physicalOffsetX() override { return 0; }
    double physicalOffsetY() override { return 0; }
    void setFontSize(double points) override { size_ = points; }
    double textWidth(const std::string& text) override {
        return static_cast<double>(text.size()) * size_ * 11;
    }
    double textHeight(const std::string&) override { return size_ * 23; }

  private:
    double size_ = 8;
};

} // namespace tess::ui
