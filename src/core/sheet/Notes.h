// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Note labels on a sheet ("lblNote"): index 0 is the hidden template, notes
// keep their index as identity, and a new note takes the highest index + 1.
#include <map>
#include <string>

#include "sheet/SheetTypes.h"

namespace tess {

struct NoteLabel {
    std::string text;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontSize = 8;
};

struct NoteLabels {
    // The template's height at 100 %: the label height of one line at 8.25 points.
    double templateHeight = 195;
    std::map<int, NoteLabel> labels; // index -> note, indexes from 1
    bool noteMoving = false;
    double noteGrabX = 0;
    double noteGrabY = 0;

    int nextIndex() const { return labels.empty() ? 1 : labels.rbegin()->first + 1; }
    // The label array counts the template too.
    int count() const { return static_cast<int>(labels.size()) + 1; }
};

} // namespace tess
