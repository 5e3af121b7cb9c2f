// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart's pattern on paper or as a PDF: laid out once with the measures of
// the device it goes to, then painted page by page.
#include <string>

#include "pattern/PatternLayout.h"

class QPrinter;

namespace tess {
class LibraryCatalogue;
}

namespace tess::ui {

// Writes the pattern as a PDF with embedded fonts, page labels and an
// outline. The file is written beside the target and renamed into place only
// when complete. Returns the layout it was written from. Throws ProcessError
// with a reason.
PatternLayout exportPatternPdf(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries,
                               const std::string& path);

// Prints pages first..last (1-based, inclusive) of the pattern on the printer
// as it is set up (its name, copies). Throws ProcessError with a reason.
void printPattern(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries,
                  QPrinter& printer, int first, int last);

// The pattern laid out as a PDF would be, for the page count a dialog shows.
PatternLayout measurePattern(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries);

} // namespace tess::ui
