// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the open project differs from its last saved, opened or new state.
#include "app/AppState.h"

namespace tess {

class SheetWindow;

// Takes the snapshot of the project shown on the sheet.
void save_mirror(AppState& s, const SheetWindow& sheet);

// True at the first difference from the snapshot, compared in a fixed order:
// notes, grid colour, lines, colour palette, symbol palette, legend box, chart
// settings, cells, a document's own setup, project texts.
bool has_change(AppState& s, const SheetWindow& sheet);

} // namespace tess
