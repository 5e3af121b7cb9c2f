// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Twips on the screen: 1440 per logical inch (15 per pixel at 96 DPI).
#include <QPoint>
#include <QRect>
#include <cmath>

namespace tess::ui {

// Twips per logical pixel of the primary screen; 15 when there is no screen.
double screenTwipsPerPixel();

inline int px(double twips) {
    return static_cast<int>(std::lround(twips / screenTwipsPerPixel()));
}
inline double twips(double pixels) {
    return pixels * screenTwipsPerPixel();
}
inline QRect pxRect(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace tess::ui
