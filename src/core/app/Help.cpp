// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Help.h"

#include "model/Platform.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"

namespace tess {
namespace {

const char* const kHelpErrorTitle = "MDIForm1 [mnuHelpOpenHelp_Click]";

std::string inFolder(const std::string& folder) {
    if (folder.empty())
        return "";
    return folder.back() == '/' ? folder + "help/" : folder + "/help/";
}

void helpError(Prompter& prompter, int number, const std::string& description) {
    prompter.message("Help File Error:\n" + std::to_string(number) + "   " + description, kHelpErrorTitle,
                     MsgIcon::Exclamation, MsgButtons::Ok);
}

} // namespace

std::vector<std::string> helpFolders(Platform& platform) {
    std::vector<std::string> folders;
    for (const std::string& base : {platform.sharedDataFolder(), platform.programFolder()}) {
        const std::string folder = inFolder(base);
        if (!folder.empty() && (folders.empty() || folders.back() != folder))
            folders.push_back(folder);
    }
    return folders;
}

void openHelp(Platform& platform, Prompter& prompter, const OwnHelpWindow& ownWindow) {
    try {
        const std::vector<std::string> folders = helpFolders(platform);
        for (const std::string& folder : folders) {
            const std::string page = folder + kHelpFileName;
            if (!platform.fileExists(page))
                continue;
            if (!platform.openDocument(page) && !(ownWindow && ownWindow(page)))
                // The page is there; saying it is missing would send the user
                // looking in the wrong place.
                helpError(prompter, err::PathFileAccessError, "No program could show " + page);
            return;
        }
        std::string text = "Help file not found in:\n";
        for (const std::string& folder : folders)
            text += "\n" + folder;
        prompter.info(text);
    } catch (const std::exception& e) {
        helpError(prompter, errorNumber(e, err::PathFileAccessError), e.what());
    }
}

} // namespace tess
