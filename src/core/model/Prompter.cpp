// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Prompter.h"

#include "model/ProcessError.h"

namespace tess {

void Prompter::processError(int number, const std::string& description, const std::string& title) {
    message(processErrorText(number, description), title, MsgIcon::Critical, MsgButtons::Ok);
}

void Prompter::reportError(const std::exception& e, int fallbackNumber, const std::string& title) {
    processError(errorNumber(e, fallbackNumber), e.what(), title);
}

} // namespace tess
