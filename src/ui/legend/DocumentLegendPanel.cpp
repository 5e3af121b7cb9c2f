// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/DocumentLegendPanel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "chart/Counts.h"
#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "colour/LibraryCatalogue.h"
#include "ui/app/SymbolArt.h"

namespace tess::ui {
namespace {

QColor qcolor(ColorValue c) {
    return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

ColorValue colorValue(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

QIcon swatch(ColorValue c) {
    QPixmap p(16, 16);
    p.fill(qcolor(c));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(p);
}

QTableWidget* table(const char* name, const QStringList& headers) {
    auto* t = new QTableWidget(0, headers.size());
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    return t;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

QString codeOf(const LegendItem& e) {
    const QString library = QString::fromStdString(e.library), code = QString::fromStdString(e.code);
    if (code.isEmpty())
        return QString("#%1%2%3")
            .arg(e.color & 255, 2, 16, QChar('0'))
            .arg((e.color >> 8) & 255, 2, 16, QChar('0'))
            .arg((e.color >> 16) & 255, 2, 16, QChar('0'))
            .toUpper();
    return library.isEmpty() ? code : library + " " + code;
}

// The colour's words without the library and code the Code column shows:
// "DMC 611 Drab Brown" reads "Drab Brown" beside "DMC 611".
QString nameOf(const LegendItem& e) {
    const QString words = QString::fromStdString(oneLineDescription(e.description));
    if (e.code.empty())
        return words;
    const QString prefix = codeOf(e) + " ";
    return words.startsWith(prefix) ? words.mid(prefix.size()) : words;
}

} // namespace

DocumentLegendPanel::DocumentLegendPanel(MainController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("documentLegend");
    setMinimumWidth(260);
    title_ = new QLabel("<b>Legend</b>");
    colors_ = table("legendColors", {"Code", "Name", "Count"});
    stitches_ = table("legendStitches", {"Code", "Name", "Count"});
    add_ = new QPushButton("&Add Color...");
    add_->setObjectName("cmdAddColor");
    edit_ = new QPushButton("E&dit Color...");
    edit_->setObjectName("cmdEditColor");
    remove_ = new QPushButton("Re&move Color");
    remove_->setObjectName("cmdRemoveColor");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(remove_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(title_);
    column->addWidget(new QLabel("Colors: click one for the pen"));
    column->addWidget(colors_, 3);
    column->addLayout(buttons);
    column->addWidget(new QLabel("Stitches and symbols: click one for the pen"));
    column->addWidget(stitches_, 2);

    connect(add_, &QPushButton::clicked, this, [this] { addColor(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editColor(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeColor(); });
    connect(colors_, &QTableWidget::cellClicked, this, [this](int row, int) {
        controller_.documents().penFromColor(row);
        emit commandRan();
    });
    connect(colors_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { editColor(); });
    connect(stitches_, &QTableWidget::cellClicked, this, [this](int row, int) {
        const QTableWidgetItem* item = stitches_->item(row, 0);
        if (item)
            controller_.documents().penFromStitch(item->data(Qt::UserRole).toString().toStdString());
        emit commandRan();
    });
    // Counts change with every edit; they are counted again when next shown.
    listener_ = controller_.state().door.listen([this](const ChartChange&) { stale_ = true; });
    hide();
}

DocumentLegendPanel::~DocumentLegendPanel() {
    controller_.state().door.unlisten(listener_);
}

int DocumentLegendPanel::selectedColor() const {
    const QList<QTableWidgetItem*> items = colors_->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void DocumentLegendPanel::sync() {
    const AppState& s = controller_.state();
    const bool shown = s.projectOpen() && s.chart.isDocument() && controller_.sheets().activeSheet();
    setVisible(shown);
    if (!shown) {
        stale_ = true;
        return;
    }
    if (stale_)
        rebuild();
    edit_->setEnabled(selectedColor() >= 0);
    remove_->setEnabled(selectedColor() >= 0);
}

void DocumentLegendPanel::rebuild() {
    stale_ = false;
    const Chart& chart = controller_.state().chart;
    const ChartCounts counts = countChart(chart);
    std::map<std::string, long> colorCount, stitchCount;
    for (const CountLine& l : counts.colours)
        colorCount[l.key] += l.count;
    for (const CountLine& l : counts.symbols)
        stitchCount[l.key] += l.count;

    const int selected = selectedColor();
    colors_->setRowCount(static_cast<int>(chart.paletteColors.size()));
    for (size_t i = 0; i < chart.paletteColors.size(); ++i) {
        const LegendItem& e = chart.paletteColors[i];
        const int row = static_cast<int>(i);
        QTableWidgetItem* code = cell(codeOf(e));
        code->setIcon(swatch(e.color));
        colors_->setItem(row, 0, code);
        colors_->setItem(row, 1, cell(nameOf(e)));
        const auto n = colorCount.find(std::to_string(e.color));
        colors_->setItem(
            row, 2,
            cell(QString::number(n == colorCount.end() ? 0 : n->second), Qt::AlignRight | Qt::AlignVCenter));
    }
    if (selected >= 0 && selected < colors_->rowCount())
        colors_->selectRow(selected);

    // Every stitch the program draws, then the chart's own.
    struct Row {
        std::string key, code, name;
        int span;
    };
    std::vector<Row> rows;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        if (e->key.empty())
            continue;
        const std::string key(e->key);
        rows.push_back({key, std::string(e->rs.text), defaultStitchName(key),
                        e->kind == StitchKind::Cable ? std::max(1, e->takes) : 1});
    }
    for (const UserStitch& u : chart.document.stitches)
        rows.push_back({u.key, u.rs, u.name, 1});
    stitches_->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int row = static_cast<int>(i);
        QTableWidgetItem* code = cell(QString::fromStdString(r.code));
        code->setIcon(QIcon(symbolPicture(r.key, r.span, QSize(16 * r.span, 16))));
        code->setData(Qt::UserRole, QString::fromStdString(r.key));
        stitches_->setItem(row, 0, code);
        stitches_->setItem(row, 1, cell(QString::fromStdString(r.name)));
        const auto n = stitchCount.find(r.key);
        stitches_->setItem(
            row, 2,
            cell(QString::number(n == stitchCount.end() ? 0 : n->second), Qt::AlignRight | Qt::AlignVCenter));
    }
    title_->setText(QString("<b>Legend</b> &nbsp; %1 colors").arg(chart.paletteColors.size()));
}

void DocumentLegendPanel::addColor() {
    LegendItem item;
    item.color = 0;
    item.inLegend = kTrue16;
    if (!editColorEntry(window(), controller_.libraries().catalogue(), "Add Color", item))
        return;
    if (controller_.documents().addColor(item)) {
        stale_ = true;
        sync();
        colors_->selectRow(colors_->rowCount() - 1);
        controller_.documents().penFromColor(colors_->rowCount() - 1);
    }
    emit commandRan();
}

void DocumentLegendPanel::editColor() {
    const int row = selectedColor();
    const std::vector<LegendItem>& palette = controller_.state().chart.paletteColors;
    if (row < 0 || row >= static_cast<int>(palette.size()))
        return;
    LegendItem item = palette[static_cast<size_t>(row)];
    if (editColorEntry(window(), controller_.libraries().catalogue(), "Edit Color", item))
        controller_.documents().changeColor(row, item);
    emit commandRan();
}

void DocumentLegendPanel::removeColor() {
    const int row = selectedColor();
    if (row >= 0)
        controller_.documents().removeColor(row);
    emit commandRan();
}

bool editColorEntry(QWidget* parent, LibraryCatalogue& catalogue, const QString& title, LegendItem& item) {
    QDialog dialog(parent);
    dialog.setObjectName("frmColorEntry");
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout;
    auto* colorButton = new QPushButton;
    colorButton->setObjectName("cmdColor");
    auto* library = new QComboBox;
    library->setObjectName("comboLibrary");
    library->setEditable(true);
    library->addItem("");
    for (const LoadedLibrary* lib : catalogue.libraries())
        library->addItem(QString::fromStdString(lib->library.name));
    library->setCurrentText(QString::fromStdString(item.library));
    auto* code = new QLineEdit(QString::fromStdString(item.code));
    code->setObjectName("txtCode");
    auto* name = new QLineEdit(QString::fromStdString(item.description));
    name->setObjectName("txtName");
    form->addRow("&Color:", colorButton);
    form->addRow("&Library:", library);
    form->addRow("C&ode:", code);
    form->addRow("&Name:", name);
    auto* found = new QLabel;
    found->setObjectName("lblLibraryColor");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(form);
    column->addWidget(found);
    column->addWidget(buttons);

    ColorValue color = item.color;
    auto showColor = [&] {
        QPixmap p(48, 16);
        p.fill(qcolor(color));
        colorButton->setIcon(QIcon(p));
        colorButton->setIconSize(p.size());
    };
    showColor();
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(qcolor(color), &dialog, "Color");
        if (chosen.isValid()) {
            color = colorValue(chosen);
            showColor();
        }
    });
    // A library's code names its colour: the colour and its name follow.
    auto lookUp = [&] {
        const LoadedLibrary* lib = catalogue.find(library->currentText().trimmed().toStdString());
        const std::string wanted = code->text().trimmed().toStdString();
        found->clear();
        if (!lib || wanted.empty())
            return;
        for (const LibraryColour& c : lib->library.colours)
            if (c.code == wanted) {
                color = c.r + 256 * c.g + 65536 * c.b;
                showColor();
                const QString described =
                    QString::fromStdString(lib->library.name + " " + c.code + " " + c.name);
                if (name->text().trimmed().isEmpty() ||
                    catalogue.replaceableDescription(name->text().toStdString()))
                    name->setText(described);
                found->setText(described);
                return;
            }
        found->setText(QString("%1 has no color %2.").arg(library->currentText(), code->text()));
    };
    QObject::connect(code, &QLineEdit::editingFinished, &dialog, lookUp);
    QObject::connect(library, &QComboBox::currentTextChanged, &dialog, lookUp);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    item.color = color;
    item.library = library->currentText().trimmed().toStdString();
    item.code = code->text().trimmed().toStdString();
    item.description = name->text().toStdString();
    return true;
}

} // namespace tess::ui
