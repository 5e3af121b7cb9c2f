// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/GridColors.h"

#include "chart/EditorState.h"

namespace tess {

std::optional<GridColorMatch> findGridColor(const std::string& name) {
    for (size_t i = 0; i < kGridColors.size(); ++i)
        if (name == kGridColors[i].key)
            return GridColorMatch{kGridColors[i].color, static_cast<int>(i) + 1};
    return std::nullopt;
}

ColorValue gridColorFromName(EditorState& s, const std::string& name, int& position) {
    auto m = findGridColor(name);
    if (!m)
        return 0;
    position = m->position;
    s.chart.settings.gridColorName = name;
    return m->color;
}

} // namespace tess
