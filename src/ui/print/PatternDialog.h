// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of a pattern before it is printed or exported: paper,
// orientation, margins, cells per inch, overlap and what the cells show,
// with the pages they come to. Printing adds the printer, copies and pages.
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "pattern/PatternLayout.h"

namespace tess {
class LibraryCatalogue;
}

namespace tess::ui {

class PatternDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Purpose { Print, Export };

    // printers: the names to offer when printing, the default first.
    PatternDialog(Purpose purpose, const Chart& chart, LibraryCatalogue* libraries,
                  const QStringList& printers, QWidget* parent = nullptr);

    PatternOptions options() const;
    void setOptions(const PatternOptions& options);
    // Printing: the printer chosen, the copies and the pages (1-based, inclusive).
    QString printerName() const;
    int copies() const;
    int firstPage() const;
    int lastPage() const;
    // How many pages the options come to; 0 when they make no pattern.
    int pageCount() const { return pageCount_; }

    QComboBox* comboPaper;
    QComboBox* comboOrientation;
    QDoubleSpinBox* spinMarginTop;
    QDoubleSpinBox* spinMarginBottom;
    QDoubleSpinBox* spinMarginLeft;
    QDoubleSpinBox* spinMarginRight;
    QDoubleSpinBox* spinCellsPerInch;
    QSpinBox* spinOverlap;
    QComboBox* comboShow;
    QLabel* lblPages;
    // Printing only (nullptr when exporting).
    QComboBox* comboPrinter = nullptr;
    QSpinBox* spinCopies = nullptr;
    QRadioButton* optAllPages = nullptr;
    QRadioButton* optPageRange = nullptr;
    QSpinBox* spinFromPage = nullptr;
    QSpinBox* spinToPage = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    // Lays the pattern out again and says what it comes to.
    void update();

    Purpose purpose_;
    const Chart& chart_;
    LibraryCatalogue* libraries_;
    int pageCount_ = 0;
};

// "14 pages: cover, 1 key page, 12 chart pages"
QString patternPagesText(const PatternLayout& layout);

} // namespace tess::ui
