// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/PdfNavigation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/ProcessError.h"

namespace tess {
namespace {

// Views the bytes as a string so find, rfind and substr can search them.
std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A small PDF written the way Qt's writer lays one out: numbered objects, a
// classic cross-reference table, a trailer. Its page tree nests one level,
// as larger files' trees do: pages 1, 2, 3 are objects 3, 4 and 6.
std::vector<uint8_t> threePagePdf() {
    // Objects are numbered from 1 by their place in this list. The root Pages object 2 has kids 3
    // and 5, and object 5 is an inner Pages node with kids 4 and 6.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /Lang (en) >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 5 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 5 0 R /MediaBox [0 0 612 792] /Contents 7 0 R >>",
        "<< /Length 10 >>\nstream\n0 0 m 1 1 l\nendstream",
    };
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t k = 0; k < objects.size(); ++k) {
        // Each offset is taken before its object is appended, so the table entry points at the "N
        // 0 obj" line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // One subsection from object 0 covering every object, starting with the free entry 0 at
    // generation 65535.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t o : offsets) {
        // Ten-digit offset, five-digit generation, "n" and a two-byte line end make each entry 20
        // bytes.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        pdf += entry;
    }
    // /Info points at object 1, so the update must carry this entry into its own trailer.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R /Info 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return {pdf.begin(), pdf.end()};
}

// Each item is a title, a zero-based page index and its children. This gives four items: Cover,
// Chart pages and the two pages under it.
const std::vector<PdfOutlineItem> kOutline = {
    {"Cover", 0, {}},
    {"Chart pages", 1, {{"Page 1: rows 1\u201340", 1, {}}, {"Page 2", 2, {}}}},
};
// Each range gives a first page, a prefix, whether decimal numbers follow, and a starting number.
// The dump shows that false writes the prefix alone, while true adds /S /D.
const std::vector<PdfLabelRange> kLabels = {{0, "Cover", false, 1}, {1, "Chart ", true, 1}};

// The navigation is added as an incremental update: the new objects, table and trailer are
// appended after the original bytes, and the page count is read through the new catalog.
TEST(PdfNavigation, AnUpdateIsAppendedAndTheFileStillReads) {
    const std::vector<uint8_t> before = threePagePdf();
    ASSERT_EQ(pdfPageCount(before), 3);
    const std::vector<uint8_t> after = addPdfNavigation(before, kOutline, kLabels);
    // The bytes that were there stay exactly as they were.
    ASSERT_GT(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(pdfPageCount(after), 3) << "the new catalog leads to the same pages";

    const std::string added = text(after).substr(before.size());
    // Offset of the original cross-reference table, which the new trailer must name in /Prev.
    const size_t oldXref = text(before).rfind("xref\n0 ");
    EXPECT_NE(added.find("/Prev " + std::to_string(oldXref)), std::string::npos) << added;
    // The catalog keeps its number and its own entries, and gains the rest.
    EXPECT_NE(added.find("1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Lang (en) /Outlines "), std::string::npos)
        << added;
    EXPECT_NE(added.find("/PageLabels << /Nums [ 0 << /P (Cover) >> 1 << /S /D /P (Chart ) >> ] >>"),
              std::string::npos)
        << added;
    EXPECT_NE(added.find("/Info 1 0 R"), std::string::npos) << "the trailer keeps the document's information";
    // Titles in UTF-16: "Page 1: rows 1-40" with an en dash.
    EXPECT_NE(added.find("<FEFF005000610067006500200031003A00200072006F007700730020003120130034"
                         "0030>"),
              std::string::npos)
        << added;
    // The outline's items point at the pages' own objects.
    EXPECT_NE(added.find("/Dest [3 0 R /Fit]"), std::string::npos);
    EXPECT_NE(added.find("/Dest [4 0 R /Fit]"), std::string::npos);
    EXPECT_NE(added.find("/Dest [6 0 R /Fit]"), std::string::npos);
}

// Walks the appended cross-reference table subsection by subsection and checks every in-use entry
// against the bytes at its offset.
TEST(PdfNavigation, TheCrossReferenceEntriesPointAtTheirObjects) {
    const std::vector<uint8_t> before = threePagePdf();
    const std::string after = text(addPdfNavigation(before, kOutline, kLabels));
    // "startxref" is nine characters plus a newline, so the offset starts ten bytes after it.
    const size_t xref = std::stoul(after.substr(after.rfind("startxref") + 10));
    ASSERT_EQ(after.compare(xref, 5, "xref\n"), 0);
    size_t p = xref + 5;
    int entries = 0;
    // Each subsection opens with a "first count" line, and the table ends at the trailer keyword.
    while (after.compare(p, 7, "trailer") != 0) {
        int first = 0, count = 0;
        ASSERT_EQ(std::sscanf(after.c_str() + p, "%d %d", &first, &count), 2);
        p = after.find('\n', p) + 1;
        for (int k = 0; k < count; ++k, p += 20) {
            // Twenty bytes each, pointing at "n 0 obj".
            ASSERT_EQ(after.substr(p + 17, 3), "n\r\n");
            const size_t offset = std::stoul(after.substr(p, 10));
            // " 0 obj" is six characters, so the comparison covers the object number's digits plus
            // six.
            EXPECT_EQ(after.compare(offset, std::to_string(first + k).size() + 6,
                                    std::to_string(first + k) + " 0 obj"),
                      0)
                << "object " << first + k;
            ++entries;
        }
    }
    // The catalog, the outline root and its five items.
    EXPECT_EQ(entries, 1 + 1 + 4);
    // A second update builds on the first.
    const std::vector<uint8_t> twice = addPdfNavigation({after.begin(), after.end()}, kOutline, kLabels);
    EXPECT_EQ(pdfPageCount(twice), 3);
    EXPECT_NE(text(twice).find("/Prev " + std::to_string(xref)), std::string::npos);
}

// Each input the writer cannot follow must raise ProcessError rather than produce a file.
TEST(PdfNavigation, WhatItCannotFollowIsRefused) {
    const std::vector<uint8_t> good = threePagePdf();
    struct Case {
        const char* what;
        std::vector<uint8_t> pdf;
        std::vector<PdfOutlineItem> outline;
        std::vector<PdfLabelRange> labels;
    };
    std::string streamXref = text(good);
    // Points startxref at offset 9, where there is no "xref" keyword.
    streamXref.replace(streamXref.rfind("startxref\n") + 10, std::string::npos, "9\n%%EOF\n");
    const std::vector<Case> cases = {
        {"not a PDF", {'h', 'e', 'l', 'l', 'o'}, kOutline, kLabels},
        {"no classic table where startxref points",
         {streamXref.begin(), streamXref.end()},
         kOutline,
         kLabels},
        {"cut short", {good.begin(), good.begin() + long(good.size() / 2)}, kOutline, kLabels},
        {"an item past the last page", good, {{"Nowhere", 3, {}}}, kLabels},
        {"labels not starting at the first page", good, kOutline, {{1, "Chart ", true, 1}}},
        {"labels falling back", good, kOutline, {{0, "", true, 1}, {2, "A", true, 1}, {1, "B", true, 1}}},
    };
    // The label of the failing case is streamed after the check, so it shows on failure.
    for (const Case& c : cases)
        EXPECT_THROW(addPdfNavigation(c.pdf, c.outline, c.labels), ProcessError) << c.what;
}

} // namespace
} // namespace tess
