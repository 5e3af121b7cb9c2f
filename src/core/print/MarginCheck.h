// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paper margins against the default printer's unprintable border and the room
// the printed row and column numbers need.
#include <cstdint>
#include <string>

namespace tess {

class PrinterInfo;
class Prompter;

struct MarginCheck {
    float topBottom = 0; // inches, set by the caller
    float leftRight = 0;
    int16_t topBottomTooSmall = 0;
    int16_t leftRightTooSmall = 0;
    float minTopBottom = 0; // inches
    float minLeftRight = 0;
};

// Fills the flags and minimums from the two margins under test. On a printer
// failure shows the printer error box; the flags then stay cleared.
// withNumbers: square and knitting charts print row and column numbers.
void verify_margin(MarginCheck& record, PrinterInfo& printer, Prompter& prompter, bool landscape,
                   bool withNumbers);

// The explanation of the flags; "" when neither is set.
std::string marginErrorText(const MarginCheck& record);

} // namespace tess
