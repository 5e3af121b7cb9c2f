// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain geometry of the controls that sheet windows place, in sheet twips.
#include <string>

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

} // namespace tess
