// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stitches a user defines for a document: a short text drawn in the cell,
// a name, what the written rows say on each side, and the stitches taken and
// made. Cells hold their keys ("user1", "user2", ...) as they hold the keys of
// the library's stitches.
#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartDoor.h"
#include "model/DocumentRecords.h"

namespace tess {

// The longest glyph text a cell shows, and the most stitches a user stitch
// takes or makes.
inline constexpr size_t kMaxUserGlyph = 3;
inline constexpr int kMaxUserStitchCount = 9;

// The user stitch with this key, or nullptr.
const UserStitch* findUserStitch(const std::vector<UserStitch>& stitches, std::string_view key);

// The first key of the form "userN" no stitch of the list has.
std::string nextUserStitchKey(const std::vector<UserStitch>& stitches);

// What is wrong with a definition, as a sentence for the user; "" when it is
// sound. `others` are the document's other stitches (the one being edited
// left out), whose names and right-side texts it may not repeat.
std::string userStitchProblem(const UserStitch& stitch, const std::vector<UserStitch>& others);

// Adds the stitch (its key given by nextUserStitchKey when empty) or replaces
// the one of the same key, as one edit. Returns the key.
std::string putUserStitch(ChartDoor& door, UserStitch stitch);

// Removes the stitch and empties every cell that holds it, as one edit.
void removeUserStitch(ChartDoor& door, const std::string& key);

// How many cells hold the key.
long cellsHolding(const Chart& chart, const std::string& key);

} // namespace tess
