// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/LegendWidgets.h"

namespace tess::ui {

QColor legendColor(int32_t value) {
    return QColor(value & 255, (value >> 8) & 255, (value >> 16) & 255);
}

void setBoxBackground(QWidget* w, int32_t value) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, legendColor(value));
    w->setPalette(pal);
}

QFont legendDialogFont() {
    QFont f("Arial");
    f.setPointSizeF(8.25);
    return f;
}

std::function<int(QDialog&)>& modalRunner() {
    static std::function<int(QDialog&)> runner = [](QDialog& d) { return d.exec(); };
    return runner;
}

int runModal(QDialog& dialog) {
    return modalRunner()(dialog);
}

} // namespace tess::ui
