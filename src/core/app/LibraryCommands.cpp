// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LibraryCommands.h"

#include "app/MainController.h"
#include "chart/ChartDoor.h"
#include "legend/CustomizeLegend.h"
#include "legend/LibraryPicker.h"
#include "model/ProcessError.h"
#include "sheet/SheetWindow.h"

namespace tess {
namespace {

// Where the settings keep the library chosen last.
constexpr const char* kLibrarySection = "libraries";
constexpr const char* kLastLibraryKey = "last";

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return "";
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

LibraryCommands::LibraryCommands(MainController& app) : app_(app) {}

std::vector<std::string> LibraryCommands::shippedFolders() {
    Platform& p = app_.platform();
    std::vector<std::string> folders;
    for (const std::string& folder : {inFolder(p.sharedDataFolder(), kLibrariesFolderName),
                                      inFolder(p.programFolder(), kLibrariesFolderName)})
        if (!folder.empty())
            folders.push_back(folder);
    return folders;
}

LibraryCatalogue& LibraryCommands::catalogue() {
    catalogue_.setFolders(shippedFolders(), inFolder(app_.state().dataFolder, kLibrariesFolderName));
    return catalogue_;
}

std::string LibraryCommands::mnuProjectImportLibrary_Click() {
    const char* title = "Import Library";
    Prompter& prompter = app_.prompter();
    const std::string path =
        prompter.openFile({title, "", app_.state().documentsFolder, "Color library (*.csv)|*.csv", true});
    if (path.empty())
        return "";
    std::string name;
    try {
        const std::string why = catalogue().importLibrary(app_.platform(), path, name);
        if (!why.empty()) {
            prompter.message("The library was not imported.\n" + why, title, MsgIcon::Exclamation,
                             MsgButtons::Ok);
            return "";
        }
    } catch (const std::exception& e) {
        prompter.reportError(e, err::PathFileAccessError,
                             processErrorTitle("MDIForm1", "mnuProjectImportLibrary_Click"));
        return "";
    }
    const LoadedLibrary* lib = catalogue().find(name);
    prompter.info("Imported the library " + name + " (" +
                      std::to_string(lib ? lib->library.colours.size() : 0) + " colors).",
                  title);
    return name;
}

bool LibraryCommands::matchPalette(const std::string& libraryName) {
    AppState& s = app_.state();
    SheetWindow* sheet = app_.sheets().activeSheet();
    const LoadedLibrary* lib = catalogue().find(libraryName);
    if (!sheet || !lib || lib->library.colours.empty())
        return false;
    PaletteMatch match;
    try {
        ChartEdit edit(s.door, "Match Palette to Library");
        match = matchPaletteToLibrary(s.door, *lib, catalogue());
        // The legend box lists the new descriptions; the cells show the new colours.
        sheet->configLegend(false);
        std::string errX;
        sheet->redraw(errX);
    } catch (const std::exception& e) {
        app_.prompter().reportError(e, err::InvalidPropertyValue,
                                    processErrorTitle("MDIForm1", "mnuProjectMatchLibrary_Click"));
        return false;
    }
    rememberLibrary(libraryName);
    app_.prompter().info(paletteMatchReport(match, *lib), "Match Palette to Library");
    return true;
}

bool LibraryCommands::matchCustomized(CustomizeLegend& legend, const std::string& libraryName,
                                      const std::function<void()>& showMatched) {
    const LoadedLibrary* lib = catalogue().find(libraryName);
    if (!lib || lib->library.colours.empty())
        return false;
    const PaletteMatch match = legend.matchToLibrary(*lib, catalogue());
    rememberLibrary(libraryName);
    // The report speaks of what the window already shows.
    if (showMatched)
        showMatched();
    app_.prompter().info(paletteMatchReport(match, *lib, true), "Match Palette to Library");
    return true;
}

std::string LibraryCommands::startingLibrary() {
    return tess::startingLibrary(catalogue().libraries(),
                                 app_.settings().get(kLibrarySection, kLastLibraryKey, ""),
                                 !app_.state().usesSquareSheet());
}

void LibraryCommands::rememberLibrary(const std::string& name) {
    if (!name.empty())
        app_.settings().set(kLibrarySection, kLastLibraryKey, name);
}

} // namespace tess
