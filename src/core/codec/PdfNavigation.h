// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page labels and an outline (bookmarks) added to a finished PDF, so a reader
// jumps to "Key" or "Chart 4" and shows those names for the pages.
//
// The file is not rewritten: an incremental update is appended, as PDF
// allows: the outline's objects, a new catalog under the old one's number
// that points at them and at the page labels, a cross-reference section for
// those objects and a trailer whose /Prev is the file's last one. Readers
// take the newest catalog; the bytes before stay exactly as they were.
//
// The reader understands files with classic cross-reference tables (what
// Qt's PDF writer makes); anything else is refused.
#include <cstdint>
#include <string>
#include <vector>

namespace tess {

struct PdfOutlineItem {
    std::string title; // UTF-8
    int page = 0;      // 0-based
    std::vector<PdfOutlineItem> children;
};

// Pages from firstPage (0-based) on are labelled prefix followed, when
// numbered, by a decimal number counting from start.
struct PdfLabelRange {
    int firstPage = 0;
    std::string prefix; // UTF-8
    bool numbered = true;
    int start = 1;
};

// The file with the update appended. Throws ProcessError with a reason when
// the bytes are not a PDF this reader can follow, when an item names a page
// the file does not have, or when the ranges do not start at page 0 and rise.
std::vector<uint8_t> addPdfNavigation(const std::vector<uint8_t>& pdf,
                                      const std::vector<PdfOutlineItem>& outline,
                                      const std::vector<PdfLabelRange>& labels);

// How many pages the file's page tree holds. Throws as addPdfNavigation does.
int pdfPageCount(const std::vector<uint8_t>& pdf);

} // namespace tess
