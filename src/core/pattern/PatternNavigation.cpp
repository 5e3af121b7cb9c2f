// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternNavigation.h"

#include <algorithm>

namespace tess {
namespace {

// Orders its ends itself, since a knitting chart's top sheet row carries its highest number:
// range(40, 1) gives "1–40", and range(5, 5) gives "5".
std::string range(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "\u2013" + std::to_string(hi);
}

// Instructions breaks out of the switch to the final return, so it and any value not listed are
// named "Instructions".
const char* kindName(PatternPageKind kind) {
    switch (kind) {
    case PatternPageKind::Cover:
        return "Cover";
    case PatternPageKind::Key:
        return "Key";
    case PatternPageKind::Chart:
        return "Chart";
    case PatternPageKind::Instructions:
        break;
    }
    return "Instructions";
}

} // namespace

// Gives pattern numbers rather than sheet indices.
std::string pieceRangeText(const PatternLayout& l, const ChartPiece& p) {
    return "rows " + range(l.rowNumber(p.cells.top), l.rowNumber(p.cells.bottom)) + ", columns " +
           range(l.columnNumber(p.cells.left), l.columnNumber(p.cells.right));
}

// Starts a new label range at the first page, at each change of kind, and at the second cover
// page.
std::vector<PdfLabelRange> patternPageLabels(const PatternLayout& l) {
    std::vector<PdfLabelRange> out;
    for (size_t k = 0; k < l.pages.size(); ++k) {
        const PatternPage& p = l.pages[k];
        // The second cover page needs its own range so the first cover can keep its plain "Cover"
        // label.
        const bool starts =
            k == 0 || l.pages[k - 1].kind != p.kind || (p.kind == PatternPageKind::Cover && p.number == 2);
        if (!starts)
            continue;
        // The first cover page is "Cover"; pages that carry its notes on are "Cover 2", ...
        if (p.kind == PatternPageKind::Cover && p.number == 1)
            out.push_back({int(k), "Cover", false, 1});
        else
            out.push_back({int(k), std::string(kindName(p.kind)) + " ", true, p.number});
    }
    return out;
}

// Makes one entry per kind that has pages, in a fixed order, each pointing at that kind's first
// page.
std::vector<PdfOutlineItem> patternOutline(const PatternLayout& l) {
    std::vector<PdfOutlineItem> out;
    for (PatternPageKind kind : {PatternPageKind::Cover, PatternPageKind::Key, PatternPageKind::Chart,
                                 PatternPageKind::Instructions}) {
        const int first = l.firstPageOf(kind);
        if (first < 0)
            continue;
        PdfOutlineItem item{kind == PatternPageKind::Chart ? "Chart pages" : kindName(kind), first, {}};
        // Each chart page becomes a child, for example "Chart 3: rows 1–40, columns 41–80".
        if (kind == PatternPageKind::Chart)
            for (size_t k = size_t(first); k < l.pages.size(); ++k)
                if (l.pages[k].kind == PatternPageKind::Chart)
                    item.children.push_back(
                        {l.pages[k].label + ": " + pieceRangeText(l, l.pieces[size_t(l.pages[k].piece)]),
                         int(k),
                         {}});
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace tess
