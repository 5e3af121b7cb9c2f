// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TextFit.h"

#include <functional>
#include <utility>

namespace tess {

size_t TextFitAnswers::KeyHash::operator()(const Key& k) const noexcept {
    const std::hash<std::string> text;
    const std::hash<double> number;
    size_t h = text(k.text);
    h = h * 31 + text(k.font);
    h = h * 31 + number(k.width);
    h = h * 31 + number(k.height);
    return h * 31 + static_cast<size_t>(k.largest * 64 + k.smallest);
}

int TextFitAnswers::fit(DrawSurface& surface, const std::string& fontName, const std::string& text,
                        double width, double height, int largest, int smallest, double& textWidth,
                        double& textHeight) {
    Key key{fontName, text, width, height, largest, smallest};
    auto it = fits_.find(key);
    if (it == fits_.end()) {
        Fit fit{};
        fit.size =
            searchTextFit(surface, fontName, text, width, height, largest, smallest, fit.width, fit.height);
        if (fits_.size() >= 4096)
            fits_.clear();
        it = fits_.emplace(std::move(key), fit).first;
    } else {
        // The search leaves the font at the size it found, or at the smallest.
        surface.setFont(fontName, it->second.size ? it->second.size : smallest);
    }
    textWidth = it->second.width;
    textHeight = it->second.height;
    return it->second.size;
}

} // namespace tess
