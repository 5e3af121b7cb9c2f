// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/MarginCheck.h"

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "print/PrinterInfo.h"

namespace tess {

void verify_margin(MarginCheck& r, PrinterInfo& printer, Prompter& prompter, bool landscape,
                   bool withNumbers) {
    r.topBottomTooSmall = 0;
    r.leftRightTooSmall = 0;
    r.minTopBottom = 0;
    r.minLeftRight = 0;
    try {
        printer.setUp(landscape);
        double offX = printer.physicalOffsetX();
        double offY = printer.physicalOffsetY();
        offX = offX > 0 ? offX / 600 * 1440 : 0;
        offY = offY > 0 ? offY / 600 * 1440 : 0;
        double numW = 0, numH = 0;
        if (withNumbers) {
            printer.setFontSize(6);
            numW = printer.textWidth("00");
            numH = printer.textHeight("00");
            printer.setFontSize(8);
        }
        r.minTopBottom = static_cast<float>((numH + offY) / 1440);
        r.minLeftRight = static_cast<float>((numW + offX) / 1440);
        r.topBottomTooSmall = (r.minTopBottom * 1440.0f > r.topBottom * 1440.0f) ? -1 : 0;
        r.leftRightTooSmall = (r.minLeftRight * 1440.0f > r.leftRight * 1440.0f) ? -1 : 0;
    } catch (const ProcessError& e) {
        prompter.message(
            processErrorText(e.number(), e.description()) +
                "\nThis Error might occur if a Default Printer driver does not exist for your computer.",
            processErrorTitle("modTestMargins", "verify_margin"), MsgIcon::Critical, MsgButtons::Ok);
    }
}

std::string marginErrorText(const MarginCheck& r) {
    const std::string crlf = "\r\n";
    std::string text;
    if (r.topBottomTooSmall)
        text = "The Top-Bottom margin setting of your Project is outside your Default Printer margins.";
    if (r.leftRightTooSmall) {
        const std::string lr =
            "The Left-Right margin setting of your Project is outside your Default Printer margins.";
        text = text.empty() ? lr : text + crlf + crlf + lr;
    }
    if (!text.empty())
        text += crlf + crlf + "The above margin error(s) will cause unpredicable results when printing." +
                crlf + "To correct this error change the appropriate margin(s).";
    return text;
}

} // namespace tess
