// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/GridGeometry.h"

#include <cmath>

namespace tess {

double cellSideTwips(int perInch, double viewScale) {
    // Formatting with "0.000" and reading back rounds half away from zero.
    const double pitch = std::round(1000.0 / perInch) / 1000.0;
    return 1440.0 * pitch * viewScale;
}

int countCells(double start, double cellSize, double limit) {
    double x = start;
    int counter = 0;
    while (x <= limit) {
        x += cellSize;
        ++counter;
    }
    return counter - 1;
}

void layoutCells(CellGrid& cells, int rows, int cols, double x0, double y0, double cellWidth,
                 double cellHeight, double viewScale, bool keepContents) {
    double y = y0;
    for (int i = 1; i <= rows; ++i) {
        double x = x0;
        const float top = static_cast<float>(y);
        const float bottom = static_cast<float>(y + cellHeight);
        for (int j = 1; j <= cols; ++j) {
            GridCell& c = cells(i, j);
            c.left = static_cast<float>(x);
            c.right = static_cast<float>(x + cellWidth);
            c.top = top;
            c.bottom = bottom;
            if (!keepContents) {
                c.color.clear();
                c.symbol.clear();
            }
            c.layoutScale = static_cast<float>(viewScale);
            x += cellWidth;
        }
        y += cellHeight;
    }
}

} // namespace tess
