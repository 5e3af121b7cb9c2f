// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool bar docked at the top (picToolbar): sheet orientation, view scale,
// the note button, the two line tools and the line width list.
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace tess::ui {

class TopToolBar : public QWidget {
    Q_OBJECT
  public:
    explicit TopToolBar(QWidget* parent = nullptr);

    QComboBox* comboOrientation;
    QComboBox* comboScale;
    QPushButton* cmdNote;
    QToolButton* chkDrawLine;
    QToolButton* chkDeleteLine;
    QComboBox* comboLineWidth;
};

} // namespace tess::ui
