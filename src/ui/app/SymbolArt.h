// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the palette symbols, drawn with the same glyph code as the chart.
#include <QPixmap>
#include <string>
#include <vector>

#include "model/DocumentRecords.h"

namespace tess::ui {

// The picture of a pen symbol key ("circle", "cable3leftleft", "symbol4")
// spanning span cells, in a picture of the given pixel size. A document's own
// stitches are drawn from its list of them.
QPixmap symbolPicture(const std::string& key, int span, QSize size,
                      const std::vector<UserStitch>& userStitches = {});

} // namespace tess::ui
