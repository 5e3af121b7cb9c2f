// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the palette symbols, drawn with the same glyph code as the chart.
#include <QPixmap>
#include <string>

namespace tess::ui {

// The picture of a pen symbol key ("circle", "cable3leftleft", "symbol4")
// spanning span cells, in a picture of the given pixel size.
QPixmap symbolPicture(const std::string& key, int span, QSize size);

} // namespace tess::ui
