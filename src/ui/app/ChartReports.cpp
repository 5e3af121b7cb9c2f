// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/ChartReports.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

#include "app/DesktopConventions.h"
#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/StitchTable.h"
#include "chart/WrittenInstructions.h"
#include "codec/ProjectFile.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "render/SheetNumbers.h"
#include "sheet/SheetWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/app/SymbolArt.h"

namespace tess::ui {
namespace {

constexpr int kPictureHeight = 16;

QPixmap swatch(const std::string& colourText) {
    const std::optional<long> v = parseInteger(colourText);
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return {};
    QPixmap p(kPictureHeight, kPictureHeight);
    p.fill(QColor(static_cast<int>(*v & 0xFF), static_cast<int>((*v >> 8) & 0xFF),
                  static_cast<int>((*v >> 16) & 0xFF)));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kPictureHeight - 1, kPictureHeight - 1);
    return p;
}

QPixmap glyph(const std::string& key, const Chart& chart, qreal ratio) {
    const StitchEntry* e = findStitch(key);
    const int span = e ? e->cells : 1;
    return symbolPicture(key, span, QSize(kPictureHeight * span, kPictureHeight), ratio,
                         chart.document.stitches);
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void addRow(QTableWidget* table, const QPixmap& picture, const std::string& item,
            const std::string& description, long count, bool total, const MaterialLine* material = nullptr) {
    const int row = table->rowCount();
    table->insertRow(row);
    QTableWidgetItem* first = cell(QString::fromStdString(item));
    if (!picture.isNull())
        first->setData(Qt::DecorationRole, picture);
    table->setItem(row, 0, first);
    table->setItem(row, 1, cell(QString::fromStdString(description)));
    QTableWidgetItem* number = cell(QString::number(count));
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, 2, number);
    std::string library;
    if (material && !material->library.empty())
        library = material->library + " " + material->code;
    table->setItem(row, 3, cell(QString::fromStdString(library)));
    table->setItem(row, 4, cell(QString::fromStdString(material ? toBuyText(*material) : "")));
    if (total)
        for (int c = 0; c < 5; ++c) {
            QFont f = table->item(row, c)->font();
            f.setBold(true);
            table->item(row, c)->setFont(f);
        }
}

} // namespace

