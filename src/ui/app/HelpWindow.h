// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user guide in a window of the program's own, for a desktop that has no
// viewer for HTML pages: the pages with their pictures, links between them,
// and Back, Forward and Contents.
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

class QTimer;

namespace tess::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page; false when it cannot be read.
    bool showPage(const QString& path);

    QTextBrowser* browser() { return browser_; }

    // Shrinks every picture wider than the page's text or taller than the
    // window to fit, drawn anew at that size; smaller ones keep their own
    // size. Runs whenever a page is shown and whenever the window's size
    // changes.
    void fitFigures();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTextBrowser* browser_;
    QPushButton *back_, *forward_, *home_;
    QTimer* refit_;
    // The pictures as read, by the name the page gives them.
    QHash<QString, QImage> originals_;
};

// The main window's guide window, made on first use; false when the page
// cannot be read.
bool showHelpWindow(QWidget* mainWindow, const std::string& page);

} // namespace tess::ui
