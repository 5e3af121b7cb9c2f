// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PagePrint.h"

#include <optional>
#include <string>

#include "render/Color.h"
#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "sheet/SheetWindow.h"

namespace tess {
namespace {

// Lays the legend box out at 100 % when the sheet shows 75 %, and back at
// the view scale afterwards.
class LegendAtFullScale {
  public:
    explicit LegendAtFullScale(SheetWindow& sheet) : sheet_(sheet) {
        EditorState& s = sheet_.state();
        if (s.chart.settings.viewScale == 1)
            return;
        rebuilt_ = true;
        wasVisible_ = sheet_.legend.visible;
        sheet_.legend.visible = false;
        s.chart.settings.viewScale = 1;
        sheet_.configLegend(true);
    }
    ~LegendAtFullScale() {
        if (!rebuilt_)
            return;
        sheet_.state().chart.settings.viewScale = 0.75;
        sheet_.configLegend(true);
        sheet_.legend.visible = wasVisible_;
    }
    LegendAtFullScale(const LegendAtFullScale&) = delete;
    LegendAtFullScale& operator=(const LegendAtFullScale&) = delete;

  private:
    SheetWindow& sheet_;
    bool rebuilt_ = false;
    bool wasVisible_ = true;
};

} // namespace

CellGrid makegrid(const EditorState& s, const StatusSink& status) {
    if (status)
        status("Regenerating Grid.");
    CellGrid pc = s.chart.cells;
    const double vs = s.chart.settings.viewScale;
    if (vs != 1 && pc.allocated()) {
        for (int i = 1; i <= pc.rows(); ++i)
            for (int j = 1; j <= pc.cols(); ++j) {
                GridCell& c = pc(i, j);
                c.left = static_cast<float>(c.left / vs);
                c.right = static_cast<float>(c.right / vs);
                c.top = static_cast<float>(c.top / vs);
                c.bottom = static_cast<float>(c.bottom / vs);
                c.layoutScale = 1;
            }
    }
    if (status)
        status("Regeneration Compltete.");
    return pc;
}

namespace {

// The legend box as the page shows it: laid out at 100 %, whatever the view
// scale on screen.
LegendBox legendAtFullScale(SheetWindow& sheet) {
    LegendAtFullScale full(sheet);
    return sheet.legend;
}

void paint(PageContext& ctx, const CellGrid& cells, const LegendBox* legend, unsigned parts) {
    SheetWindow& sheet = ctx.sheet;
    const auto* grid = dynamic_cast<const GridSheet*>(&sheet);
    const PageSource source{.state = sheet.state(),
                            .cells = cells,
                            .header = &sheet.header(),
                            .notes = &sheet.notes,
                            .legend = legend,
                            .numberStep = grid ? grid->numberStep() : 1,
                            .window = &sheet.surface()};
    PageOptions options;
    options.medium = PageMedium::Paper;
    options.parts = parts;
    options.offsetX = ctx.offsetX;
    options.offsetY = ctx.offsetY;
    options.screenTwipsPerPixel = ctx.screenTwipsPerPixel;
    options.status = ctx.status;
    paintPage(source, ctx.page, options);
}

void say(PageContext& ctx, const std::string& text) {
    if (ctx.status)
        ctx.status(text);
}

} // namespace

void printgrid(PageContext& ctx, const CellGrid& printCells) {
    DrawSurface& page = ctx.page;
    say(ctx, "Preparing to Print Chart.");
    page.setFont("Arial", 8);
    page.setPenWidth(1);
    page.setTextColor(kBlack);

    // A page without cells fails before its legend box, and the sheet's box
    // is left as it was.
    const bool haveCells = printCells.allocated() && printCells.rows() >= 1 && printCells.cols() >= 1;
    std::optional<LegendBox> legend;
    if (ctx.sheet.legend.visible && haveCells)
        legend = legendAtFullScale(ctx.sheet);
    paint(ctx, printCells, legend ? &*legend : nullptr, page_part::All);

    say(ctx, "Printing Chart Sheet");
}

void printLegend(PageContext& ctx) {
    ctx.page.setFont("Arial", 8);
    ctx.page.setTextColor(kBlack);
    ctx.page.setPenWidth(1);
    const LegendBox legend = legendAtFullScale(ctx.sheet);
    paint(ctx, ctx.sheet.state().chart.cells, &legend, page_part::Header | page_part::Legend);
    say(ctx, "Legend Sheet Complete");
}

} // namespace tess
