// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text symbols are drawn at the largest font size that fits their cell, found
// by measuring size after size. A surface whose measures never change (a
// screen buffer at a fixed resolution) can remember the answers: it offers
// this interface beside DrawSurface.
#include <string>

#include "render/DrawSurface.h"

namespace tess {

// The search: sets the surface's font to the largest whole size from largest
// down to smallest points at which text fits width x height twips and returns
// it with the text's measures; returns 0, the font left at smallest, when even
// that is too big.
int searchTextFit(DrawSurface& surface, const std::string& fontName, const std::string& text, double width,
                  double height, int largest, int smallest, double& textWidth, double& textHeight);

// The same answer and the same font afterwards as searchTextFit, for a surface
// whose text never measures less at a larger size (any real font), measuring
// only the largest size and those next to the fit: each size measured may
// cost the surface a font of its own.
int quickTextFit(DrawSurface& surface, const std::string& fontName, const std::string& text, double width,
                 double height, int largest, int smallest, double& textWidth, double& textHeight);

class TextFitMemo {
  public:
    virtual ~TextFitMemo() = default;
    // The same answer and the same font afterwards as searchTextFit on the surface.
    virtual int fitText(const std::string& fontName, const std::string& text, double width, double height,
                        int largest, int smallest, double& textWidth, double& textHeight) = 0;
};

} // namespace tess
