// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopConventions.h"

#include <exception>

#include "app/ChangeTracker.h"

namespace tess {

std::string windowCaption(AppState& s, const SheetWindow* sheet) {
    static const std::string program = "Tessarine";
    if (!s.projectOpen())
        return program;
    bool changed = true;
    if (sheet) {
        try {
            changed = has_change(s, *sheet);
        } catch (const std::exception&) {
            changed = true;
        }
    }
    // An em dash between the document and the program.
    return s.fileName + (changed ? "*" : "") + " \xE2\x80\x94 " + program;
}

std::string fileDialogFolder(const AppState& s, Platform& platform) {
    for (const std::string& folder : {s.projectOpen() ? s.fileFolder : std::string(), s.documentsFolder})
        if (!folder.empty() && platform.folderExists(folder))
            return folder;
    return platform.homeFolder();
}

} // namespace tess
