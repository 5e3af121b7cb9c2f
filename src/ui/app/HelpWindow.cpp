// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace tess::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpWindow");
    setWindowTitle("Tessarine Help");
    resize(760, 640);

    back_ = new QPushButton("&Back", this);
    back_->setObjectName("cmdBack");
    forward_ = new QPushButton("&Forward", this);
    forward_->setObjectName("cmdForward");
    home_ = new QPushButton("&Contents", this);
    home_->setObjectName("cmdContents");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Pages and pictures of the guide open here; web links go to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(browser_, 1);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Tessarine Help") : title);
    });
}

bool HelpWindow::showPage(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

bool showHelpWindow(QWidget* mainWindow, const std::string& page) {
    auto* window = mainWindow->findChild<HelpWindow*>("helpWindow");
    if (!window)
        window = new HelpWindow(mainWindow);
    if (!window->showPage(QString::fromStdString(page)))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace tess::ui
