// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a press on the sheet does. The names are the ones the tool buttons have
// always been known by.
#include <string>

namespace tess {

enum class ToolMode { None, Pen, Select, Erase, SelErase, SelFill, SelCopy, SelMove, DrawLine, DeleteLine };

// "none", "pen", "select", "erase", "selerase", "selfill", "selcopy", "selmove",
// "drawline" or "deleteline".
const char* toolModeName(ToolMode mode);

// The modes that work on a selected range ("select" and the "sel..." modes).
inline bool isSelectionMode(ToolMode mode) {
    return mode == ToolMode::Select || mode == ToolMode::SelErase || mode == ToolMode::SelFill ||
           mode == ToolMode::SelCopy || mode == ToolMode::SelMove;
}

} // namespace tess
