// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace tess::ui {

double screenTwipsPerPixel() {
    static double cached = 0;
    if (cached == 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        cached = 1440.0 / (dpi > 0 ? dpi : 96.0);
    }
    return cached;
}

} // namespace tess::ui
