// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Prompter for tests: each expected prompt is queued with its exact text and
// title and the answer to give. An unexpected prompt, or a text or title that
// differs, fails the test; prompts left unanswered fail it at the end.
#include <deque>
#include <string>
#include <vector>

#include "model/Prompter.h"

namespace tess::test {

struct PromptRecord {
    std::string kind; // "message", "input", "open", "save", "folder"
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

class ScriptedPrompter : public Prompter {
  public:
    ~ScriptedPrompter() override;

    // Queue the next expected message box and the button to press.
    ScriptedPrompter& expectMessage(const std::string& text, const std::string& title, MsgAnswer answer,
                                    MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
    // Queue an expected message box without checking icon and buttons.
    ScriptedPrompter& expectAnyMessage(const std::string& text, const std::string& title,
                                       MsgAnswer answer = MsgAnswer::Ok);
    ScriptedPrompter& expectInput(const std::string& prompt, const std::string& title, bool accept,
                                  const std::string& answer);
    ScriptedPrompter& expectOpenFile(const std::string& path); // "" cancels
    ScriptedPrompter& expectSaveFile(const std::string& path); // "" cancels
    ScriptedPrompter& expectFolder(const std::string& path);   // "" cancels

    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons) override;
    bool inputText(const std::string& prompt, const std::string& title, std::string& text) override;
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;
    // Records the title and the start folder as the prompt's title and text.
    std::string chooseFolder(const std::string& title, const std::string& startFolder) override;

    const std::vector<PromptRecord>& shown() const { return shown_; }
    const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
    bool done() const { return queue_.empty(); }

  private:
    struct Expected {
        std::string kind;
        std::string text;
        std::string title;
        bool checkStyle = false;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        MsgAnswer answer = MsgAnswer::Ok;
        bool accept = true;
        std::string reply;
    };
    Expected next(const std::string& kind, const std::string& text, const std::string& title);

    std::deque<Expected> queue_;
    std::vector<PromptRecord> shown_;
    std::vector<FileDialogRequest> fileRequests_;
};

} // namespace tess::test
