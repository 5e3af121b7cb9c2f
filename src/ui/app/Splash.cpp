// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/Splash.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/platform/Twips.h"

namespace tess::ui {
namespace {

QPlainTextEdit* textBlock(QWidget* parent, const char* name, const QString& text) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    // Line breaks are kept as CR LF in the text; show them as plain lines.
    t->setPlainText(QString(text).replace("\r\n", "\n"));
    t->setReadOnly(true);
    t->setFrameStyle(QFrame::NoFrame);
    QFont f("Arial");
    f.setPointSize(12);
    f.setBold(true);
    t->setFont(f);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->viewport()->setAutoFillBackground(false);
    t->setStyleSheet("background: transparent;");
    return t;
}

} // namespace

Splash::Splash(QWidget* parent) : QFrame(parent) {
    setObjectName("frmSplash");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(250, 245, 233));
    setPalette(pal);

    auto* inner = new QFrame(this);
    inner->setObjectName("Frame1");
    inner->setAutoFillBackground(true);
    inner->setPalette(pal);

    auto* title = new QLabel("Tessarine", inner);
    title->setObjectName("lblProductName");
    QFont tf("Arial");
    tf.setPointSize(28);
    tf.setBold(true);
    title->setFont(tf);

    auto* logo = new Logo(inner);
    logo->setObjectName("imgLogo");
    logo->setFixedSize(px(1500), px(1500));

    auto* left = textBlock(inner, "txtCrafts1", leftText());
    auto* right = textBlock(inner, "txtCrafts2", rightText());

    auto* grid = new QGridLayout(inner);
    grid->addWidget(logo, 0, 0, 2, 1);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(left, 1, 1);
    grid->addWidget(right, 1, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(inner);

    setGeometry(pxRect(1000, 1000, 7500, 3600));
}

void Logo::paintEvent(QPaintEvent*) {
    // A small chart: a 4 x 4 grid with a two-colour motif and a cable stroke.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = 4;
    const double side = std::min(width(), height()) / double(n);
    const QColor colours[2] = {QColor(192, 0, 192), QColor(255, 192, 128)};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            QRectF cell(c * side, r * side, side, side);
            p.fillRect(cell, (r + c) % 2 ? colours[0] : colours[1]);
            p.setPen(QPen(QColor(128, 128, 128), 1));
            p.drawRect(cell);
        }
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(0, 0), QPointF(n * side, n * side));
    p.drawLine(QPointF(0, n * side), QPointF(n * side / 2, n * side / 2));
}

} // namespace tess::ui
