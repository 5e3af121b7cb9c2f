// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A prompter for work without a user: benchmarks and command-line tools. It
// answers OK to what only needs acknowledging, No to every question, cancels
// every input and file dialog, and keeps the first message it was shown.
#include <string>

#include "model/Prompter.h"

namespace tess {

class QuietPrompter : public Prompter {
  public:
    std::string firstMessage;

    MsgAnswer message(const std::string& text, const std::string&, MsgIcon, MsgButtons buttons) override {
        if (firstMessage.empty())
            firstMessage = text;
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::No;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    std::string openFile(const FileDialogRequest&) override { return ""; }
    std::string saveFile(const FileDialogRequest&) override { return ""; }
    std::string chooseFolder(const std::string&, const std::string&) override { return ""; }
};

} // namespace tess
