// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sheet windows draw on surfaces the platform makes: a back buffer on screen,
// a recording surface in tests.
#include <memory>
#include <string>

#include "render/ChangeSurface.h"
#include "render/DrawSurface.h"
#include "render/PageLayout.h"

namespace tess {

class SurfaceFactory {
  public:
    virtual ~SurfaceFactory() = default;
    virtual std::unique_ptr<DrawSurface> createSheetSurface(const std::string& windowName) = 0;
    // A chart of any size has no back buffer, only a surface that tracks what
    // changed; the platform measures its text.
    virtual std::unique_ptr<ChangeSurface> createChangeSurface(const std::string& windowName) {
        return std::make_unique<ChangeSurface>(15, windowName, kSheetBackColor);
    }
};

} // namespace tess
