// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an export goes: the user's choice in the save dialog, with the
// extension added when none was typed, confirmed when it replaces a file.
#include <string>

#include "app/MainController.h"

namespace tess::ui {

// "" when the user cancelled.
std::string askExportPath(MainController& c, const char* title, const char* extension, const char* filter);

} // namespace tess::ui
