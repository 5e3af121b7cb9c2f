// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart and legend sheets as a PDF or a PNG file, drawn by the print
// run's page routines with no unprintable border: the same pages as paper.
#include <string>

#include <optional>

namespace tess {
class SheetWindow;
struct Chart;
} // namespace tess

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

// A document as a picture: its cells with their colours and symbols, the grid
// lines and the overlay lines, as the chart shows them on screen, each cell a
// whole number of pixels (knitting cells keep the gauge's shape). The longer
// side is at most longerSide pixels; without it, cells are
// kDocumentPictureCell pixels unless the picture would pass
// kDocumentPictureDefaultSide. Throws ProcessError with a reason.
void exportDocumentPng(const Chart& chart, const std::string& path, std::optional<int> longerSide,
                       double screenTwipsPerPixel);

constexpr int kDocumentPictureCell = 20;
constexpr int kDocumentPictureDefaultSide = 4000;
// The sides a document picture may be asked for.
constexpr int kMinDocumentPictureSide = 16;
constexpr int kMaxDocumentPictureSide = 8000;

} // namespace tess::ui
