#pragma once
// The few file-system and desktop facts the project logic asks of the platform.
#include <string>

namespace tess {

class Platform {
  public:
    virtual ~Platform() = default;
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
    // The folder the running program was started from.
    virtual std::string programFolder() = 0;
    // Where an installed program keeps its shared files (the user guide).
    virtual std::string sharedDataFolder() = 0;
    // Hands a file to the desktop's viewer for its type; false when nothing showed it.
    virtual bool openDocument(const std::string& path) = 0;
};

} // namespace tess
