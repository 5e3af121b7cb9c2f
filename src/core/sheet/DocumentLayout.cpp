// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/DocumentLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/DocumentGrid.h"

namespace tess {
namespace {

double side(double perInch, double viewScale) {
    const double pitch = std::round(1000.0 / perInch) / 1000.0;
    return 1440.0 * pitch * viewScale;
}

} // namespace

bool documentCellSize(const Chart& chart, double& width, double& height) {
    const double vs = chart.settings.viewScale;
    const DocumentSetup& d = chart.document;
    if (chart.settings.gridKind == GridKind::Knitting) {
        if (!(d.stitchesPerInch > 0) || !(d.rowsPerInch > 0))
            return false;
        width = side(d.stitchesPerInch, vs);
        height = side(d.rowsPerInch, vs);
        return width > 0 && height > 0;
    }
    const double perInch = d.fabric.stitchesPerInch();
    if (!(perInch > 0))
        return false;
    width = height = side(perInch, vs);
    return width > 0;
}

DocumentFrame documentFrame(DrawSurface& measure, const Chart& chart, double gridWidth, double gridHeight) {
    const double vs = chart.settings.viewScale;
    const std::string font = measure.fontName();
    const double size = measure.fontSize();
    measure.setFont("Arial", kDocumentNumberPoints * vs);
    const std::string widest = std::to_string(std::max(chart.document.rows, chart.document.cols));
    // A little more than the numbers measure: the screen's own measure may
    // differ by a pixel.
    const double numberWidth = measure.textWidth(widest) * 1.1;
    const double numberHeight = measure.textHeight(widest) * 1.1;
    measure.setFont(font, size);
    const double gap = kDocumentNumberGap * vs;
    DocumentFrame f;
    f.gridLeft = 2 * gap + numberWidth;
    f.gridTop = 2 * gap + numberHeight;
    f.width = 2 * f.gridLeft + gridWidth;
    f.height = 2 * f.gridTop + gridHeight;
    return f;
}

} // namespace tess
