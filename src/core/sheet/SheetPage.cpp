// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/SheetPage.h"

namespace tess {

void paintSheetParts(SheetWindow& sheet, unsigned parts, int numberStep) {
    DrawSurface& surface = sheet.surface();
    const PageSource source{.state = sheet.state(),
                            .cells = sheet.state().chart.cells,
                            .header = &sheet.header(),
                            .notes = &sheet.notes,
                            .legend = &sheet.legend,
                            .numberStep = numberStep,
                            .window = &surface};
    PageOptions options;
    options.medium = PageMedium::Screen;
    options.parts = parts;
    options.screenTwipsPerPixel = surface.twipsPerPixelX();
    paintPage(source, surface, options);
}

} // namespace tess
