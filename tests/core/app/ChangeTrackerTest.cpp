// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ChangeTracker.h"

namespace tess::test {
namespace {

struct TrackerFixture : AppFixture {
    TrackerFixture() { newProject(); }
    bool changed() { return has_change(s, *app.sheets().frmGrid()); }
};

TEST(HasChange, WhatCountsAsAChange) {
    struct Case {
        const char* what;
        void (*edit)(TrackerFixture&);
        bool changed;
    } cases[] = {
        {"nothing", [](TrackerFixture&) {}, false},
        {"paint and erase again",
         [](TrackerFixture& f) {
             f.paint(2, 2, "255");
             f.paint(2, 2, "");
         },
         false},
        {"a painted cell", [](TrackerFixture& f) { f.paint(2, 2, "0"); }, true},
        {"a symbol", [](TrackerFixture& f) { f.paint(9, 9, "", "dash"); }, true},
        {"legend box one twip", [](TrackerFixture& f) { f.app.sheets().frmGrid()->legend.rect.left += 1; },
         true},
        {"legend box under half a twip",
         [](TrackerFixture& f) { f.app.sheets().frmGrid()->legend.rect.left += 0.4; }, false},
        {"designer", [](TrackerFixture& f) { f.s.chart.projectInfo.designer = "Zoe"; }, true},
        {"revised only", [](TrackerFixture& f) { f.s.chart.projectInfo.revised = "Jan 01, 2030"; }, false},
        {"program fields", [](TrackerFixture& f) { f.s.chart.projectInfo.programName = "x"; }, false},
        {"grid colour", [](TrackerFixture& f) { f.s.chart.settings.gridColor = 255; }, true},
        {"a note", [](TrackerFixture& f) { f.app.sheets().frmGrid()->addNoteLabel(1, "n", 100, 1820); },
         true},
        {"a line",
         [](TrackerFixture& f) {
             f.s.chart.lines.push_back(ChartLine{1, 1, 1, 2, 2, 3, 2, 0});
         },
         true},
        {"palette description", [](TrackerFixture& f) { f.s.chart.paletteColors[4].description = "Moss"; },
         true},
        {"symbol legend flag", [](TrackerFixture& f) { f.s.chart.paletteSymbols[3].inLegend = -1; }, true},
        {"symbol key only", [](TrackerFixture& f) { f.s.chart.paletteSymbols[3].symbolKey = "other"; },
         false},
        {"grid type only", [](TrackerFixture& f) { f.s.chartSetup.gridType = "k"; }, false},
        {"chart setup index", [](TrackerFixture& f) { f.s.chartSetup.squaresIndex = "9"; }, true},
        {"density through the cells",
         [](TrackerFixture& f) {
             f.s.main.comboSquares.index = 7;
             f.app.lists().comboSquares_Click();
         },
         true},
    };
    for (const Case& c : cases) {
        TrackerFixture f;
        c.edit(f);
        EXPECT_EQ(f.changed(), c.changed) << c.what;
    }
}

TEST(SaveMirror, NotesAreGatheredFromTheSheetAndTheChartLeftAlone) {
    TrackerFixture f;
    GridSheet& sheet = *f.app.sheets().frmGrid();
    sheet.addNoteLabel(2, "second", 100, 2000);
    sheet.addNoteLabel(5, "fifth", 300, 2500);
    save_mirror(f.s, sheet);
    ASSERT_EQ(f.s.snapshot.notes.size(), 3u);
    EXPECT_EQ(f.s.snapshot.notes[0].text, "");
    EXPECT_EQ(f.s.snapshot.notes[1].text, "second");
    EXPECT_EQ(f.s.snapshot.notes[2].text, "fifth");
    EXPECT_EQ(f.s.chart.notes.size(), 1u); // taking a snapshot writes nothing into the chart
    EXPECT_FALSE(f.changed());
    sheet.notes.labels.at(5).top += 1;
    EXPECT_TRUE(f.changed());
}

} // namespace
} // namespace tess::test
