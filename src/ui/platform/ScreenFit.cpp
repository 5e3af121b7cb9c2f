// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace tess::ui {
namespace {

constexpr const char* kScrollName = "dialogScrollArea";

// Keeps the dialog's frame on the screen after it changed size.
void keepOnScreen(QDialog* dialog) {
    const QScreen* screen = dialog->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    const int dx = dialog->x() - frame.x(), dy = dialog->y() - frame.y();
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    x = std::max(area.x(), x);
    y = std::max(area.y(), y);
    dialog->move(x + dx, y + dy);
}

class DialogFitter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && fitDialogToRoom(dialog, screenRoom(dialog)))
                keepOnScreen(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QSize screenRoom(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return screen->availableGeometry().size() - frame;
}

bool fitDialogToRoom(QDialog* dialog, const QSize& room) {
    if (dialog->layout() || dialog->findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly))
        return false;
    const QSize full = dialog->size();
    if (full.width() <= room.width() && full.height() <= room.height())
        return false;

    auto* content = new QWidget;
    content->setObjectName("dialogContent");
    // The controls move in the order they were made, which keeps the tab order.
    for (QObject* o : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        const bool shown = !w->isHidden();
        const QPoint at = w->pos();
        w->setParent(content);
        w->move(at);
        w->setVisible(shown);
    }
    content->setFixedSize(full);

    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setWidget(content);
    // Room for a scroll bar where one is needed.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    int w = full.width(), h = full.height();
    if (h > room.height())
        w += bar;
    if (w > room.width())
        h += bar;
    const QSize fitted(std::min(w, room.width()), std::min(h, room.height()));
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setFixedSize(fitted);
    scroll->setGeometry(QRect(QPoint(0, 0), fitted));
    scroll->show();
    return true;
}

void fitDialogsToScreen(bool on) {
    static DialogFitter* fitter = nullptr;
    if (on && !fitter) {
        fitter = new DialogFitter(qApp);
        qApp->installEventFilter(fitter);
    } else if (!on && fitter) {
        qApp->removeEventFilter(fitter);
        delete fitter;
        fitter = nullptr;
    }
}

} // namespace tess::ui
