#pragma once
// Folders and file facts from Qt.
#include "model/Platform.h"

namespace tess::ui {

class QtPlatform : public Platform {
  public:
    std::string documentsFolder() override;
    std::string appDataFolder() override;
    bool folderExists(const std::string& path) override;
    bool createFolder(const std::string& path) override;
    bool fileExists(const std::string& path) override;
    bool isReadOnlyFile(const std::string& path) override;
    std::string programFolder() override;
    std::string sharedDataFolder() override;
    bool openDocument(const std::string& path) override;
};

} // namespace tess::ui
