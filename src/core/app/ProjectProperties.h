// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project > Properties: the project's three texts, shown and given back.
#include <string>

#include "app/AppState.h"

namespace tess {

class MainController;

struct ProjectTexts {
    std::string projectName;
    std::string designer;
    std::string description;
};

// What the dialog shows when it opens.
ProjectTexts projectProperties(const AppState& s);

// "OK": the texts become the project's and the open sheet's header box shows
// them. This is the one place the dialog changes the project, so every later
// road for edits (undo, change notices) has a single call to take over.
void applyProjectProperties(MainController& app, const std::string& projectName, const std::string& designer,
                            const std::string& description);

} // namespace tess
