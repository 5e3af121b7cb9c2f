// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart and legend sheets as a PDF or a PNG file, drawn by the print
// run's page routines with no unprintable border: the same pages as paper.
#include <string>

namespace tess {
class SheetWindow;
}

namespace tess::ui {

enum class ExportSheets { Chart, Legend, Both };

// Writes the sheets as a PDF at true size, one page each (chart first). The
// file appears only when complete. Throws ProcessError with a reason.
void exportPdf(SheetWindow& sheet, const std::string& path, ExportSheets sheets, double screenTwipsPerPixel);

// Writes one sheet (Chart or Legend) as a page-sized image at dpi dots per
// inch. Throws ProcessError with a reason.
void exportPng(SheetWindow& sheet, const std::string& path, ExportSheets sheet_, int dpi,
               double screenTwipsPerPixel);

// The dots per inch a PNG export is written at unless told otherwise.
constexpr int kDefaultPngDpi = 300;

} // namespace tess::ui
