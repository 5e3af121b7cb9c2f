// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings store's sections "defaults", "recentFiles", "paths" and
// "margins", and the recent-file list of the File menu.
#include <array>
#include <string>

#include "app/AppState.h"
#include "model/SettingsStore.h"

namespace tess {

// Fills the process state from the store; bad values fall back to the defaults.
void readSettings(AppState& s, const SettingsStore& store);

// Writes section "defaults" from the main window state and copies each value
// into its process variable.
void saveDefaults(AppState& s, SettingsStore& store);

// Puts a path at the top of the recent list ("" and "err" are ignored); an
// existing entry for the same path stays, so a path may be listed twice.
void addRecentFile(AppState& s, SettingsStore& store, const std::string& path);

// Writes the five recent paths back to the store.
void storeRecentFiles(const AppState& s, SettingsStore& store);

struct RecentMenuEntry {
    std::string caption; // "1:..." plus the last 50 characters of the path
    bool visible = false;
};
struct RecentMenu {
    std::array<RecentMenuEntry, 5> entries;
    bool separatorVisible = false;
};
// What the five recent-file menu entries and their separator show.
RecentMenu recentMenu(const AppState& s);

} // namespace tess
