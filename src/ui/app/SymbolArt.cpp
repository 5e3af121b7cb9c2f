// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SymbolArt.h"

#include "render/Glyphs.h"
#include "ui/platform/QImageSurface.h"

namespace tess::ui {

QPixmap symbolPicture(const std::string& key, int span, QSize size,
                      const std::vector<UserStitch>& userStitches) {
    constexpr double tpp = 15;
    QImageSurface surface(size.width(), size.height(), tpp, "picture", 16777215);
    surface.clear();
    const int inset = 2;
    GlyphRect rect{static_cast<int32_t>(inset * tpp), static_cast<int32_t>(inset * tpp),
                   static_cast<int32_t>((size.width() - inset) * tpp),
                   static_cast<int32_t>((size.height() - inset) * tpp)};
    if (symbolKind(key) == SymbolKind::Cable && span > 1)
        drawWholeCable(surface, key, rect, 2, 0);
    else if (!drawSymbol(surface, key, rect, 2, 0))
        drawUserStitch(surface, userStitches, key, rect, 0);
    return QPixmap::fromImage(surface.image());
}

} // namespace tess::ui
