// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes, the input box and the file dialogs as real Qt dialogs.
#include <QPointer>
#include <QWidget>

#include "model/Prompter.h"

namespace tess::ui {

class QtPrompter : public Prompter {
  public:
    void setParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons) override;
    bool inputText(const std::string& prompt, const std::string& title, std::string& text) override;
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;
    std::string chooseFolder(const std::string& title, const std::string& startFolder) override;

  private:
    QPointer<QWidget> parent_;
};

// "Project file (*.kgd)|*.kgd" becomes Qt's "Project file (*.kgd)".
QString qtFilter(const std::string& filter);

} // namespace tess::ui
