// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PagePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "AppFixture.h"
#include "RecordingSurface.h"
#include "render/Color.h"
#include "sheet/GridSheet.h"

namespace tess::test {
namespace {

// A new chart with a colour and a cable in the legend box and one note.
struct PageFixture : AppFixture {
    PageFixture() {
        newProject();
        s.chart.paletteColors[1].inLegend = -1;
        s.chart.paletteSymbols[12].inLegend = -1;
        sheet().configLegend(false);
        sheet().addNoteLabel(1, "a note", 1000, 2500);
        paint(2, 3, "255", "circle");
    }
    GridSheet& sheet() { return dynamic_cast<GridSheet&>(*app.sheets().activeSheet()); }

    std::vector<DrawCall> record(PageMedium medium, unsigned parts, std::optional<TwipRect> clip = {}) {
        RecordingSurface page(15, "", 16777215, medium == PageMedium::Paper);
        const PageSource source{.state = s,
                                .cells = s.chart.cells,
                                .header = &sheet().header(),
                                .notes = &sheet().notes,
                                .legend = &sheet().legend,
                                .numberStep = sheet().numberStep(),
                                .window = &sheet().surface()};
        PageOptions options;
        options.medium = medium;
        options.parts = parts;
        options.clip = clip;
        paintPage(source, page, options);
        return page.only({Op::Fill, Op::Line, Op::Text});
    }
};

constexpr unsigned kBoxes = page_part::Header | page_part::Legend | page_part::Notes;

TEST(PagePainter, HeaderLegendAndNotesAreTheSameOnScreenAndPaperAtFullScale) {
    PageFixture f;
    const auto screen = f.record(PageMedium::Screen, kBoxes);
    const auto paper = f.record(PageMedium::Paper, kBoxes);
    ASSERT_FALSE(screen.empty());
    ASSERT_EQ(screen.size(), paper.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        EXPECT_EQ(screen[i].op, paper[i].op) << i;
        EXPECT_EQ(screen[i].text, paper[i].text) << i;
        EXPECT_DOUBLE_EQ(screen[i].a, paper[i].a) << i;
        EXPECT_DOUBLE_EQ(screen[i].b, paper[i].b) << i;
    }
    // The first frame line of the header runs along the sheet's header box.
    const TwipRect& h = f.sheet().header().frame;
    EXPECT_DOUBLE_EQ(screen.at(0).a, h.left);
    EXPECT_DOUBLE_EQ(screen.at(0).b, h.top);
}

TEST(PagePainter, AtThreeQuartersTheScreenKeepsTheSheetsPlacesAndPaperShowsThemAtFullSize) {
    PageFixture f;
    f.s.main.comboScale.index = 1;
    f.app.lists().comboScale_Click();
    ASSERT_EQ(f.s.chart.settings.viewScale, 0.75);
    const TwipRect& h = f.sheet().header().frame;
    const NoteLabel& note = f.sheet().notes.labels.at(1);

    const auto screenHeader = f.record(PageMedium::Screen, page_part::Header);
    const auto paperHeader = f.record(PageMedium::Paper, page_part::Header);
    ASSERT_FALSE(screenHeader.empty());
    ASSERT_FALSE(paperHeader.empty());
    EXPECT_DOUBLE_EQ(screenHeader[0].a, h.left);
    EXPECT_DOUBLE_EQ(paperHeader[0].a, h.left / 0.75);

    const auto screenNote = f.record(PageMedium::Screen, page_part::Notes);
    const auto paperNote = f.record(PageMedium::Paper, page_part::Notes);
    ASSERT_EQ(screenNote.size(), 2u); // the white ground and the text
    ASSERT_EQ(paperNote.size(), 2u);
    EXPECT_EQ(screenNote[0].b, std::nearbyint(note.top / 15));
    EXPECT_EQ(paperNote[0].b, std::nearbyint(note.top / 0.75 / 15));
}

TEST(PagePainter, OnlyWhatMeetsTheRectangleIsPainted) {
    PageFixture f;
    const auto whole = f.record(PageMedium::Paper, page_part::All);
    ASSERT_FALSE(whole.empty());
    // Beyond the page's bottom-right corner.
    const TwipRect away{f.sheet().width() + 1000, f.sheet().height() + 1000, 500, 500};
    EXPECT_TRUE(f.record(PageMedium::Paper, page_part::All, away).empty());
    EXPECT_TRUE(f.record(PageMedium::Screen, page_part::All, away).empty());
    // A rectangle over one cell paints that cell and the four grid lines
    // along its edges, nothing else.
    f.paint(5, 6, "65280");
    const GridCell& c = f.s.chart.cells(2, 3);
    const unsigned parts = page_part::Cells | page_part::GridLines;
    const auto grid = f.record(PageMedium::Paper, parts);
    const auto one =
        f.record(PageMedium::Paper, parts, TwipRect{c.left, c.top, c.right - c.left, c.bottom - c.top});
    const auto count = [](const std::vector<DrawCall>& calls, Op op, int32_t color) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const DrawCall& d) { return d.op == op && d.color == color; });
    };
    EXPECT_EQ(count(grid, Op::Fill, 255), 1);
    EXPECT_EQ(count(grid, Op::Fill, 65280), 1);
    EXPECT_GE(count(grid, Op::Line, kBlack), f.s.chart.cells.rows() + f.s.chart.cells.cols());
    EXPECT_EQ(count(one, Op::Fill, 255), 1);
    EXPECT_EQ(count(one, Op::Fill, 65280), 0);
    EXPECT_EQ(count(one, Op::Line, kBlack), 4);
}

