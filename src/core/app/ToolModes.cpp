// The tool modes and what each does to the tool buttons and the sheet.
#include <array>

#include "app/MainController.h"

namespace tess {
namespace {

enum Btn { Pen, Sel, Erase, Fill, Copy, Move, DrawLine, DeleteLine, kButtons };

struct ModeRow {
    const char* mode;
    int pointer;
    bool hideShapes;
    std::array<bool, kButtons> uncheck;
    // Enabled afterwards: -1 unchanged, 0 off, 1 on (Erase, Fill, Copy, Move).
    std::array<int, 4> enable;
    int selCaption;  // -1 unchanged, 0 normal, 1 marked
};

//                                         Pen  SEL  Era  Fill Copy Move Draw Del
constexpr ModeRow kModes[] = {
    {"none", 0, true, {{true, true, true, true, true, true, true, true}}, {{1, 0, 0, 0}}, 0},
    {"pen", 3, true, {{false, true, true, true, true, true, true, true}}, {{1, 0, 0, 0}}, 0},
    {"select", 5, true, {{true, false, true, true, true, true, true, true}}, {{0, 0, 0, 0}}, 1},
    {"erase", 6, false, {{true, false, false, true, true, true, true, true}}, {{-1, -1, -1, -1}}, -1},
    {"selerase", 6, false, {{false, false, false, true, true, true, true, true}}, {{-1, -1, -1, -1}}, -1},
    {"selfill", 4, false, {{false, false, true, false, true, true, true, true}}, {{-1, -1, -1, -1}}, -1},
    {"selcopy", 1, false, {{false, false, true, true, false, true, true, true}}, {{-1, -1, -1, -1}}, -1},
    {"selmove", 2, false, {{false, false, true, true, true, false, true, true}}, {{-1, -1, -1, -1}}, -1},
    {"drawline", 7, true, {{true, true, true, true, true, true, false, true}}, {{1, 0, 0, 0}}, 0},
    {"deleteline", 8, true, {{true, true, true, true, true, true, true, false}}, {{1, 0, 0, 0}}, 0},
};

}  // namespace

void MainController::setToolMode(const std::string& mode) {
    const ModeRow* row = nullptr;
    for (const ModeRow& r : kModes)
        if (mode == r.mode) row = &r;
    if (!row) return;

    s_.suppressToolClicks = true;
    MainWindowState& m = s_.main;
    std::array<ToolButton*, kButtons> buttons{&m.chkPen,  &m.chkSelect, &m.chkErase,    &m.chkFill,
                                              &m.chkCopy, &m.chkMove,   &m.chkDrawLine, &m.chkDeleteLine};
    for (int b = 0; b < kButtons; ++b)
        if (row->uncheck[b]) buttons[b]->checked = false;
    std::array<ToolButton*, 4> enabled{&m.chkErase, &m.chkFill, &m.chkCopy, &m.chkMove};
    for (int b = 0; b < 4; ++b)
        if (row->enable[b] >= 0) enabled[b]->enabled = row->enable[b] == 1;
    if (row->selCaption >= 0) m.selCaptionMarked = row->selCaption == 1;

    // The line tools' pictures always go to the square/knitting sheet.
    SheetWindow* sheet = (mode == "drawline" || mode == "deleteline") ? frmGrid() : activeSheet();
    if (sheet) {
        sheet->toolPointer = row->pointer;
        if (row->hideShapes) {
            sheet->shapeSelectVisible = false;
            sheet->shapeDragVisible = false;
        }
    }
    s_.suppressToolClicks = false;
}

}  // namespace tess
