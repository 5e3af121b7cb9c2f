// SPDX-License-Identifier: GPL-3.0-or-later
// The legend box of a sheet window: its contents, placement and mouse handling.
#include <algorithm>
#include <cmath>

#include "chart/SymbolTable.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "sheet/SheetWindow.h"

namespace tess {

void SheetWindow::placeLegendForNewChart() {
    const double vs = s_.chart.settings.viewScale;
    legend.rect.top = headerBottom() + 250;
    legend.rect.left = s_.chart.settings.marginLeft + 200;
    legend.rect.height = 3945 * vs;
    legend.rect.width = (name_ == "frmGridBrick" ? 1200 : 2000) * vs;
}

void SheetWindow::configLegend(bool rescale) {
    try {
        if (rescale) {
            const double f = s_.chart.settings.viewScale != 1 ? 0.75 : 1 / 0.75;
            legend.rect.top *= f;
            legend.rect.left *= f;
            legend.rect.height *= f;
            legend.rect.width *= f;
        }
        legend.lblColor.clear();
        legend.imageSymbol.clear();
        legend.lblText.clear();
        buildLegendEntries();
    } catch (const std::exception& e) {
        prompter_.processError(err::SubscriptOutOfRange, e.what(),
                               processErrorTitle("modMain", "configLegend"));
    }
}

void SheetWindow::buildLegendEntries() {
    const double vs = s_.chart.settings.viewScale;
    int maxSpan = 1;
    for (const SymbolItem& sym : s_.chart.paletteSymbols)
        if (sym.inLegend)
            maxSpan = std::max<int>(maxSpan, sym.span);
    maxSpan = std::clamp(maxSpan, 1, 3);

    const double x1 = (maxSpan == 3 ? 540 : maxSpan == 2 ? 330 : 120) * vs;
    const double r = (maxSpan == 3 ? 780 : maxSpan == 2 ? 570 : 360) * vs;
    const double textWidth = legend.rect.width - r - 75 * vs;
    const double side = 210 * vs;
    double y = 240;

    auto addText = [&](double left, const std::string& caption) {
        LabelBox t;
        t.rect = {left, y, textWidth, side};
        t.fontSize = 8 * vs;
        t.text = caption;
        legend.lblText.push_back(t);
    };

    for (const LegendItem& c : s_.chart.paletteColors) {
        if (!c.inLegend)
            continue;
        legend.lblColor.push_back(LegendSwatch{"color", {x1, y, side, side}, c.color, ""});
        addText(x1 + side + 30 * vs, c.description);
        y += side + 30 * vs;
    }
    if (name_ == "frmGridBrick") {
        legend.rect.height = y + 100 * vs;
        return;
    }
    for (const SymbolItem& sym : s_.chart.paletteSymbols) {
        if (!sym.inLegend)
            continue;
        double left = 120;
        if (maxSpan == 3)
            left = sym.span == 3 ? 120 : sym.span == 2 ? 330 : 540;
        else if (maxSpan == 2)
            left = sym.span == 2 ? 120 : 330;
        left *= vs;
        const std::string& key = sym.symbolKey;
        if (key.rfind("lbl", 0) == 0) {
            const PaletteSymbol* control = findPaletteSymbolByControl(key);
            std::string caption = control && control->group == 4 ? std::to_string(control->index - 15) : "";
            legend.lblColor.push_back(LegendSwatch{key, {left, y, side, side}, 0, caption});
            addText(left + side + 30 * vs, sym.description);
            y += side + 30 * vs;
        } else if (key.rfind("image", 0) == 0) {
            const int span = std::clamp<int>(sym.span, 1, 3);
            const double width = side * span;
            legend.imageSymbol.push_back(LegendPicture{key, {left, y, width, side}, span});
            addText(left + width + 30 * vs, sym.description);
            y += side + 30 * vs;
        }
    }
    legend.rect.height = y + 100 * vs;
}

void SheetWindow::legendFromChart() {
    const LegendBoxRect& r = s_.chart.legendBox;
    legend.rect = {double(r.left), double(r.top), double(r.width), double(r.height)};
    legend.legendMoving = legend.legendResizing = false;
    // A chart of any size keeps the box untouched (a .kgd made from it has
    // it back) and shows its legend in a panel beside the view instead.
    if (s_.chart.isDocument()) {
        legend.visible = false;
        return;
    }
    configLegend(false);
    legend.visible = s_.chart.settings.legendShown;
}

LegendBoxRect SheetWindow::legendBoxRect() const {
    auto r = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    return {r(legend.rect.top), r(legend.rect.left), r(legend.rect.height), r(legend.rect.width)};
}

void SheetWindow::legendMouseDown(int button, double x, double y) {
    legend.legendGrabX = static_cast<int32_t>(std::lround(x));
    legend.legendGrabY = static_cast<int32_t>(std::lround(y));
    legend.legendRightGap = static_cast<int32_t>(std::lround(legend.rect.width - x));
    if (button & LeftButton) {
        if (legend.pointer == Pointer::SizeWE) {
            legend.legendResizing = true;
        } else {
            legend.legendMoving = true;
            legend.pointer = Pointer::SizeAll;
        }
    }
}

void SheetWindow::legendMouseMove(int buttons, double x, double y) {
    const double vs = s_.chart.settings.viewScale;
    TwipRect& box = legend.rect;
    if ((buttons & LeftButton) && legend.legendMoving && !legend.legendResizing) {
        // Each direction is tested on its own, so the box slides along a limit.
        const double newTop = box.top + y - legend.legendGrabY;
        if (newTop >= headerBottom() + 50 &&
            newTop + box.height <= height_ - s_.chart.settings.marginBottom * vs)
            box.top = newTop;
        const double newLeft = box.left + x - legend.legendGrabX;
        if (newLeft >= s_.chart.settings.marginLeft * vs &&
            newLeft + box.width <= width_ - s_.chart.settings.marginRight * vs)
            box.left = newLeft;
    }
    if ((buttons & LeftButton) && legend.legendResizing && x + legend.legendRightGap >= 1200) {
        const double newWidth = x + legend.legendRightGap;
        if (width_ - 50 >= box.left + newWidth) {
            box.width = newWidth;
            for (LabelBox& t : legend.lblText)
                t.rect.width = box.width - t.rect.left - 75 * vs;
        }
    }
    if (!legend.legendMoving)
        legend.pointer = (x > box.width - 100 && y > 200) ? Pointer::SizeWE : Pointer::Arrow;
}

void SheetWindow::legendMouseUp() {
    // The box has moved already; closing the edit takes its new place into the chart.
    if (legend.legendMoving || legend.legendResizing)
        ChartEdit(s_.door, "Move Legend");
    legend.legendMoving = false;
    legend.legendResizing = false;
    legend.legendGrabX = legend.legendGrabY = 0;
    legend.pointer = Pointer::Arrow;
}

} // namespace tess
