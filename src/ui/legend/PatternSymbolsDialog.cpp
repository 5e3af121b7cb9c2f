// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/PatternSymbolsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "chart/PatternSymbols.h"
#include "ui/platform/SymbolFont.h"

namespace tess::ui {
namespace {

constexpr int kButtonsPerRow = 16;

QColor qColor(ColorValue v) {
    return QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255);
}

QFont symbolFont(int points) {
    ensureSymbolFont();
    QFont f(symbolFontFamily());
    f.setPointSize(points);
    return f;
}

QIcon swatch(ColorValue v) {
    QPixmap p(24, 16);
    p.fill(qColor(v));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 23, 15);
    return QIcon(p);
}

} // namespace

PatternSymbolsDialog::PatternSymbolsDialog(const Chart& chart, QWidget* parent) : QDialog(parent) {
    setObjectName("frmPatternSymbols");
    setWindowTitle("Pattern Symbols");
    // What the choices are worked out on: the palette, and on a sheet its
    // cells too (a sheet is small; a document's colours are all in its palette).
    work_.format = chart.format;
    work_.settings = chart.settings;
    work_.paletteColors = chart.paletteColors;
    if (!chart.isDocument())
        work_.cells = chart.cells;
    for (const LegendItem& item : chart.paletteColors)
        original_.push_back(item.patternSymbol);
    choices_ = original_;

    auto* layout = new QVBoxLayout(this);
    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);
    if (!marksColoursWithSymbols(chart))
        lblNote->setText("A knitting chart keeps its stitch symbols: its pattern shows the colors as fills.");
    else if (!chart.isDocument())
        lblNote->setText(
            "A .kgd chart keeps no chosen symbols: its colors take the symbols in palette order. "
            "A Tessarine chart keeps the symbols you choose.");
    else
        lblNote->setText(
            "Pick a color, then the symbol that marks it. A color that had that symbol takes the "
            "picked color's old one.");
    layout->addWidget(lblNote);

    tableColors = new QTableWidget(0, 3, this);
    tableColors->setObjectName("tableColors");
    tableColors->setHorizontalHeaderLabels({"Color", "Description", "Symbol"});
    tableColors->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableColors->setSelectionMode(QAbstractItemView::SingleSelection);
    tableColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableColors->verticalHeader()->hide();
    tableColors->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(tableColors, 1);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const auto set = patternSymbols();
    const bool choosing = chart.isDocument() && marksColoursWithSymbols(chart);
    for (size_t k = 0; k < set.size(); ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName("symbol" + QString::number(k));
        b->setText(QString::fromStdString(set[k].text));
        b->setFont(symbolFont(14));
        b->setToolTip(QString::fromStdString(set[k].name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(30, 30);
        b->setEnabled(choosing);
        connect(b, &QToolButton::clicked, this, [this, k] { choose(int(k)); });
        grid->addWidget(b, int(k) / kButtonsPerRow, int(k) % kButtonsPerRow);
        symbolButtons.push_back(b);
    }
    auto* symbols = new QWidget(this);
    symbols->setLayout(grid);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(symbols);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(4 * 32 + 8);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    cmdAutomatic = buttons->addButton("Automatic", QDialogButtonBox::ResetRole);
    cmdAutomatic->setObjectName("cmdAutomatic");
    cmdAutomatic->setEnabled(choosing);
    cmdOK = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName("cmdCancel");
    layout->addWidget(buttons);
    connect(cmdAutomatic, &QPushButton::clicked, this, [this] { choose(-1); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tableColors, &QTableWidget::itemSelectionChanged, this, [this] { fill(); });

    // One row per colour: its first palette entry decides it.
    std::set<ColorValue> seen;
    for (size_t k = 0; k < chart.paletteColors.size(); ++k)
        if (seen.insert(chart.paletteColors[k].color).second)
            entries_.push_back(int(k));
    tableColors->setRowCount(int(entries_.size()));
    for (size_t row = 0; row < entries_.size(); ++row) {
        const LegendItem& item = chart.paletteColors[size_t(entries_[row])];
        auto* colour = new QTableWidgetItem(swatch(item.color), "");
        tableColors->setItem(int(row), 0, colour);
        tableColors->setItem(int(row), 1, new QTableWidgetItem(QString::fromStdString(item.description)));
        auto* symbol = new QTableWidgetItem;
        symbol->setFont(symbolFont(14));
        symbol->setTextAlignment(Qt::AlignCenter);
        tableColors->setItem(int(row), 2, symbol);
    }
    if (!entries_.empty())
        tableColors->selectRow(0);
    fill();
    resize(560, 520);
}

bool PatternSymbolsDialog::changed() const {
    return choices_ != original_;
}

int PatternSymbolsDialog::selectedEntry() const {
    const int row = tableColors->currentRow();
    return row >= 0 && row < int(entries_.size()) ? entries_[size_t(row)] : -1;
}

void PatternSymbolsDialog::choose(int symbol) {
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    choices_ = withSymbolChosen(work_, entry, symbol);
    for (size_t k = 0; k < choices_.size(); ++k)
        work_.paletteColors[k].patternSymbol = choices_[k];
    fill();
}

void PatternSymbolsDialog::fill() {
    const SymbolTable table(work_);
    const auto set = patternSymbols();
    for (size_t row = 0; row < entries_.size(); ++row) {
        const LegendItem& item = work_.paletteColors[size_t(entries_[row])];
        const int s = table.symbolOf(item.color);
        QTableWidgetItem* cell = tableColors->item(int(row), 2);
        cell->setText(s >= 0 ? QString::fromStdString(set[size_t(s)].text) : QString());
        cell->setToolTip(s < 0                        ? "No symbol is left for this color"
                         : item.patternSymbol.empty() ? "Chosen automatically"
                                                      : "Chosen");
    }
    const int entry = selectedEntry();
    const int current = entry >= 0 ? table.symbolOf(work_.paletteColors[size_t(entry)].color) : -1;
    for (size_t k = 0; k < symbolButtons.size(); ++k)
        symbolButtons[k]->setChecked(int(k) == current);
}

} // namespace tess::ui