// A document's repeat boxes are red frames drawn with the overlay lines, on
// screen and on paper alike; a sheet has none to draw.
TEST(PagePainter, RepeatBoxesAreFramedWithTheLines) {
    PageFixture f;
    f.s.chart.document.repeats = {RepeatBox{2, 4, 3, 5, 2}, RepeatBox{0, 0, 7, 8, 0}};
    auto red = [](const std::vector<DrawCall>& calls) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.op == Op::Line && c.color == 255)
                out.push_back(c);
        return out;
    };
    EXPECT_TRUE(red(f.record(PageMedium::Screen, page_part::Lines)).empty()) << "a sheet keeps no boxes";
    f.s.chart.format = ChartFormat::Document;
    const CellGrid& cells = f.s.chart.cells;
    for (const PageMedium medium : {PageMedium::Screen, PageMedium::Paper}) {
        RecordingSurface page(15, "", 16777215, medium == PageMedium::Paper);
        const PageSource source{.state = f.s, .cells = cells};
        PageOptions options;
        options.medium = medium;
        options.parts = page_part::Lines;
        paintPage(source, page, options);
        const std::vector<DrawCall> frames = red(page.calls);
        ASSERT_EQ(frames.size(), 8u);
        // The first box: rows 2..4, columns 3..5, corner to corner.
        EXPECT_DOUBLE_EQ(frames[0].a, cells(2, 3).left);
        EXPECT_DOUBLE_EQ(frames[0].b, cells(2, 3).top);
        EXPECT_DOUBLE_EQ(frames[0].c, cells(4, 5).right);
        EXPECT_DOUBLE_EQ(frames[2].d, cells(4, 5).bottom);
        EXPECT_EQ(frames[0].n, 3) << "three screen pixels wide";
        // The second: columns 7..8 over the chart's full height.
        EXPECT_DOUBLE_EQ(frames[4].b, cells(1, 7).top);
        EXPECT_DOUBLE_EQ(frames[6].d, cells(cells.rows(), 8).bottom);
        EXPECT_EQ(page.penWidth(), 1);
    }
    // A box the chart no longer holds is left out.
    f.s.chart.document.repeats = {RepeatBox{1, cells.rows() + 1, 1, 2, 0}};
    EXPECT_TRUE(red(f.record(PageMedium::Paper, page_part::Lines)).empty());
}

// A document's own stitch prints its text in the cell, as on screen.
TEST(PagePainter, OwnStitchesPrintTheirText) {
    PageFixture f;
    f.s.chart.format = ChartFormat::Document;
    f.s.chart.document.stitches = {{"user1", "Nu", "Nupp", "nupp", "", 1, 1}};
    f.s.chart.cells(3, 4).symbol = "user1";
    bool printed = false;
    for (const DrawCall& c : f.record(PageMedium::Paper, page_part::Cells))
        printed = printed || (c.op == Op::Text && c.text == "Nu");
    EXPECT_TRUE(printed);
}

} // namespace
} // namespace tess::test
