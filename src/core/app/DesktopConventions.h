// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a desktop program shows the way its desktop expects: the window's
// caption and where its file dialogs open.
#include <string>

#include "app/AppState.h"
#include "model/Platform.h"

namespace tess {

class SheetWindow;

// "Tessarine" without a project; with one, its file name, "*" while it differs
// from what was last saved, opened or made new, then " — Tessarine". A sheet
// that cannot be compared counts as changed.
std::string windowCaption(AppState& s, const SheetWindow* sheet);

// The folder a file dialog opens in: the open chart's folder, else the
// documents folder, else the home folder, the first of them that exists.
std::string fileDialogFolder(const AppState& s, Platform& platform);

} // namespace tess
