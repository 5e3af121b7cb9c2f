// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the palette symbols, drawn with the same glyph code as the chart.
#include <QIcon>
#include <QPixmap>
#include <string>
#include <vector>

#include "model/DocumentRecords.h"

namespace tess::ui {

// The picture of a pen symbol key ("circle", "cable3leftleft", "symbol4")
// spanning span cells, size in the widget's pixels, drawn at the screen's
// device pixel ratio so that it is as sharp as the sheet. A document's own
// stitches are drawn from its list of them.
QPixmap symbolPicture(const std::string& key, int span, QSize size, qreal devicePixelRatio = 1,
                      const std::vector<UserStitch>& userStitches = {});

// The same as an icon that carries the picture for ordinary and for
// high-density screens (ratio 2) and for the ratio of the screen it is made on.
QIcon symbolIcon(const std::string& key, int span, QSize size, qreal screenRatio = 1);

} // namespace tess::ui
