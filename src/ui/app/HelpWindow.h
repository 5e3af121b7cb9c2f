// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user guide in a window of the program's own, for a desktop that has no
// viewer for HTML pages: the pages with their pictures, links between them,
// and Back, Forward and Contents.
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

namespace tess::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page; false when it cannot be read.
    bool showPage(const QString& path);

    QTextBrowser* browser() { return browser_; }

  private:
    QTextBrowser* browser_;
    QPushButton *back_, *forward_, *home_;
};

// The main window's guide window, made on first use; false when the page
// cannot be read.
bool showHelpWindow(QWidget* mainWindow, const std::string& page);

} // namespace tess::ui
