// SPDX-License-Identifier: GPL-3.0-or-later
// A document's own stitches: defined with a sound glyph, name and texts, kept
// under keys of their own, and removed with the cells that hold them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/History.h"
#include "chart/UserStitches.h"

namespace tess {
namespace {

// Builds a definition with an empty key, the form putUserStitch turns into a new stitch under a
// fresh key; unless given, the wrong-side text is empty and the stitch takes and makes one stitch.
UserStitch stitch(const std::string& glyph, const std::string& name, const std::string& rs,
                  const std::string& ws = "", int takes = 1, int makes = 1) {
    return {"", glyph, name, rs, ws, takes, makes};
}

TEST(UserStitches, ADefinitionMustBeSound) {
    // The one stitch the chart already has. A new definition named "nupp" still clashes with its
    // name "Nupp", so names are compared without regard to case; its text "nupp" clashes as
    // written.
    const std::vector<UserStitch> others = {{"user1", "N", "Nupp", "nupp", "", 1, 1}};
    struct Case {
        UserStitch u;
        std::string problem;
    };
    // Each definition is paired with the sentence userStitchProblem should return for it; an empty
    // sentence means the definition is sound.
    const std::vector<Case> cases = {
        {stitch("W", "Wrap", "w&t"), ""},
        {stitch("\u00D7\u00D7\u00D7", "Three crosses", "x3"), ""}, // three letters, however many bytes
        {stitch("", "Wrap", "w&t"), "Give the stitch a symbol of 1 to 3 characters to show in its cells."},
        {stitch("WRAP", "Wrap", "w&t"),
         "The symbol \"WRAP\" is too long: a cell shows at most 3 characters."},
        {stitch("W", " ", "w&t"), "Give the stitch a name."},
        {stitch("W", "Wrap", ""), "Say how the stitch is worked on a right-side row."},
        {stitch("W", "Wrap", "w&t", "", 10, 1), "A stitch takes and makes 0 to 9 stitches."},
        {stitch("W", "Wrap", "w&t", "", 0, 0),
         "A stitch that takes and makes no stitches is the no-stitch symbol; use that instead."},
        {stitch("W", "Wrap", "k1, p1"),
         "The written rows separate stitches with commas, so a stitch's text cannot hold one."},
        {stitch("W", "nupp", "w&t"), "Another stitch of this chart is already named \"nupp\"."},
        {stitch("W", "Wrap", "nupp"), "Another stitch of this chart is already written \"nupp\"."},
        {stitch("W", "Wrap", "k2tog"),
         "\"k2tog\" is already the library's Knit 2 together (k2tog); use that stitch, or write this one "
         "differently."},
    };
    // Glyph and name are printed with a failure so the failing case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(userStitchProblem(c.u, others), c.problem) << c.u.glyph << " " << c.u.name;
    // A stitch being edited may keep its own name and text.
    EXPECT_EQ(userStitchProblem(others[0], others), "");
}

TEST(UserStitches, KeptUnderKeysOfTheirOwnAndRemovedWithTheirCells) {
    Chart chart;
    chart.format = ChartFormat::Document;
    chart.cells.allocate(2, 3);
    ChartDoor door(chart);
    ChartHistory history;
    // Every change through the door is recorded, so one undo at the end brings back the removed
    // stitch and its cells together.
    door.listen([&](const ChartChange& c) { history.record(c); });
    // A definition with an empty key is added under the lowest free key, so the first two get
    // user1 and user2.
    EXPECT_EQ(putUserStitch(door, stitch(" N ", "Nupp\n", "nupp")), "user1");
    EXPECT_EQ(putUserStitch(door, stitch("W", "Wrap", "w&t")), "user2");
    EXPECT_EQ(chart.document.stitches[0], (UserStitch{"user1", "N", "Nupp", "nupp", "", 1, 1}))
        << "kept trimmed, on one line";
    UserStitch changed = chart.document.stitches[0];
    changed.glyph = "Nu";
    // Put again with its key, the edited stitch replaces the one held there. The list keeps two
    // stitches and the key stays user1.
    EXPECT_EQ(putUserStitch(door, changed), "user1");
    EXPECT_EQ(chart.document.stitches.size(), 2u);
    EXPECT_EQ(findUserStitch(chart.document.stitches, "user1")->glyph, "Nu");
    EXPECT_EQ(findUserStitch(chart.document.stitches, "user3"), nullptr);
    // user3 is next while user1 and user2 are both taken.
    EXPECT_EQ(nextUserStitchKey(chart.document.stitches), "user3");

    {
        // The three cell writes are made under an edit labelled Pen that lasts only for this
        // block.
        ChartEdit edit(door, "Pen");
        door.cell(1, 1).symbol = "user1";
        door.cell(2, 3).symbol = "user1";
        door.cell(2, 2).symbol = "user2";
    }
    EXPECT_EQ(cellsHolding(chart, "user1"), 2);
    // Removal takes the stitch out of the list and leaves no cell holding its key, while the user2
    // cell keeps its symbol.
    removeUserStitch(door, "user1");
    EXPECT_EQ(cellsHolding(chart, "user1"), 0);
    EXPECT_EQ(chart.cells(2, 2).symbol, "user2");
    EXPECT_EQ(findUserStitch(chart.document.stitches, "user1"), nullptr);
    EXPECT_EQ(nextUserStitchKey(chart.document.stitches), "user1") << "a free key is used again";
    history.undo(door);
    EXPECT_EQ(cellsHolding(chart, "user1"), 2) << "undone with its cells";
    EXPECT_EQ(findUserStitch(chart.document.stitches, "user1")->glyph, "Nu");
}

} // namespace
} // namespace tess
