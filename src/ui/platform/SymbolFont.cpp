// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/SymbolFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "chart/PatternSymbols.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void initSymbolFontResource() {
    Q_INIT_RESOURCE(symbol_font);
}

namespace tess::ui {

bool ensureSymbolFont() {
    static const bool loaded = [] {
        // The resource lives in a static library: naming it here links it in.
        initSymbolFontResource();
        const int id = QFontDatabase::addApplicationFont(":/fonts/TessarineSymbols.ttf");
        return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(symbolFontFamily());
    }();
    return loaded;
}

QString symbolFontFamily() {
    return QString::fromLatin1(kPatternSymbolFont);
}

} // namespace tess::ui
