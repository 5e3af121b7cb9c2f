// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default colour and symbol lists.
#include <vector>

#include "model/Records.h"

namespace tess {

struct EditorState;

// The start-up colour list: Black, Red, ... Brown, then White up to entry 18.
std::vector<LegendItem> startupDefaultColors();
// The Customize dialog's default list: the same colours one place on, White first.
std::vector<LegendItem> dialogDefaultColors();
// The symbol list, the same in both places.
std::vector<SymbolItem> defaultSymbols();

// Replaces both palettes by the start-up defaults, nothing marked for the legend.
void setDefaultLegend(EditorState& s);

} // namespace tess
