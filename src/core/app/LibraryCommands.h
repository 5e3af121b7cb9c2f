// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour libraries for the application: the shipped ones and the user's
// (in the data folder's "libraries" folder), "Import Library..." and "Match
// Palette to Library...".
#include <functional>
#include <string>
#include <vector>

#include "colour/LibraryCatalogue.h"
#include "legend/LibraryMatch.h"

namespace tess {

class CustomizeLegend;
class MainController;

inline constexpr const char* kLibrariesFolderName = "libraries";

class LibraryCommands {
  public:
    explicit LibraryCommands(MainController& app);

    // The libraries, looked for where the program and the data folder are
    // now; read when first asked for.
    LibraryCatalogue& catalogue();
    // Where the shipped libraries may be, the first that exists wins.
    std::vector<std::string> shippedFolders();

    // Project > "Import Library...": asks for a CSV file and copies it into
    // the data folder as a library named after the file. A bad file gets one
    // message naming its first bad line; nothing is imported then. Returns
    // the new library's name, "" when nothing was imported.
    std::string mnuProjectImportLibrary_Click();

    // Project > "Match Palette to Library..." once the library is chosen: the
    // match as one edit, the sheet and legend shown again, and a report.
    // False when there is no project or no such library.
    bool matchPalette(const std::string& libraryName);

    // "Match Palette to Library..." in the Customize dialog: the colours the
    // dialog shows are matched (CustomizeLegend::matchToLibrary), shown
    // (showMatched), and a report says that Apply puts them on the chart.
    // False when there is no such library.
    bool matchCustomized(CustomizeLegend& legend, const std::string& libraryName,
                         const std::function<void()>& showMatched);

    // The library the library lists start on for the open chart: the last
    // one the user chose (kept in the settings), else DMC for squares and
    // knitting and Miyuki Delica for brick.
    std::string startingLibrary();
    // The user chose this library in a list or matched with it.
    void rememberLibrary(const std::string& name);

  private:
    MainController& app_;
    LibraryCatalogue catalogue_;
};

} // namespace tess
