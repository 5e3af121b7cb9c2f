// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/UserStitches.h"

#include <algorithm>

#include "chart/StitchNames.h"
#include "chart/StitchTable.h"

namespace tess {
namespace {

std::string trimmed(const std::string& text) {
    return oneLineDescription(text);
}

// Letters counted as a reader sees them: every UTF-8 sequence is one.
size_t characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const UserStitch* findUserStitch(const std::vector<UserStitch>& stitches, std::string_view key) {
    if (key.empty())
        return nullptr;
    for (const UserStitch& u : stitches)
        if (u.key == key)
            return &u;
    return nullptr;
}

std::string nextUserStitchKey(const std::vector<UserStitch>& stitches) {
    for (int n = 1;; ++n) {
        std::string key = "user" + std::to_string(n);
        if (!findUserStitch(stitches, key))
            return key;
    }
}

std::string userStitchProblem(const UserStitch& u, const std::vector<UserStitch>& others) {
    const std::string glyph = trimmed(u.glyph), name = trimmed(u.name), rs = trimmed(u.rs);
    if (glyph.empty())
        return "Give the stitch a symbol of 1 to " + std::to_string(kMaxUserGlyph) +
               " characters to show in its cells.";
    if (characters(glyph) > kMaxUserGlyph)
        return "The symbol \"" + glyph + "\" is too long: a cell shows at most " +
               std::to_string(kMaxUserGlyph) + " characters.";
    if (name.empty())
        return "Give the stitch a name.";
    if (rs.empty())
        return "Say how the stitch is worked on a right-side row.";
    if (u.takes < 0 || u.takes > kMaxUserStitchCount || u.makes < 0 || u.makes > kMaxUserStitchCount)
        return "A stitch takes and makes 0 to " + std::to_string(kMaxUserStitchCount) + " stitches.";
    if (u.takes == 0 && u.makes == 0)
        return "A stitch that takes and makes no stitches is the no-stitch symbol; use that instead.";
    if (rs.find(',') != std::string::npos || trimmed(u.ws).find(',') != std::string::npos)
        return "The written rows separate stitches with commas, so a stitch's text cannot hold one.";
    for (const UserStitch& other : others) {
        if (other.key == u.key)
            continue;
        if (sameIgnoringCase(trimmed(other.name), name))
            return "Another stitch of this chart is already named \"" + name + "\".";
        if (trimmed(other.rs) == rs)
            return "Another stitch of this chart is already written \"" + rs + "\".";
    }
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e)
        if (!e->rs.text.empty() && (e->rs.text == rs || e->ws.text == rs))
            return "\"" + rs + "\" is already the library's " + stitchLabel(*e) +
                   "; use that stitch, or write this one differently.";
    return {};
}

std::string putUserStitch(ChartDoor& door, UserStitch stitch) {
    stitch.glyph = trimmed(stitch.glyph);
    stitch.name = trimmed(stitch.name);
    stitch.rs = trimmed(stitch.rs);
    stitch.ws = trimmed(stitch.ws);
    const std::vector<UserStitch>& now = door.chart().document.stitches;
    if (stitch.key.empty())
        stitch.key = nextUserStitchKey(now);
    const bool known = findUserStitch(now, stitch.key) != nullptr;
    ChartEdit edit(door, known ? "Edit Stitch" : "New Stitch");
    std::vector<UserStitch>& stitches = door.document().stitches;
    auto it = std::find_if(stitches.begin(), stitches.end(),
                           [&](const UserStitch& u) { return u.key == stitch.key; });
    if (it == stitches.end())
        stitches.push_back(stitch);
    else
        *it = stitch;
    return stitch.key;
}

void removeUserStitch(ChartDoor& door, const std::string& key) {
    if (!findUserStitch(door.chart().document.stitches, key))
        return;
    ChartEdit edit(door, "Remove Stitch");
    const CellGrid& cells = door.chart().cells;
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c)
            if (cells(r, c).symbol == key)
                door.cell(r, c).symbol.clear();
    std::vector<UserStitch>& stitches = door.document().stitches;
    std::erase_if(stitches, [&](const UserStitch& u) { return u.key == key; });
}

long cellsHolding(const Chart& chart, const std::string& key) {
    const CellText text(key);
    long n = 0;
    const CellGrid& cells = chart.cells;
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c)
            n += cells(r, c).symbol == text ? 1 : 0;
    return n;
}

} // namespace tess
