// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/legend/StitchesDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/KnitCommands.h"
#include "chart/StitchTable.h"
#include "chart/UserStitches.h"
#include "ui/app/SymbolArt.h"
#include "ui/legend/LegendWidgets.h"

namespace tess::ui {
namespace {

constexpr int kPictureHeight = 18;
constexpr int kKeyRole = Qt::UserRole + 1;

QTableWidgetItem* item(const QString& text) {
    auto* i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

StitchEditDialog::StitchEditDialog(MainController& app, const UserStitch& stitch, QWidget* parent)
    : QDialog(parent), app_(app), original_(stitch) {
    setObjectName("frmStitch");
    setWindowTitle(stitch.key.empty() ? "New Stitch" : "Edit Stitch");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    auto field = [&](QLineEdit*& box, const char* name, const char* caption, const std::string& text) {
        box = new QLineEdit(QString::fromStdString(text), this);
        box->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    field(txtGlyph, "txtGlyph", "S&ymbol in the cell:", stitch.glyph);
    txtGlyph->setMaxLength(static_cast<int>(kMaxUserGlyph) * 4);
    field(txtName, "txtName", "&Name:", stitch.name);
    field(txtRs, "txtRs", "&Right-side row:", stitch.rs);
    txtRs->setPlaceholderText("as the rows write it, e.g. nupp");
    field(txtWs, "txtWs", "&Wrong-side row:", stitch.ws);
    txtWs->setPlaceholderText("empty: written as the chart draws it");
    auto count = [&](QSpinBox*& box, const char* name, const char* caption, int value) {
        box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(0, kMaxUserStitchCount);
        box->setValue(value);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    count(spnTakes, "spnTakes", "Stitches &taken:", stitch.takes);
    count(spnMakes, "spnMakes", "Stitches &made:", stitch.makes);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { tryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

UserStitch StitchEditDialog::stitch() const {
    UserStitch u = original_;
    u.glyph = txtGlyph->text().toStdString();
    u.name = txtName->text().toStdString();
    u.rs = txtRs->text().toStdString();
    u.ws = txtWs->text().toStdString();
    u.takes = spnTakes->value();
    u.makes = spnMakes->value();
    return u;
}

void StitchEditDialog::tryAccept() {
    const std::string problem = userStitchProblem(stitch(), app_.state().chart.document.stitches);
    if (!problem.empty()) {
        app_.prompter().message(problem, "Stitch", MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    accept();
}

StitchesDialog::StitchesDialog(MainController& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName("frmStitches");
    setWindowTitle("Stitches");
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel("The stitches of the library and this chart's own. Choose one and put it on "
                             "the pen, or define a stitch of your own.",
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    tblStitches = new QTableWidget(0, 5, this);
    tblStitches->setObjectName("tblStitches");
    tblStitches->setHorizontalHeaderLabels({"Stitch", "Right side", "Wrong side", "Takes", "Makes"});
    tblStitches->verticalHeader()->hide();
    tblStitches->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblStitches->setSelectionMode(QAbstractItemView::SingleSelection);
    tblStitches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblStitches->setIconSize(QSize(kMaxStitchCells * kPictureHeight, kPictureHeight));
    tblStitches->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    column->addWidget(tblStitches, 1);
    auto* buttons = new QHBoxLayout();
    cmdPen = new QPushButton("Use with &Pen", this);
    cmdPen->setObjectName("cmdPen");
    cmdNew = new QPushButton("&New Stitch...", this);
    cmdNew->setObjectName("cmdNew");
    cmdEdit = new QPushButton("&Edit Stitch...", this);
    cmdEdit->setObjectName("cmdEdit");
    cmdRemove = new QPushButton("&Remove Stitch", this);
    cmdRemove->setObjectName("cmdRemove");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    for (QPushButton* b : {cmdPen, cmdNew, cmdEdit, cmdRemove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    column->addLayout(buttons);
    connect(cmdPen, &QPushButton::clicked, this, [this] { usePen(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { newStitch(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editStitch(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { removeStitch(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(tblStitches, &QTableWidget::itemSelectionChanged, this, [this] { follow(); });
    connect(tblStitches, &QTableWidget::cellDoubleClicked, this, [this] { usePen(); });
    // As large as the table wants, within the screen.
    const QSize room = screen() ? screen()->availableGeometry().size() : QSize(760, 520);
    resize(std::min(760, room.width()), std::min(520, room.height()));
    refresh();
}

void StitchesDialog::refresh() {
    const std::string selected = selectedKey();
    const std::vector<UserStitch>& own = app_.state().chart.document.stitches;
    tblStitches->setRowCount(0);
    auto addRow = [&](const std::string& key, int cells, const QString& name, const QString& rs,
                      const QString& ws, int takes, int makes) {
        const int row = tblStitches->rowCount();
        tblStitches->insertRow(row);
        QTableWidgetItem* first = item(name);
        first->setData(kKeyRole, QString::fromStdString(key));
        // Every picture as wide as the widest stitch, so the names line up.
        QPixmap picture(tblStitches->iconSize());
        picture.fill(Qt::transparent);
        QPainter(&picture).drawPixmap(0, 0,
                                      symbolPicture(key, cells, QSize(kPictureHeight * cells, kPictureHeight),
                                                    tblStitches->devicePixelRatioF(), own));
        first->setData(Qt::DecorationRole, picture);
        tblStitches->setItem(row, 0, first);
        tblStitches->setItem(row, 1, item(rs));
        tblStitches->setItem(row, 2, item(ws));
        tblStitches->setItem(row, 3, item(QString::number(takes)));
        tblStitches->setItem(row, 4, item(QString::number(makes)));
    };
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        // The blank cell is no stitch to put on the pen.
        if (e->key.empty())
            continue;
        addRow(std::string(e->key), e->cells, QString::fromStdString(stitchLabel(*e)), q(e->rs.text),
               q(e->ws.text), e->takes, e->makes);
    }
    for (const UserStitch& u : own)
        addRow(u.key, 1, QString::fromStdString(u.name) + " (your own)", QString::fromStdString(u.rs),
               QString::fromStdString(u.ws.empty() ? u.rs + " as drawn" : u.ws), u.takes, u.makes);
    tblStitches->resizeColumnsToContents();
    tblStitches->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    select(selected);
    follow();
}

std::string StitchesDialog::selectedKey() const {
    const QList<QTableWidgetItem*> items = tblStitches->selectedItems();
    if (items.isEmpty())
        return {};
    const QTableWidgetItem* first = tblStitches->item(items.front()->row(), 0);
    return first ? first->data(kKeyRole).toString().toStdString() : std::string();
}

void StitchesDialog::select(const std::string& key) {
    for (int r = 0; r < tblStitches->rowCount(); ++r)
        if (tblStitches->item(r, 0)->data(kKeyRole).toString().toStdString() == key && !key.empty()) {
            tblStitches->selectRow(r);
            tblStitches->scrollToItem(tblStitches->item(r, 0));
            return;
        }
    tblStitches->clearSelection();
}

void StitchesDialog::follow() {
    const std::string key = selectedKey();
    const bool own = findUserStitch(app_.state().chart.document.stitches, key) != nullptr;
    cmdPen->setEnabled(!key.empty());
    cmdEdit->setEnabled(own);
    cmdRemove->setEnabled(own);
}

void StitchesDialog::usePen() {
    const std::string key = selectedKey();
    if (!key.empty() && putStitchOnPen(app_, key))
        accept();
}

bool StitchesDialog::edit(const UserStitch& stitch) {
    StitchEditDialog dialog(app_, stitch, this);
    runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return false;
    const std::string key = putUserStitch(app_.state().door, dialog.stitch());
    redrawAfterDocumentEdit(app_);
    refresh();
    select(key);
    return true;
}

void StitchesDialog::newStitch() {
    UserStitch fresh;
    fresh.key.clear();
    edit(fresh);
}

void StitchesDialog::editStitch() {
    if (const UserStitch* u = findUserStitch(app_.state().chart.document.stitches, selectedKey()))
        edit(*u);
}

void StitchesDialog::removeStitch() {
    const UserStitch* u = findUserStitch(app_.state().chart.document.stitches, selectedKey());
    if (!u)
        return;
    const std::string key = u->key, name = u->name;
    const long held = cellsHolding(app_.state().chart, key);
    if (held > 0 &&
        app_.prompter().message(std::to_string(held) + (held == 1 ? " cell holds" : " cells hold") +
                                    " the stitch \"" + name + "\". Remove the stitch and empty " +
                                    (held == 1 ? "it?" : "them?"),
                                "Remove Stitch", MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    removeUserStitch(app_.state().door, key);
    if (app_.state().penSymbol == key)
        app_.pen().cmdNoSymbol_Click();
    redrawAfterDocumentEdit(app_);
    refresh();
}

void runStitchesDialog(MainController& app, QWidget* parent) {
    StitchesDialog dialog(app, parent);
    runModal(dialog);
}

} // namespace tess::ui
