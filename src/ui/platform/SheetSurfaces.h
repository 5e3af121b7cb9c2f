// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the back buffers of the sheet windows.
#include "app/SurfaceFactory.h"

namespace tess::ui {

class SheetSurfaces : public SurfaceFactory {
  public:
    // The buffer holds the largest page (11 x 11 inches covers both orientations).
    std::unique_ptr<DrawSurface> createSheetSurface(const std::string& windowName) override;
    // A chart of any size: no buffer, text measured in the screen's fonts.
    std::unique_ptr<ChangeSurface> createChangeSurface(const std::string& windowName) override;
};

} // namespace tess::ui
