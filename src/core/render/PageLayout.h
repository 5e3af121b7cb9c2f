// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page as a sheet lays it out, in sheet twips: the header box, the legend
// box with its entries, the note labels. The sheets place and move them; the
// page painter paints them on screen and on paper.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tess {

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

// A label or text box: where it stands, what it says and its font size in points.
struct LabelBox {
    TwipRect rect;
    std::string text;
    double fontSize = 8;
    bool operator==(const LabelBox&) const = default;
};

// The header box with the project texts.
struct HeaderBox {
    TwipRect frame;
    std::string caption; // "Project Name:  [...]       ...FileName:  [...]"
    LabelBox lblDesigner, lblDescription, lblCreated, lblRev;
    LabelBox label1; // "Revision:" above lblRev
    LabelBox label2; // "Created:" above lblCreated
};

constexpr int32_t kSheetBackColor = 251 + 251 * 256 + 251 * 65536;
constexpr int32_t kGridLineColor = 210 + 210 * 256 + 210 * 65536;
// A document's bolder grid lines on the screen.
constexpr int32_t kBoldLineColor = 96 + 96 * 256 + 96 * 65536;

// The legend box on a sheet ("frameLegend"): the palette entries marked for the
// legend, each with its description, and the box's mouse state.
// A colour swatch (tag "color") or a text-symbol box (tag = the symbol key).
struct LegendSwatch {
    std::string tag;
    TwipRect rect;
    int32_t background = 0;
    std::string caption; // the digit of a text symbol
};

// A picture symbol: tag = the symbol key ("imagecable3leftleft"), span cells wide.
struct LegendPicture {
    std::string tag;
    TwipRect rect;
    int span = 1;
};

enum class Pointer { Default, Arrow, SizeWE, SizeAll };

struct LegendBox {
    TwipRect rect;
    bool visible = true;
    // Entries from index 1 up; index 0 is the hidden template and is not kept.
    std::vector<LegendSwatch> lblColor;
    std::vector<LegendPicture> imageSymbol;
    std::vector<LabelBox> lblText;

    Pointer pointer = Pointer::Arrow;
    int32_t legendGrabX = 0;
    int32_t legendGrabY = 0;
    int32_t legendRightGap = 0;
    bool legendMoving = false;
    bool legendResizing = false;
};

// Note labels on a sheet ("lblNote"): index 0 is the hidden template, notes
// keep their index as identity, and a new note takes the highest index + 1.
struct NoteLabel {
    std::string text;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontSize = 8;
};

struct NoteLabels {
    // The template's height at 100 %: the label height of one line at 8.25 points.
    double templateHeight = 195;
    std::map<int, NoteLabel> labels; // index -> note, indexes from 1
    bool noteMoving = false;
    double noteGrabX = 0;
    double noteGrabY = 0;

    int nextIndex() const { return labels.empty() ? 1 : labels.rbegin()->first + 1; }
    // The label array counts the template too.
    int count() const { return static_cast<int>(labels.size()) + 1; }
};

} // namespace tess
