// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/PaperImageSurface.h"

#include <cmath>

namespace tess::ui {
namespace {
int shortSide(int dpi) {
    return static_cast<int>(std::lround(8.5 * dpi));
}
} // namespace

PaperImageSurface::PaperImageSurface(int dpi, bool landscape)
    : page_(landscape ? 11 * dpi : shortSide(dpi), landscape ? shortSide(dpi) : 11 * dpi, 1440.0 / dpi, "",
            kWhite) {
    page_.setFont("Arial", 8);
}

PaperImageSurface::PaperImageSurface(int widthPx, int heightPx, int dpi)
    : page_(widthPx, heightPx, 1440.0 / dpi, "", kWhite) {
    page_.setFont("Arial", 8);
}

} // namespace tess::ui
