// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a project file into the open chart and its sheet, and writing the
// open chart to a file. Each reports its own failure once and says whether
// it succeeded.
#include <string>

#include "app/AppState.h"
#include "codec/ProjectFile.h"

namespace tess {

class MainController;
class SheetWindow;

class ProjectFiles {
  public:
    explicit ProjectFiles(MainController& app);

    // Reads a project file into the state; false (reported) when it cannot.
    bool openProject(const std::string& path);
    // Reads and checks a project file, leaving the open project alone; false
    // (reported) when it cannot.
    bool readProject(const std::string& path, ProjectFileData& out);
    // Puts a file readProject read into the state.
    void takeProject(ProjectFileData&& d);
    // Builds the open project and its sheet from the state openProject
    // filled; false (reported) when it cannot.
    bool load_existing_project(const std::string& path);
    // Writes the open project; false when the write failed (the failure has
    // been reported).
    bool saveProject(const std::string& path);
    // The open project as a save would write it now, leaving the state alone.
    ProjectFileData projectFileData(const SheetWindow& sheet) const;

  private:
    MainController& app_;
    AppState& s_;
};

} // namespace tess
