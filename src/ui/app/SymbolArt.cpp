// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SymbolArt.h"

#include <algorithm>
#include <cmath>

#include "render/Glyphs.h"
#include "ui/platform/QImageSurface.h"

namespace tess::ui {

QPixmap symbolPicture(const std::string& key, int span, QSize size, qreal devicePixelRatio,
                      const std::vector<UserStitch>& userStitches) {
    const double ratio = std::max(1.0, static_cast<double>(devicePixelRatio));
    // The glyph's rectangle stays the same in twips; only the pixels get smaller.
    constexpr double kTwipsPerWidgetPixel = 15;
    const double tpp = kTwipsPerWidgetPixel / ratio;
    const int width = static_cast<int>(std::lround(size.width() * ratio));
    const int height = static_cast<int>(std::lround(size.height() * ratio));
    QImageSurface surface(width, height, tpp, "picture", 16777215);
    surface.clear();
    constexpr double inset = 2 * kTwipsPerWidgetPixel;
    GlyphRect rect{static_cast<int32_t>(inset), static_cast<int32_t>(inset),
                   static_cast<int32_t>(size.width() * kTwipsPerWidgetPixel - inset),
                   static_cast<int32_t>(size.height() * kTwipsPerWidgetPixel - inset)};
    // Strokes keep their width in widget pixels, so the picture looks the same, only sharper.
    const int pen = static_cast<int>(std::lround(2 * ratio));
    if (symbolKind(key) == SymbolKind::Cable && span > 1)
        drawWholeCable(surface, key, rect, pen, 0);
    else if (!drawSymbol(surface, key, rect, pen, 0))
        drawUserStitch(surface, userStitches, key, rect, 0);
    QPixmap picture = QPixmap::fromImage(surface.image());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QIcon symbolIcon(const std::string& key, int span, QSize size, qreal screenRatio) {
    QIcon icon(symbolPicture(key, span, size, 1));
    icon.addPixmap(symbolPicture(key, span, size, 2));
    if (screenRatio > 1 && screenRatio != 2)
        icon.addPixmap(symbolPicture(key, span, size, screenRatio));
    return icon;
}

} // namespace tess::ui
