// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/SheetArea.h"

#include <cmath>

#include "render/PagePainter.h"
#include "sheet/GridSheet.h"
#include "sheet/SheetWindow.h"
#include "ui/platform/QImageSurface.h"

namespace tess::ui {

QImage paintSheetArea(SheetWindow& sheet, const ViewMapping& mapping, const QRect& area) {
    if (area.isEmpty())
        return QImage();
    const double ratio = mapping.deviceRatio;
    const int left = static_cast<int>(std::floor(area.left() * ratio));
    const int top = static_cast<int>(std::floor(area.top() * ratio));
    const int right = static_cast<int>(std::ceil((area.left() + area.width()) * ratio));
    const int bottom = static_cast<int>(std::ceil((area.top() + area.height()) * ratio));
    QImageSurface surface(right - left, bottom - top, mapping.twipsPerDevicePixel(), sheet.name(),
                          sheet.surface().backColor());
    surface.setOrigin(QPoint(left, top));
    // Each part of the view is painted on a surface of its own; the cells kept
    // by the last one, when it had this resolution, are copied here as well.
    static std::shared_ptr<QImageSurface::KeptCells> lastKept;
    surface.useKeptCells(lastKept);
    // The numbers are written in the sheet window's font.
    surface.setFont(sheet.surface().fontName(), sheet.surface().fontSize());
    const auto* grid = dynamic_cast<const GridSheet*>(&sheet);
    const PageSource source{.state = sheet.state(),
                            .cells = sheet.state().chart.cells,
                            .header = &sheet.header(),
                            .notes = &sheet.notes,
                            .legend = &sheet.legend,
                            .numberStep = grid ? grid->numberStep() : 1,
                            .window = &surface};
    PageOptions options;
    options.medium = PageMedium::Screen;
    // The header box, the legend box and the notes are widgets of their own.
    options.parts = page_part::Cells | page_part::GridLines | page_part::Numbers | page_part::Lines;
    // Overlay lines keep their width in screen pixels at 100 %, so they grow with the zoom.
    options.screenTwipsPerPixel = mapping.baseTwipsPerPixel;
    const double tpp = mapping.twipsPerDevicePixel();
    options.clip = TwipRect{left * tpp, top * tpp, (right - left) * tpp, (bottom - top) * tpp};
    paintPage(source, surface, options);
    // The image is the size of the view: handing it over saves copying it.
    lastKept = surface.keptCells();
    QImage image = surface.takeImage();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace tess::ui
