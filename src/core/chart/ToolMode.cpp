// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ToolMode.h"

namespace tess {

const char* toolModeName(ToolMode mode) {
    switch (mode) {
    case ToolMode::None:
        return "none";
    case ToolMode::Pen:
        return "pen";
    case ToolMode::Select:
        return "select";
    case ToolMode::Erase:
        return "erase";
    case ToolMode::SelErase:
        return "selerase";
    case ToolMode::SelFill:
        return "selfill";
    case ToolMode::SelCopy:
        return "selcopy";
    case ToolMode::SelMove:
        return "selmove";
    case ToolMode::DrawLine:
        return "drawline";
    case ToolMode::DeleteLine:
        break;
    }
    return "deleteline";
}

} // namespace tess
