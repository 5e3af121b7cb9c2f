// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace tess::test {

ScriptedPrompter::~ScriptedPrompter() {
    for (const Expected& e : queue_)
        ADD_FAILURE() << "Expected " << e.kind << " prompt never shown: \"" << e.text << "\" / \"" << e.title
                      << "\"";
}

ScriptedPrompter& ScriptedPrompter::expectMessage(const std::string& text, const std::string& title,
                                                  MsgAnswer answer, MsgButtons buttons, MsgIcon icon) {
    Expected e{"message", text, title, true, icon, buttons, answer, true, ""};
    queue_.push_back(e);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectAnyMessage(const std::string& text, const std::string& title,
                                                     MsgAnswer answer) {
    Expected e{"message", text, title, false, MsgIcon::None, MsgButtons::Ok, answer, true, ""};
    queue_.push_back(e);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(const std::string& prompt, const std::string& title,
                                                bool accept, const std::string& answer) {
    queue_.push_back(Expected{"input", prompt, title, false, {}, {}, {}, accept, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectOpenFile(const std::string& path) {
    queue_.push_back(Expected{"open", "", "", false, {}, {}, {}, !path.empty(), path});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectSaveFile(const std::string& path) {
    queue_.push_back(Expected{"save", "", "", false, {}, {}, {}, !path.empty(), path});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFolder(const std::string& path) {
    queue_.push_back(Expected{"folder", "", "", false, {}, {}, {}, !path.empty(), path});
    return *this;
}

ScriptedPrompter::Expected ScriptedPrompter::next(const std::string& kind, const std::string& text,
                                                  const std::string& title) {
    if (queue_.empty()) {
        ADD_FAILURE() << "Unexpected " << kind << " prompt: \"" << text << "\" / \"" << title << "\"";
        Expected cancel;
        cancel.kind = kind;
        cancel.answer = MsgAnswer::Cancel;
        cancel.accept = false;
        return cancel;
    }
    Expected e = queue_.front();
    queue_.pop_front();
    EXPECT_EQ(e.kind, kind) << "prompt \"" << text << "\"";
    if (kind == "message" || kind == "input") {
        EXPECT_EQ(e.text, text);
        EXPECT_EQ(e.title, title);
    }
    return e;
}

MsgAnswer ScriptedPrompter::message(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons) {
    shown_.push_back({"message", text, title, icon, buttons});
    Expected e = next("message", text, title);
    if (e.checkStyle) {
        EXPECT_EQ(static_cast<int>(e.icon), static_cast<int>(icon)) << "icon of \"" << text << "\"";
        EXPECT_EQ(static_cast<int>(e.buttons), static_cast<int>(buttons)) << "buttons of \"" << text << "\"";
    }
    return e.answer;
}

bool ScriptedPrompter::inputText(const std::string& prompt, const std::string& title, std::string& text) {
    shown_.push_back({"input", prompt, title, MsgIcon::None, MsgButtons::OkCancel});
    Expected e = next("input", prompt, title);
    if (e.accept)
        text = e.reply;
    return e.accept;
}

std::string ScriptedPrompter::openFile(const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    shown_.push_back({"open", request.initialName, request.title, MsgIcon::None, MsgButtons::Ok});
    return next("open", "", "").reply;
}

std::string ScriptedPrompter::saveFile(const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    shown_.push_back({"save", request.initialName, request.title, MsgIcon::None, MsgButtons::Ok});
    return next("save", "", "").reply;
}

std::string ScriptedPrompter::chooseFolder(const std::string& title, const std::string& startFolder) {
    shown_.push_back({"folder", startFolder, title, MsgIcon::None, MsgButtons::OkCancel});
    return next("folder", startFolder, title).reply;
}

} // namespace tess::test
