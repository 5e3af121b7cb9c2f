// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up window shown while no project is open.
#include <QFrame>

namespace tess::ui {

class Splash : public QFrame {
    Q_OBJECT
  public:
    explicit Splash(QWidget* parent = nullptr);

    static QString leftText() { return "* Knitting\r\n* Beadwork\r\n* Crochet\r\n* Graph Paper\r\n"; }
    static QString rightText() { return "* Patchwork\r\n* Cross Stitch\r\n* Crafts\r\n* Stitch & Motif\r\n"; }
};

// The program's logo, drawn rather than shipped as a picture.
class Logo : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tess::ui
