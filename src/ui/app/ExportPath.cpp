// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ExportPath.h"

#include "app/DesktopConventions.h"
#include "model/CommandLine.h"

namespace tess::ui {

std::string askExportPath(MainController& c, const char* title, const char* extension, const char* filter) {
    AppState& s = c.state();
    std::string path = c.prompter().saveFile({title, s.chart.projectInfo.projectName + extension,
                                              fileDialogFolder(s, c.platform()), filter, false});
    if (path.empty())
        return path;
    path = withExtensionWhenNone(path, extension);
    if (!c.platform().fileExists(path))
        return path;
    const MsgAnswer a =
        c.prompter().message("File Name already exists...do you wish to replace?\n[" + path + "]", title,
                             MsgIcon::None, MsgButtons::YesNo);
    return a == MsgAnswer::Yes ? path : "";
}

} // namespace tess::ui
