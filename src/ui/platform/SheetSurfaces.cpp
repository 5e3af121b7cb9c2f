// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/SheetSurfaces.h"

#include <cmath>

#include "ui/platform/QImageSurface.h"
#include "ui/platform/Twips.h"

namespace tess::ui {

std::unique_ptr<DrawSurface> SheetSurfaces::createSheetSurface(const std::string& windowName) {
    const double tpp = screenTwipsPerPixel();
    const int side = static_cast<int>(std::ceil(15840 / tpp)) + 1;
    return std::make_unique<QImageSurface>(side, side, tpp, windowName);
}

} // namespace tess::ui
