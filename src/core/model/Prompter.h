// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything that asks or tells the user goes through this interface: the Qt
// implementation shows real dialogs, tests script the answers and check the texts.
#include <exception>
#include <string>
#include <vector>

namespace tess {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    std::string initialName;
    std::string initialFolder;
    std::string filter; // "Project file (*.kgd)|*.kgd"
    bool mustExist = false;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) = 0;
    // Returns false when the user cancelled; otherwise text holds the answer.
    virtual bool inputText(const std::string& prompt, const std::string& title, std::string& text) = 0;
    // Returns the chosen full path, or "" when the dialog was cancelled.
    virtual std::string openFile(const FileDialogRequest& request) = 0;
    virtual std::string saveFile(const FileDialogRequest& request) = 0;
    // The system's folder chooser, starting at startFolder; "" when cancelled.
    virtual std::string chooseFolder(const std::string& title, const std::string& startFolder) = 0;

    void info(const std::string& text, const std::string& title = "Tessarine") {
        message(text, title, MsgIcon::None, MsgButtons::Ok);
    }
    void processError(int number, const std::string& description, const std::string& title);
    // The one way a caught failure reaches the user: the standard box with the
    // error's own number, or fallbackNumber for a failure that carries none.
    void reportError(const std::exception& e, int fallbackNumber, const std::string& title);
};

} // namespace tess
