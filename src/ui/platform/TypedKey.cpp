// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/TypedKey.h"

namespace tess::ui {

std::optional<int> typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    // Control characters (and DEL) come from keys that edit or move, not type.
    if (c < 0x20 || c == 0x7f)
        return std::nullopt;
    return static_cast<int>(c);
}

} // namespace tess::ui
