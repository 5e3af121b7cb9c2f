// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Chart.h"

namespace tess {

std::string gridKindCode(GridKind kind) {
    switch (kind) {
    case GridKind::Squares:
        return "s";
    case GridKind::Knitting:
        return "k";
    case GridKind::Brick:
        break;
    }
    return "b";
}

GridKind gridKindFromCode(const std::string& code) {
    if (code == "s")
        return GridKind::Squares;
    if (code == "k")
        return GridKind::Knitting;
    return GridKind::Brick;
}

} // namespace tess
