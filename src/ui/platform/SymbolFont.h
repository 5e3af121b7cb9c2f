// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern symbols' font, carried in the program as a resource: made known
// to Qt on first use, so any QFont naming kPatternSymbolFont finds it on the
// screen, the printer and in a PDF alike.
#include <QString>

namespace tess::ui {

// Registers the font with the application's font database once; true when
// it is there. Needs a QGuiApplication.
bool ensureSymbolFont();

// The font's family as Qt knows it ("Tessarine Symbols").
QString symbolFontFamily();

} // namespace tess::ui
