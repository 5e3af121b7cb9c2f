#include "sheet/SheetPage.h"

namespace tess {

void paintSheetParts(SheetWindow& sheet, unsigned parts, int numberStep) {
    DrawSurface& surface = sheet.surface();
    const PageSource source{
        sheet.state(), sheet.state().chart.cells, &sheet.header(), nullptr, &sheet.notes, numberStep,
        &surface};
    PageOptions options;
    options.medium = PageMedium::Screen;
    options.parts = parts;
    options.screenTwipsPerPixel = surface.twipsPerPixelX();
    paintPage(source, surface, options);
}

} // namespace tess
