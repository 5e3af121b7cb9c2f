// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for Tessarine's start-up: the least a Qt Widgets program does
// to put a window with a menu bar on the whole screen. It quits as soon as the
// window is exposed, the moment tessarine is timed to with
// TESSARINE_QUIT_WHEN_SHOWN set (see compare-startup beside this file).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace {

class QuitWhenExposed : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            const auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed())
                // After the window has handled the event: its first paint.
                QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Reference");
    for (const char* title : {"&File", "&Edit", "&View", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction("Item");
    // Without a window manager "maximized" means nothing; fill the screen anyway.
    if (const QScreen* screen = QApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    QuitWhenExposed quit;
    window.windowHandle()->installEventFilter(&quit);
    return app.exec();
}
