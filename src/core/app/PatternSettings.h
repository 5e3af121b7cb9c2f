// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user last chose for patterns and for the cells' display, kept in
// the settings, never in a chart file: the next pattern starts from there.
#include "model/SettingsStore.h"
#include "pattern/PatternLayout.h"

namespace tess {

// The options a pattern of this chart starts with: the cell size, overlap
// and display last chosen; a document's own paper and margins, a sheet's as
// last chosen. Stored values out of range are ignored.
PatternOptions storedPatternOptions(const Chart& chart, const SettingsStore& settings);
void storePatternOptions(SettingsStore& settings, const PatternOptions& options);

// View > Show Colors / Symbols / Colors and Symbols.
CellDisplay storedCellDisplay(const SettingsStore& settings);
void storeCellDisplay(SettingsStore& settings, CellDisplay display);

} // namespace tess
