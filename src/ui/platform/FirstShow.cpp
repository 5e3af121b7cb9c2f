// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/FirstShow.h"

#include <QEvent>
#include <utility>

namespace tess::ui {
namespace {

class FirstShowWatch : public QObject {
  public:
    FirstShowWatch(QWidget* widget, std::function<void()> work) : QObject(widget), work_(std::move(work)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Show comes before the widget's first paint.
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            const std::function<void()> work = std::move(work_);
            deleteLater();
            work();
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

} // namespace

void whenFirstShown(QWidget* widget, std::function<void()> work) {
    if (widget->isVisible()) {
        work();
        return;
    }
    new FirstShowWatch(widget, std::move(work));
}

} // namespace tess::ui