CountsWindow::CountsWindow(MainController& controller, QWidget* parent)
    : QDialog(parent), controller_(controller), s_(controller.state()) {
    setObjectName("frmCounts");
    setWindowTitle("Counts");
    setModal(false);
    auto* column = new QVBoxLayout(this);
    auto* thread = new QHBoxLayout();
    thread->addWidget(new QLabel("Fabric count:", this));
    spnFabricCount = new QSpinBox(this);
    spnFabricCount->setObjectName("spnFabricCount");
    spnFabricCount->setRange(3, 40);
    spnFabricCount->setSuffix(" per inch");
    thread->addWidget(spnFabricCount);
    thread->addWidget(new QLabel("Strands:", this));
    spnStrands = new QSpinBox(this);
    spnStrands->setObjectName("spnStrands");
    spnStrands->setRange(1, kSkeinStrands);
    spnStrands->setValue(kDefaultStrands);
    thread->addWidget(spnStrands);
    thread->addStretch(1);
    column->addLayout(thread);
    tblCounts = new QTableWidget(0, 5, this);
    tblCounts->setObjectName("tblCounts");
    tblCounts->setHorizontalHeaderLabels({"Item", "Description", "Count", "Library", "To buy"});
    tblCounts->verticalHeader()->hide();
    tblCounts->setIconSize(QSize(3 * kPictureHeight, kPictureHeight));
    tblCounts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblCounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(tblCounts, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cmdCopy = new QPushButton("Copy", this);
    cmdCopy->setObjectName("cmdCopy");
    cmdSave = new QPushButton("Save as Text...", this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    column->addLayout(buttons);
    resize(680, 420);

    connect(cmdCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(text_)); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(spnFabricCount, &QSpinBox::valueChanged, this, [this] {
        fabricChosen_ = true;
        refresh();
    });
    connect(spnStrands, &QSpinBox::valueChanged, this, [this] { refresh(); });
    refresh();
}

void CountsWindow::refresh() {
    const bool squares = s_.chart.settings.gridKind == GridKind::Squares;
    if (!fabricChosen_) {
        const QSignalBlocker block(spnFabricCount);
        spnFabricCount->setValue(chartFabricCount(s_.chart));
    }
    spnFabricCount->setEnabled(squares);
    spnStrands->setEnabled(squares);
    const ChartCounts counts = countChart(s_.chart);
    const ChartMaterials materials = materialsFor(s_.chart, counts, controller_.libraries().catalogue(),
                                                  {spnFabricCount->value(), spnStrands->value()});
    text_ = countsText(counts, materials);
    tblCounts->setRowCount(0);
    for (size_t k = 0; k < counts.colours.size(); ++k) {
        const CountLine& l = counts.colours[k];
        addRow(tblCounts, swatch(l.key), l.item, l.description, l.count, false, &materials.colours[k]);
    }
    addRow(tblCounts, {}, "Color total", "", counts.colourTotal, true);
    for (const CountLine& l : counts.symbols)
        addRow(tblCounts, glyph(l.key, s_.chart, devicePixelRatioF()), l.item, l.description, l.count, false);
    addRow(tblCounts, {}, "Symbol total", "", counts.symbolTotal, true);
    tblCounts->resizeColumnToContents(0);
}

void CountsWindow::save() {
    const char* title = "Save as Text";
    Prompter& prompter = controller_.prompter();
    const std::string path = prompter.saveFile({title, s_.chart.projectInfo.projectName + " counts.txt",
                                                s_.documentsFolder, "Text file (*.txt)|*.txt", false});
    if (path.empty())
        return;
    if (controller_.platform().fileExists(path) &&
        prompter.message("File Name already exists...do you wish to replace?\n[" + path + "]", title,
                         MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    try {
        refresh();
        writeFileAtomically(controller_.platform(), path, std::vector<uint8_t>(text_.begin(), text_.end()));
    } catch (const std::exception& e) {
        prompter.reportError(e, err::PathFileAccessError, processErrorTitle("frmCounts", "cmdSave_Click"));
    }
}

InstructionsWindow::InstructionsWindow(MainController& controller, QWidget* parent)
    : QDialog(parent), controller_(controller), s_(controller.state()) {
    setObjectName("frmInstructions");
    setWindowTitle("Written Instructions");
    setModal(false);
    auto* column = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout();
    chkRound = new QCheckBox("Knitted in the round", this);
    chkRound->setObjectName("chkRound");
    chkFirstWs = new QCheckBox("Start on a wrong-side row", this);
    chkFirstWs->setObjectName("chkFirstWs");
    chkWhole = new QCheckBox("Whole sheet", this);
    chkWhole->setObjectName("chkWhole");
    boxes->addWidget(chkRound);
    boxes->addWidget(chkFirstWs);
    boxes->addWidget(chkWhole);
    boxes->addStretch(1);
    column->addLayout(boxes);
    lblArea = new QLabel(this);
    lblArea->setObjectName("lblArea");
    column->addWidget(lblArea);
    txtInstructions = new QPlainTextEdit(this);
    txtInstructions->setObjectName("txtInstructions");
    txtInstructions->setReadOnly(true);
    // Long warning and key lines wrap at the window's width; a marked row
    // stays marked on every line it takes.
    txtInstructions->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    column->addWidget(txtInstructions, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cmdCopy = new QPushButton("Copy", this);
    cmdCopy->setObjectName("cmdCopy");
    cmdSave = new QPushButton("Save as Text...", this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    column->addLayout(buttons);
    resize(640, 460);

    // Connected first: the box is the user's from their first change on, and
    // the window only sets it with its signals blocked.
    connect(chkRound, &QCheckBox::toggled, this, [this] { roundChosen_ = true; });
    for (QCheckBox* box : {chkRound, chkFirstWs, chkWhole})
        connect(box, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(cmdCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(text())); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

InstructionOptions InstructionsWindow::options() const {
    InstructionOptions o;
    o.inTheRound = chkRound->isChecked();
    o.firstRowWrongSide = chkFirstWs->isChecked();
    o.wholeSheet = chkWhole->isChecked();
    // A selection on the sheet is written alone.
    if (SheetWindow* sheet = controller_.sheets().activeSheet();
        sheet && sheet->shapeSelectVisible && sheet->selStartRow > 0 && sheet->selStartCol > 0 &&
        sheet->selEndRow > 0 && sheet->selEndCol > 0) {
        o.top = sheet->selStartRow;
        o.left = sheet->selStartCol;
        o.bottom = sheet->selEndRow;
        o.right = sheet->selEndCol;
    }
    return o;
}

std::string InstructionsWindow::text() const {
    if (s_.chart.settings.gridKind != GridKind::Knitting)
        return {};
    return writtenInstructions(s_.chart, options());
}

std::vector<int> InstructionsWindow::markedLines() const {
    std::vector<int> lines;
    for (const QTextEdit::ExtraSelection& mark : txtInstructions->extraSelections())
        lines.push_back(txtInstructions->document()->findBlock(mark.cursor.selectionStart()).blockNumber());
    return lines;
}

void InstructionsWindow::refresh() {
    const bool knitting = s_.chart.settings.gridKind == GridKind::Knitting;
    const bool document = s_.chart.isDocument();
    // A document knitted in the round is written in rounds, until the user says otherwise.
    if (document && !roundChosen_ && chkRound->isChecked() != s_.chart.document.inTheRound) {
        const QSignalBlocker block(chkRound);
        chkRound->setChecked(s_.chart.document.inTheRound);
    }
    const InstructionOptions o = options();
    chkFirstWs->setEnabled(!o.inTheRound);
    // A document is always written whole.
    chkWhole->setEnabled(!document);
    Instructions written;
    if (knitting)
        written = writeInstructions(s_.chart, o);
    // The text says itself which rows and columns it is written from.
    if (!knitting)
        lblArea->setText("Written instructions are for knitting charts.");
    else if (written.rows.empty())
        lblArea->setText("Nothing is drawn on the chart yet.");
    lblArea->setVisible(!knitting || written.rows.empty());
    // The view shows the lines without the last line break; left alone when
    // nothing changed so the reader keeps their place.
    QString shown = QString::fromStdString(instructionsText(written));
    if (shown.endsWith('\n'))
        shown.chop(1);
    if (shown != txtInstructions->toPlainText())
        txtInstructions->setPlainText(shown);
    // Lines with a warning are marked, each over all the lines it wraps to.
    QList<QTextEdit::ExtraSelection> marks;
    for (size_t k = 0; k < written.lines.size(); ++k) {
        if (!written.lines[k].warning)
            continue;
        const QTextBlock block = txtInstructions->document()->findBlockByNumber(static_cast<int>(k));
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 224, 160));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        marks.append(mark);
    }
    txtInstructions->setExtraSelections(marks);
    cmdCopy->setEnabled(knitting && !written.rows.empty());
    cmdSave->setEnabled(knitting && !written.rows.empty());
}

void InstructionsWindow::save() {
    const char* title = "Save as Text";
    Prompter& prompter = controller_.prompter();
    std::string path =
        prompter.saveFile({title, s_.chart.projectInfo.projectName + ".txt",
                           fileDialogFolder(s_, controller_.platform()), "Text file (*.txt)|*.txt", false});
    if (path.empty())
        return;
    path = withExtensionWhenNone(path, ".txt");
    if (controller_.platform().fileExists(path) &&
        prompter.message("File Name already exists...do you wish to replace?\n[" + path + "]", title,
                         MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    try {
        const std::string written = text();
        writeFileAtomically(controller_.platform(), path,
                            std::vector<uint8_t>(written.begin(), written.end()));
    } catch (const std::exception& e) {
        prompter.reportError(e, err::PathFileAccessError,
                             processErrorTitle("frmInstructions", "cmdSave_Click"));
    }
}

void connectChartReports(MainWindow& window) {
    MainController& controller = window.controller();
    const AppState& s = controller.state();
    QObject::connect(window.action("mnuProjectCounts"), &QAction::triggered, &window, [&window, &controller] {
        auto* w = window.findChild<CountsWindow*>("frmCounts");
        if (!w)
            w = new CountsWindow(controller, &window);
        w->refresh();
        w->show();
        w->raise();
        w->activateWindow();
    });
    QObject::connect(window.action("mnuProjectInstructions"), &QAction::triggered, &window,
                     [&window, &controller] {
                         auto* w = window.findChild<InstructionsWindow*>("frmInstructions");
                         if (!w)
                             w = new InstructionsWindow(controller, &window);
                         w->refresh();
                         w->show();
                         w->raise();
                         w->activateWindow();
                     });
    QObject::connect(&window, &MainWindow::stateSynced, &window, [&window, &s] {
        const bool open = s.projectOpen();
        window.action("mnuProjectInstructions")
            ->setEnabled(open && s.chart.settings.gridKind == GridKind::Knitting);
        auto follow = [open](auto* w) {
            if (!w || !w->isVisible())
                return;
            if (open)
                w->refresh();
            else
                w->hide();
        };
        follow(window.findChild<CountsWindow*>("frmCounts"));
        follow(window.findChild<InstructionsWindow*>("frmInstructions"));
    });
}

} // namespace tess::ui
