// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paper margins against the default printer's unprintable border and the room
// the printed row and column numbers need.
#include <cstdint>
#include <string>

#include "model/Records.h"

namespace tess {

class PrinterInfo;
class Prompter;

// Fills the flags and minimums from the two margins under test. On a printer
// failure shows the printer error box; the flags then stay cleared.
// withNumbers: square and knitting charts print row and column numbers.
void verify_margin(MarginCheck& record, PrinterInfo& printer, Prompter& prompter, bool landscape,
                   bool withNumbers);

// The explanation of the flags; "" when neither is set.
std::string marginErrorText(const MarginCheck& record);

} // namespace tess
