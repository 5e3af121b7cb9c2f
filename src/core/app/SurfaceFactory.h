// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sheet windows draw on surfaces the platform makes: a back buffer on screen,
// a recording surface in tests.
#include <memory>
#include <string>

#include "render/DrawSurface.h"

namespace tess {

class SurfaceFactory {
  public:
    virtual ~SurfaceFactory() = default;
    virtual std::unique_ptr<DrawSurface> createSheetSurface(const std::string& windowName) = 0;
};

} // namespace tess
