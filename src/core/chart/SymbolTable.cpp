// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/SymbolTable.h"

#include <cctype>

namespace tess {

const PaletteSymbol* findPaletteSymbolByControl(std::string_view name) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (const PaletteSymbol& p : kPaletteSymbols) {
        if (p.control.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = lower(p.control[i]) == lower(name[i]);
        if (same)
            return &p;
    }
    return nullptr;
}

} // namespace tess
