// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file-system and desktop facts the project logic asks of the platform.
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace tess {

// Writing files so that they survive a crash or a power cut. The standard
// library can write a file but cannot make it reach the disk; the platform can.
class DiskWriter {
  public:
    virtual ~DiskWriter() = default;
    // Creates path as a new file (a stale one is replaced, a symbolic link at
    // path is not followed), writes bytes and returns only once they are on
    // the disk. An empty code on success, else why it failed (a full disk is
    // std::errc::no_space_on_device). A failed write may leave part of the file.
    virtual std::error_code writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    // Makes the folder's entries durable, so a rename into it survives a power cut.
    virtual std::error_code syncFolder(const std::string& path) = 0;
};

class Platform : public DiskWriter {
  public:
    // The user's documents folder, or "" when the system has none.
    virtual std::string documentsFolder() = 0;
    // The per-user application data folder, or "" when the system has none.
    virtual std::string appDataFolder() = 0;
    virtual bool folderExists(const std::string& path) = 0;
    // Creates one folder level; false when that failed.
    virtual bool createFolder(const std::string& path) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    // The file exists and the user may not write it.
    virtual bool isReadOnlyFile(const std::string& path) = 0;
    // The user's home folder.
    virtual std::string homeFolder() = 0;
    // The folder the running program was started from.
    virtual std::string programFolder() = 0;
    // Where an installed program keeps its shared files (the user guide).
    virtual std::string sharedDataFolder() = 0;
    // Hands a file to the desktop's viewer for its type; false when nothing showed it.
    virtual bool openDocument(const std::string& path) = 0;
};

} // namespace tess
