// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/LibraryPickerPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/legend/LegendWidgets.h"

namespace tess::ui {
namespace {

constexpr int kSwatch = 18;

QIcon swatchIcon(ColorValue colour) {
    QPixmap p(kSwatch, kSwatch);
    p.fill(legendColor(colour));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(p);
}

} // namespace

LibraryPickerPanel::LibraryPickerPanel(LibraryCatalogue& catalogue, const std::string& startLibrary,
                                       QWidget* parent)
    : QWidget(parent), picker_(catalogue) {
    setObjectName("libraryPicker");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel("Thread and bead colors:", this));
    cboLibrary = new QComboBox(this);
    cboLibrary->setObjectName("cboLibrary");
    // A name is never cut: the list is as wide as the longest.
    cboLibrary->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& name : picker_.libraryNames())
        cboLibrary->addItem(QString::fromStdString(name));
    column->addWidget(cboLibrary);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setPlaceholderText("Search code or name");
    txtSearch->setClearButtonEnabled(true);
    column->addWidget(txtSearch);
    lstColours = new QListWidget(this);
    lstColours->setObjectName("lstColours");
    lstColours->setIconSize(QSize(kSwatch, kSwatch));
    lstColours->setUniformItemSizes(true);
    column->addWidget(lstColours, 1);
    if (cboLibrary->count() == 0) {
        cboLibrary->setEnabled(false);
        txtSearch->setEnabled(false);
        lstColours->addItem("No color libraries were found.");
    }

    const int start = cboLibrary->findText(QString::fromStdString(startLibrary));
    if (start > 0)
        cboLibrary->setCurrentIndex(start);
    if (cboLibrary->count() > 0)
        chooseLibrary(cboLibrary->currentText());

    connect(cboLibrary, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { chooseLibrary(name); });
    connect(cboLibrary, &QComboBox::activated, this,
            [this](int index) { emit libraryChosen(cboLibrary->itemText(index)); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        picker_.setSearch(text.toStdString());
        fillList();
    });
    connect(lstColours, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        bool ok = false;
        const size_t index = item->data(Qt::UserRole).toULongLong(&ok);
        if (!ok || !picker_.library())
            return;
        emit picked(picker_.colourOf(index), QString::fromStdString(picker_.descriptionOf(index)));
    });
}

void LibraryPickerPanel::chooseLibrary(const QString& name) {
    picker_.chooseLibrary(name.toStdString());
    fillList();
}

void LibraryPickerPanel::setReference(ColorValue colour) {
    if (colour == picker_.reference() && lstColours->count() > 0)
        return;
    picker_.setReference(colour);
    fillList();
}

void LibraryPickerPanel::fillList() {
    const LoadedLibrary* lib = picker_.library();
    if (!lib)
        return;
    lstColours->setUpdatesEnabled(false);
    lstColours->clear();
    for (size_t index : picker_.shown()) {
        const LibraryColour& c = lib->library.colours[index];
        auto* item = new QListWidgetItem(swatchIcon(picker_.colourOf(index)),
                                         QString::fromStdString(c.code + "  " + c.name));
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(index));
        lstColours->addItem(item);
    }
    lstColours->setUpdatesEnabled(true);
}

std::string chooseLibrary(LibraryCatalogue& catalogue, const std::string& startLibrary, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("frmMatchLibrary");
    dialog.setWindowTitle("Match Palette to Library");
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel("Match every palette color to its nearest color in:", &dialog));
    auto* list = new QComboBox(&dialog);
    list->setObjectName("cboLibrary");
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const LoadedLibrary* lib : catalogue.libraries())
        list->addItem(QString::fromStdString(lib->library.name));
    const int start = list->findText(QString::fromStdString(startLibrary));
    if (start >= 0)
        list->setCurrentIndex(start);
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(list->count() > 0);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    if (runModal(dialog) != QDialog::Accepted || list->count() == 0)
        return "";
    return list->currentText().toStdString();
}

} // namespace tess::ui
