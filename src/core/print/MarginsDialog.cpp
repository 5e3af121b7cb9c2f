// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/MarginsDialog.h"

#include <cmath>
#include <cstdio>

#include "chart/EditorState.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "model/SettingsStore.h"
#include "model/TextUtil.h"
#include "print/MarginCheck.h"
#include "print/PrinterInfo.h"
#include "sheet/SheetWindow.h"

namespace tess {
namespace {

// "0.00" rounds halves away from zero.
double roundTwoDecimals(double v) {
    return std::round(v * 100) / 100;
}

std::string shortestText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

size_t periods(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        n += c == '.';
    return n;
}

} // namespace

std::string formatMarginInches(double inches) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", roundTwoDecimals(inches));
    return buf;
}

std::string formatMinimumInches(float minimum) {
    double m = roundTwoDecimals(minimum);
    if (m < minimum)
        m += 0.01;
    return shortestText(roundTwoDecimals(m));
}

MarginsDialog::MarginsDialog(EditorState& state, SettingsStore& settings, PrinterInfo& printer,
                             Prompter& prompter, SheetWindow* sheet)
    : s_(state), settings_(settings), printer_(printer), prompter_(prompter), sheet_(sheet) {}

bool MarginsDialog::acceptKey(int character) {
    return (character >= '0' && character <= '9') || character == '.' || character == 8;
}

void MarginsDialog::load() {
    try {
        txtTopBottom = formatMarginInches(s_.chart.settings.marginTop / 1440.0);
        txtLeftRight = formatMarginInches(s_.chart.settings.marginLeft / 1440.0);
        printer_.setUp(s_.chart.settings.sheetOrientation == 1);
        txtPrinter = printer_.deviceName();
        checkBoxes();
        lblMinTop = formatMinimumInches(s_.marginCheck.minTopBottom);
        lblMinLeftRight = formatMinimumInches(s_.marginCheck.minLeftRight);
    } catch (const std::exception& e) {
        prompter_.reportError(e, err::SubscriptOutOfRange, processErrorTitle("frmMargins", "Form_Load"));
    }
}

void MarginsDialog::checkBoxes() {
    s_.marginCheck.topBottom = static_cast<float>(leadingNumber(txtTopBottom));
    s_.marginCheck.leftRight = static_cast<float>(leadingNumber(txtLeftRight));
    verify_margin(s_.marginCheck, printer_, prompter_, s_.chart.settings.sheetOrientation == 1,
                  s_.usesSquareSheet());
    showVerdict();
}

void MarginsDialog::showVerdict() {
    const MarginCheck& m = s_.marginCheck;
    if (m.topBottomTooSmall || m.leftRightTooSmall) {
        txtMargin = marginErrorText(m);
        txtMarginRed = true;
    } else {
        txtMargin = "none";
        txtMarginRed = false;
    }
}

bool MarginsDialog::validate() {
    const double tb = leadingNumber(txtTopBottom), lr = leadingNumber(txtLeftRight);
    const char* problem = nullptr;
    if (tb < 0 || tb > 1)
        problem = "TopBottom margin is out of limits.";
    else if (lr < 0 || lr > 1)
        problem = "LeftRight margin is out of limits.";
    else if (periods(txtTopBottom) > 1)
        problem = "TopBottom margin is invalid [too many periods].";
    else if (periods(txtLeftRight) > 1)
        problem = "LeftRight margin is invalid [too many periods].";
    if (!problem)
        return true;
    prompter_.info(problem);
    return false;
}

MarginsDialog::Stored MarginsDialog::storeMargins() {
    const float tb = static_cast<float>(leadingNumber(txtTopBottom));
    const float lr = static_cast<float>(leadingNumber(txtLeftRight));
    const bool topBottom = static_cast<float>(s_.chart.settings.marginTop / 1440) != tb;
    const bool leftRight = static_cast<float>(s_.chart.settings.marginLeft / 1440) != lr;
    if (!topBottom && !leftRight)
        return Stored::Unchanged;
    if (sheet_) {
        const ChartSettings& now = s_.chart.settings;
        const float top = topBottom ? tb * 1440 : now.marginTop;
        const float bottom = topBottom ? tb * 1440 : now.marginBottom;
        const float sides = leftRight ? lr * 1440 : now.marginLeft;
        if (sheet_->marginsWouldDropData(top, bottom, sides) &&
            prompter_.message("Changing the Margins may cause data to be lost.", "Change Margins",
                              MsgIcon::None, MsgButtons::OkCancel) != MsgAnswer::Ok) {
            txtTopBottom = formatMarginInches(now.marginTop / 1440.0);
            txtLeftRight = formatMarginInches(now.marginLeft / 1440.0);
            checkBoxes();
            return Stored::Cancelled;
        }
    }
    // New margins lay the sheet out again: one edit, undone as one.
    ChartEdit edit(s_.door, "Change Margins");
    ChartSettings& cs = s_.door.settings();
    if (sheet_) {
        s_.door.layout();
        s_.door.lines();
    }
    if (topBottom)
        cs.marginTop = cs.marginBottom = tb * 1440;
    if (leftRight)
        cs.marginLeft = cs.marginRight = lr * 1440;
    settings_.set("margins", "top", singleToText(s_.chart.settings.marginTop));
    settings_.set("margins", "bottom", singleToText(s_.chart.settings.marginBottom));
    settings_.set("margins", "leftright", singleToText(s_.chart.settings.marginLeft));
    if (hideForLayout)
        hideForLayout();
    relayout();
    return Stored::Changed;
}

void MarginsDialog::relayout() {
    if (!sheet_)
        return;
    SheetWindow& w = *sheet_;
    w.size_form();
    w.reset_data();
    // The legend box stays inside the new margins; the margins are compared unscaled.
    TwipRect& f = w.legend.rect;
    if (s_.chart.settings.marginLeft > f.left)
        f.left = s_.chart.settings.marginLeft + 100;
    if (s_.chart.settings.marginTop + 800 > f.top)
        f.top = s_.chart.settings.marginTop + 800;
    if (f.left + f.width > w.width() - s_.chart.settings.marginRight)
        f.left = w.width() - s_.chart.settings.marginRight - f.width - 200;
    if (f.top + f.height > w.height() - s_.chart.settings.marginBottom - 200)
        f.top = w.height() - s_.chart.settings.marginBottom - f.height - 200;
}

bool MarginsDialog::cmdApply() {
    if (!validate())
        return false;
    try {
        checkBoxes();
        const bool changed = storeMargins() == Stored::Changed;
        if (changed && showAfterLayout)
            showAfterLayout();
        return changed;
    } catch (const std::exception& e) {
        prompter_.reportError(e, err::SubscriptOutOfRange, processErrorTitle("frmMargins", "cmdApply_Click"));
        return false;
    }
}

bool MarginsDialog::cmdOK() {
    if (!validate())
        return false;
    try {
        checkBoxes();
        if (s_.marginCheck.topBottomTooSmall || s_.marginCheck.leftRightTooSmall) {
            const MsgAnswer a =
                prompter_.message("One or more margins are too small. Do you wish to continue?",
                                  "Margin Error", MsgIcon::None, MsgButtons::YesNo);
            if (a != MsgAnswer::Yes)
                return false;
        }
        return storeMargins() != Stored::Cancelled;
    } catch (const std::exception& e) {
        prompter_.reportError(e, err::SubscriptOutOfRange, processErrorTitle("frmMargins", "cmdOK_Click"));
        return false;
    }
}

} // namespace tess
