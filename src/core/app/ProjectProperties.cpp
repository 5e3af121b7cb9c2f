// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProjectProperties.h"

#include "app/MainController.h"
#include "model/ProcessError.h"

namespace tess {

ProjectTexts projectProperties(const AppState& s) {
    return {s.chart.projectInfo.projectName, s.chart.projectInfo.designer, s.chart.projectInfo.description};
}

void applyProjectProperties(MainController& app, const std::string& projectName, const std::string& designer,
                            const std::string& description) {
    try {
        {
            ChartEdit edit(app.state().door, "Properties"); // unchanged texts send no notice
            ProjectInfo& p = app.state().door.texts();
            p.projectName = projectName;
            p.designer = designer;
            p.description = description;
        }
        if (SheetWindow* sheet = app.sheets().activeSheet())
            sheet->write_header();
    } catch (const std::exception& e) {
        app.prompter().reportError(e, err::InvalidPropertyValue,
                                   processErrorTitle("frmSaveProperties", "cmdOK_Click"));
    }
}

} // namespace tess
