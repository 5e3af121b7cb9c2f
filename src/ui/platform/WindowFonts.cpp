// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/WindowFonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <mutex>

namespace tess::ui {
namespace {

// The caption as set by the program, before any eliding.
constexpr const char* kFullCaption = "tessarineFullCaption";
// The caption as last shown, and whether the tool tip is the fit's own.
constexpr const char* kShownCaption = "tessarineShownCaption";
constexpr const char* kOwnTip = "tessarineOwnTip";

QString fullCaption(QWidget* w, const QString& shown) {
    const QVariant kept = w->property(kFullCaption);
    // A caption the program set since the last fit replaces the kept one.
    if (kept.isValid() && w->property(kShownCaption).toString() == shown)
        return kept.toString();
    return shown;
}

// The room beside w that no sibling takes, for growing w to rect.
QRect freeRoom(QWidget* w, QRect wanted) {
    QWidget* parent = w->parentWidget();
    if (!parent)
        return wanted;
    wanted &= parent->rect();
    const QRect own = w->geometry();
    for (QObject* o : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling == w || !sibling->isVisibleTo(parent) || sibling->isWindow())
            continue;
        const QRect s = sibling->geometry();
        if (!s.intersects(wanted) || s.intersects(own))
            continue;
        // Keep the part on w's side of the sibling.
        if (s.left() >= own.right())
            wanted.setRight(std::min(wanted.right(), s.left() - 2));
        else if (s.right() <= own.left())
            wanted.setLeft(std::max(wanted.left(), s.right() + 2));
        else if (s.top() >= own.bottom())
            wanted.setBottom(std::min(wanted.bottom(), s.top() - 1));
    }
    return wanted;
}

// How much wider and taller than its caption's room the control is.
QSize chrome(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QRect inside = label->contentsRect();
        const int m = 2 * label->margin() + std::max(label->indent(), 0);
        return {label->width() - inside.width() + m, label->height() - inside.height() + 2 * label->margin()};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        QStyle* st = button->style();
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            // The indicator, its spacing and the style's margins: all but the caption.
            const QSize hint = button->sizeHint();
            const int caption = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
            return {hint.width() - caption, std::max(0, hint.height() - button->fontMetrics().height())};
        }
        // The caption inside the frame with a pixel of air each side; the
        // style's wider margin is room it gives up before the caption is cut.
        const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
        return {2 * (frame + 1), 2 * frame};
    }
    return {};
}

QString shownText(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->textFormat() == Qt::RichText ? QString() : label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

void setShownText(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

} // namespace

void installFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Same widths as the Windows faces; the dialog font is the small sans
        // serif the layouts were measured for.
        QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Arial"});
        QFont::insertSubstitutions("Microsoft Sans Serif", {"Liberation Sans", "Arimo", "Arial"});
        QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos"});
        QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine"});
    });
}

QFont windowsDialogFont() {
    installFontSubstitutes();
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    return f;
}

void fitCaption(QWidget* w) {
    const QString shown = shownText(w);
    if (shown.isEmpty())
        return;
    const QString full = fullCaption(w, shown);
    auto* label = qobject_cast<QLabel*>(w);
    const QFontMetrics fm(w->font());
    const QString plain = label ? full : QString(full).remove(QRegularExpression("&(?!&)"));
    const QSize extra = chrome(w);

    QRect g = w->geometry();
    if (label && label->wordWrap()) {
        // A wrapped caption needs height, not width.
        const int needed = label->heightForWidth(g.width());
        if (needed > g.height()) {
            const QRect room = freeRoom(w, QRect(g.left(), g.top(), g.width(), needed));
            g.setHeight(std::max(g.height(), room.height()));
            w->setGeometry(g);
        }
        return;
    }
    const int neededW = fm.horizontalAdvance(plain) + extra.width();
    const int neededH = fm.height() + extra.height();
    if (neededW > g.width()) {
        const Qt::Alignment a = label ? label->alignment() : Qt::AlignLeft;
        QRect wanted = g;
        if (a & Qt::AlignRight)
            wanted.setLeft(g.right() + 1 - neededW);
        else if (a & Qt::AlignHCenter)
            wanted.adjust(-(neededW - g.width()) / 2, 0, (neededW - g.width() + 1) / 2, 0);
        else
            wanted.setWidth(neededW);
        const QRect room = freeRoom(w, wanted);
        g.setLeft(std::min(g.left(), room.left()));
        g.setRight(std::max(g.right(), room.right()));
    }
    if (neededH > g.height()) {
        const QRect room = freeRoom(w, QRect(g.left(), g.top(), g.width(), neededH));
        g.setBottom(std::max(g.bottom(), room.bottom()));
    }
    if (g != w->geometry())
        w->setGeometry(g);

    // What still does not fit ends in an ellipsis; the whole caption is the tool tip.
    const int room = g.width() - extra.width();
    QString show = full;
    const bool ownTip = w->property(kOwnTip).toBool();
    if (fm.horizontalAdvance(plain) > room) {
        show = fm.elidedText(plain, Qt::ElideRight, room);
        if (w->toolTip().isEmpty() || ownTip) {
            w->setToolTip(plain);
            w->setProperty(kOwnTip, true);
        }
    } else if (ownTip) {
        w->setToolTip(QString());
        w->setProperty(kOwnTip, false);
    }
    w->setProperty(kFullCaption, full);
    w->setProperty(kShownCaption, show);
    if (show != shown)
        setShownText(w, show);
}

void fitCaptions(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QPushButton*>(w))
            fitCaption(w);
    }
}

} // namespace tess::ui
