// SPDX-License-Identifier: GPL-3.0-or-later
// A legend text longer than its box ends at the box's edge on paper, as the
// screen's label cuts it; a text that fits is written whole.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "RecordingSurface.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"

namespace tess::test {
namespace {

TEST(LegendTextOnPaper, EndsAtItsBox) {
    AppFixture f;
    f.newProject();
    auto& sheet = dynamic_cast<GridSheet&>(*f.app.sheets().activeSheet());
    const std::string longText = "Madder root red, second dye bath, for the border rows only";
    const std::string accented =
        "Z\xC3\xA9phyr bleu p\xC3\xA2le \xC3\xA0 l'ombre tr\xC3\xA8s douce et l\xC3\xA9g\xC3\xA8re";
    f.s.chart.paletteColors[1].inLegend = -1;
    f.s.chart.paletteColors[1].description = longText;
    f.s.chart.paletteColors[2].inLegend = -1;
    f.s.chart.paletteColors[2].description = accented;
    f.s.chart.paletteColors[3].inLegend = -1;
    f.s.chart.paletteColors[3].description = "Gold";
    sheet.configLegend(false);

    RecordingSurface page(15, "", 16777215, true);
    const PageSource source{.state = f.s,
                            .cells = f.s.chart.cells,
                            .legend = &sheet.legend,
                            .numberStep = sheet.numberStep(),
                            .window = &sheet.surface()};
    PageOptions options;
    options.medium = PageMedium::Paper;
    options.parts = page_part::Legend;
    paintPage(source, page, options);
    const std::vector<DrawCall> texts = page.only({Op::Text});

    const double lx = sheet.legend.rect.left, ly = sheet.legend.rect.top;
    int checked = 0;
    for (const LabelBox& box : sheet.legend.lblText) {
        SCOPED_TRACE(box.text);
        const double right = lx + box.rect.right();
        // The call that wrote this box's text: the one at its left edge.
        const DrawCall* call = nullptr;
        for (const DrawCall& t : texts)
            if (t.a == lx + box.rect.left + 30 && t.b >= ly + box.rect.top && t.b < ly + box.rect.bottom())
                call = &t;
        ASSERT_NE(call, nullptr);
        ASSERT_FALSE(call->text.empty());
        EXPECT_EQ(box.text.rfind(call->text, 0), 0u) << "a beginning of the text";
        // The recording surface measures every byte alike.
        const double width = RecordingSurface::kCharWidthPerPoint * call->c;
        const size_t shown = call->text.size();
        EXPECT_LE(call->a + width * shown, right) << "inside the box";
        if (shown < box.text.size()) {
            // Cut between characters, never inside one, and no earlier than needed.
            EXPECT_NE(static_cast<unsigned char>(box.text[shown]) & 0xC0, 0x80);
            size_t next = shown + 1;
            while (next < box.text.size() && (static_cast<unsigned char>(box.text[next]) & 0xC0) == 0x80)
                ++next;
            EXPECT_GT(call->a + width * next, right) << "as much as fits";
        }
        if (box.text == "Gold") {
            EXPECT_EQ(call->text, "Gold");
        }
        if (box.text == longText || box.text == accented) {
            EXPECT_NE(call->text, box.text) << "too long for its box";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

} // namespace
} // namespace tess::test
