// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern PDF's page labels ("Cover", "Key 1", "Chart 3") and its outline:
// Cover, Key, Chart pages (each page with the rows and columns it holds),
// Instructions.
#include <vector>

#include "codec/PdfNavigation.h"
#include "pattern/PatternLayout.h"

namespace tess {

std::vector<PdfLabelRange> patternPageLabels(const PatternLayout& layout);
std::vector<PdfOutlineItem> patternOutline(const PatternLayout& layout);

// "rows 1–80, columns 1–75" for a chart page's piece.
std::string pieceRangeText(const PatternLayout& layout, const ChartPiece& piece);

} // namespace tess
