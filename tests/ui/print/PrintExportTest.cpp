// SPDX-License-Identifier: GPL-3.0-or-later
// Paper surfaces, the PDF and PNG exports, tessarine-file export, and an
// end-to-end print through the system's default printer when there is one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "../../support/ProjectFixtures.h"
#include "RecordingPrintJob.h"
#include "UiFixture.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "ui/platform/PosixDisk.h"
#include "ui/print/ChartExport.h"
#include "ui/print/ExportCommand.h"
#include "ui/print/FrmPrint.h"
#include "ui/print/QPainterSurface.h"
#include "ui/print/QtPrinterInfo.h"

namespace tess::test {
namespace {

// Colours are stored as integers with red in the low byte, green in the next and blue in the
// third, so 255 gives (255,0,0), 65280 gives (0,255,0) and 16711680 gives (0,0,255); any higher
// byte is dropped.
QRgb rgbOf(int32_t c) {
    return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

// Rectangles are given as left, top, right, bottom, and the surface paints up to but not including
// the right and bottom coordinates: a fill of {2,3,6,8} covers x 2 to 5 and y 3 to 7, so (6,7) and
// (5,8) stay white.
TEST(QPainterSurface, FillsLeaveOutTheRightAndBottomEdges) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622); // 600 dpi
    image.setDotsPerMeterY(23622);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ui::QPainterSurface s(painter);
        // At 600 dpi a pixel is 1440 twips per inch divided by 600, which is 2.4 twips.
        EXPECT_NEAR(s.twipsPerPixelX(), 2.4, 1e-3);
        EXPECT_TRUE(s.isPrinter());
        s.fillRect({2, 3, 6, 8}, 255);
        // The outline of {10,10,15,15} puts its right and bottom edges on pixel 14, matching the
        // exclusive edges of the fill.
        s.outlineRect({10, 10, 15, 15}, 0);
        s.roundRect({2, 12, 6, 16}, 65280, 0);
    }
    EXPECT_EQ(image.pixel(2, 3), rgbOf(255));
    EXPECT_EQ(image.pixel(5, 7), rgbOf(255));
    EXPECT_EQ(image.pixel(6, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 8), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 14), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 255, 255)) << "the outline leaves the inside alone";
    EXPECT_EQ(image.pixel(5, 15), rgbOf(65280));
    EXPECT_EQ(image.pixel(6, 15), qRgb(255, 255, 255));
}

// A scratch folder with the densest chart written as a project file.
struct ExportFixture {
    // Member initialisers run in declaration order, so the folder must be declared first: the
    // project path is built from it, and the constructor body writes the data into that path.
    UiScratchFolder folder;
    std::string project = (folder.path / "densest.kgd").string();
    ProjectFileData data = fixtures::densestProject();
    ExportFixture() {
        ui::PosixDisk disk;
        writeFileAtomically(disk, project, encodeProjectFile(data));
    }
    std::string out(const std::string& name) const { return (folder.path / name).string(); }
    // Standard output is discarded. Standard error is handed back through error so that tests can
    // read the message beside the exit status.
    int run(const std::vector<std::string>& args, std::string& error) {
        std::ostringstream out, err;
        const int code = ui::runExportCommand(args, out, err);
        error = err.str();
        return code;
    }
};

TEST(ExportPng, ColouredCellsAndGridLinesLandWhereTheFilePutsThem) {
    ExportFixture f;
    const std::string png = f.out("densest.png");
    std::string error;
    // US Letter at 300 dpi is 8.5 x 300 = 2550 by 11 x 300 = 3300 pixels, which the size checks
    // below rely on.
    ASSERT_EQ(f.run({"export", f.project, png, "--dpi", "300"}, error), 0) << error;
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 2550);
    EXPECT_EQ(image.height(), 3300);

    const double d = 300.0 / 1440;                                              // pixels per twip
    const double inset = 5 * 300 / 600.0;                                       // 5 printer pixels at 600 dpi
    const std::set<std::string> quiet = {"symbol1", "dash", "circle", "caret"}; // corners free of strokes
    int checked = 0;
    // Below row 30: clear of the fixture's overlay lines, notes and legend box.
    for (int r = 30; r <= f.data.cells.rows(); r += 11)
        for (int c = 2; c <= f.data.cells.cols(); c += 13) {
            // Cells are sampled every 11th row from row 30 and every 13th column from column 2,
            // which is enough to cover the sheet without testing every cell.
            const GridCell& cell = f.data.cells(r, c);
            // White and black fills are skipped because they cannot be told apart from the paper
            // or the grid ink. Cells whose symbol may stroke into the corners are skipped too.
            if (cell.color == "16777215" || cell.color == "0" || !quiet.count(cell.symbol))
                continue;
            const QRgb fill = rgbOf(static_cast<int32_t>(std::stol(cell.color)));
            // Cell edges are stored in twips. For example, a left edge of 1440 twips becomes 1440
            // x 300/1440 = 300 pixels.
            const double l = cell.left * d, t = cell.top * d, rt = cell.right * d, b = cell.bottom * d;
            // The fill's corners, within a pixel of the inset rectangle.
            for (auto [x, y] :
                 {std::pair{l + inset + 1, t + inset + 1}, std::pair{rt - inset - 2, t + inset + 1},
                  std::pair{l + inset + 1, b - inset - 2}, std::pair{rt - inset - 2, b - inset - 2}})
                EXPECT_EQ(image.pixel(int(std::ceil(x)), int(std::ceil(y))), fill) << r << "," << c;
            // Between the grid line and the fill the paper shows.
            EXPECT_NE(image.pixel(int(std::lround(l)) + 1, int(std::lround(t)) + 1), fill) << r << "," << c;
            // The grid lines run on the cell's left and top edges, within a pixel.
            const int y = int(std::lround(t + 1.5)), x = int(std::lround(l + 1.5));
            // This looks at the three pixels across a line: horizontal neighbours for a vertical
            // line and vertical neighbours for a horizontal one. That allows for one pixel of
            // rounding either way.
            auto blackNear = [&](int px, int py, bool vertical) {
                for (int k = -1; k <= 1; ++k)
                    if (image.pixel(vertical ? px + k : px, vertical ? py : py + k) == qRgb(0, 0, 0))
                        return true;
                return false;
            };
            EXPECT_TRUE(blackNear(int(std::lround(l)), y, true)) << r << "," << c;
            EXPECT_TRUE(blackNear(x, int(std::lround(t)), false)) << r << "," << c;
            ++checked;
        }
    // Requiring more than ten checked cells keeps the test from passing when the filters leave
    // nothing to check.
    EXPECT_GT(checked, 10);
}

// PDF writers space and end the page-type entry in different ways, so each form is counted. Each
// pattern ends in a newline, '/' or '>', so "/Type /Pages" never matches and no page is counted
// twice.
int pdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type/Page/") + pdf.count("/Type /Page/") +
               pdf.count("/Type/Page\n") + pdf.count("/Type /Page>"));
}

// Every page is US Letter: 612 x 792 points.
bool isLetter(const QByteArray& pdf) {
    // Latin-1 maps each byte to one character, so binary stream data cannot break the text
    // matching.
    const QString text = QString::fromLatin1(pdf);
    // This matches each MediaBox whose origin is 0 0 and captures its width and height in points.
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
    auto it = box.globalMatch(text);
    int pages = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        // Sizes are rounded so that writers printing 612.0 or 611.999 still count as Letter.
        if (std::lround(m.captured(1).toDouble()) != 612 || std::lround(m.captured(2).toDouble()) != 792)
            return false;
        ++pages;
    }
    // A file with no MediaBox at all is not taken as Letter.
    return pages > 0;
}

TEST(ExportPdf, BothSheetsAtLetterSizeAndNothingLeftBehindOnFailure) {
    ExportFixture f;
    const std::string pdf = f.out("densest.pdf");
    std::string error;
    // With no --sheets option the export writes both sheets, so two pages are expected.
    ASSERT_EQ(f.run({"export", f.project, pdf}, error), 0) << error;
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), 2);
    EXPECT_TRUE(isLetter(bytes));
    EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).permissions() & QFileDevice::ReadOther,
              QFileDevice::ReadOther)
        << "an export is as readable as any file the user writes";
    // Asking only for the legend sheet must give a one-page PDF.
    ASSERT_EQ(f.run({"export", f.project, f.out("legend.pdf"), "--sheets", "legend"}, error), 0) << error;
    QFile legend(QString::fromStdString(f.out("legend.pdf")));
    ASSERT_TRUE(legend.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPages(legend.readAll()), 1);
    // No temporary files remain beside the output.
    for (const auto& entry : std::filesystem::directory_iterator(f.folder.path))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// Usage mistakes must exit with 2 and print the usage text. Failures on real input must exit with
// 1 and print a single line. Either way the first line names the tool.
TEST(ExportCommandLine, WrongUsageExitsTwoWithTheUsageAndFailuresOneWithOneLine) {
    ExportFixture f;
    std::filesystem::path garbage = f.folder.path / "garbage.kgd";
    { std::ofstream(garbage) << "not a chart"; }
    const std::string taken = f.out("taken.pdf");
    { std::ofstream(taken) << "the user's own file"; }
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"export", f.project}, 2, "missing argument OUT"},
        {{"export", f.project, f.out("x.svg")}, 2, "OUT must end in .pdf or .png"},
        {{"export", f.project, f.out("x.pdf"), "--colour", "red"}, 2, "unknown option --colour"},
        {{"export", f.project, f.out("x.png"), "--dpi", "abc"},
         2,
         "--dpi takes a whole number from 10 to 1200, not abc"},
        {{"export", f.project, f.out("x.png"), "--dpi", "1201"},
         2,
         "--dpi takes a whole number from 10 to 1200, not 1201"},
        {{"export", f.project, f.out("x.png"), "--sheets", "both"}, 2, "one sheet"},
        {{"export", f.project, f.out("x.pdf"), "--sheets"}, 2, "--sheets needs a value"},
        {{"export", garbage.string(), f.out("x.pdf")}, 1, "garbage.kgd"},
        {{"export", f.out("missing.kgd"), f.out("x.pdf")}, 1, "missing.kgd"},
        {{"export", f.project, f.out("no/such/folder/x.pdf")},
         1,
         "cannot write " + f.out("no/such/folder/x.pdf") + ": no such folder"},
        {{"export", f.project, taken}, 1, taken + " exists; give --force to replace it"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(f.run(c.args, error), c.status) << c.says;
        // Only the first line of standard error is matched against the prefix and the expected
        // phrase.
        const std::string first = error.substr(0, error.find('\n'));
        // rfind with a start position of 0 returns 0 only when the line begins with the prefix.
        EXPECT_EQ(first.rfind("tessarine-file: ", 0), 0u) << error;
        EXPECT_NE(first.find(c.says), std::string::npos) << error;
        // A failure must be exactly one line ending in a newline. A usage error has the usage text
        // after its first line.
        if (c.status == 1)
            EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        else
            EXPECT_NE(error.find("\nusage: tessarine-file export IN OUT"), std::string::npos) << error;
        EXPECT_EQ(error.find("Process Error"), std::string::npos) << error;
        // No case may leave an output behind, including those whose input fails to load after the
        // output path was accepted.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f.out("x.pdf"))));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f.out("x.png"))));
    }
    std::string error;
    // The refused export left the user's file at its original length.
    EXPECT_EQ(readWholeFile(taken).size(), std::string("the user's own file").size()) << "left as it was";
    ASSERT_EQ(f.run({"export", f.project, taken, "--force"}, error), 0) << error;
    // The first byte of "%PDF" shows that the forced export replaced the file.
    EXPECT_EQ(readWholeFile(taken)[0], '%') << "replaced by the PDF";
}

// A knitting document of 3 rows by 4 stitches at 5 stitches and 7 rows to the
// inch: a cell is 5/7 as high as it is wide.
Chart knittingDocument() {
    // Cells are addressed from 1, row first, so (2,4) is the last stitch of the middle row.
    Chart c;
    c.format = ChartFormat::Document;
    c.settings.gridKind = GridKind::Knitting;
    c.document.rows = 3;
    c.document.cols = 4;
    c.document.stitchesPerInch = 5;
    c.document.rowsPerInch = 7;
    c.cells.allocate(3, 4);
    c.cells(1, 1).color = "255";      // red
    c.cells(2, 4).color = "16711680"; // blue
    c.cells(3, 2).color = "65280";    // green
    c.cells(3, 2).symbol = "dash";
    // Both documents here give lines, and notes below, one default entry before any real one.
    c.lines = {ChartLine{}, ChartLine{1, 1, 1, 3, 4, 3, 3, 8421376}};
    c.notes.resize(1);
    return c;
}

TEST(ExportPng, ADocumentIsOnePictureOfItsCellsGridAndLines) {
    ExportFixture f;
    ui::PosixDisk disk;
    const std::string doc = f.out("swatch.tessarine");
    writeDocumentFile(disk, doc, knittingDocument());
    std::string error;
    // 280 pixels across 4 cells: 70 by 50 each, one more pixel for the closing grid line.
    ASSERT_EQ(f.run({"export", doc, f.out("big.png"), "--size", "281"}, error), 0) << error;
    QImage image(QString::fromStdString(f.out("big.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 281);
    EXPECT_EQ(image.height(), 151);
    // This returns the middle pixel of a 70-by-50 cell. For example, centre(2,4) is (245,75).
    const auto centre = [&](int row, int col) { return image.pixel(70 * col - 35, 50 * row - 25); };
    EXPECT_EQ(centre(1, 2), qRgb(255, 255, 255));
    // (10,40) lies in cell (1,1). The diagonal passes x=10 near y=5, so this pixel shows only the
    // red fill.
    EXPECT_EQ(image.pixel(10, 40), rgbOf(255)) << "clear of the line across the corner";
    EXPECT_EQ(centre(2, 4), rgbOf(16711680));
    // (75,105) lies in cell (3,2) near its top-left corner, away from the dash through the middle.
    EXPECT_EQ(image.pixel(75, 105), rgbOf(65280));
    // The purl's dash crosses the middle of its cell in the symbol's ink.
    EXPECT_NE(centre(3, 2), rgbOf(65280));
    // Grid lines between the cells.
    EXPECT_NE(image.pixel(140, 20), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(260, 50), qRgb(255, 255, 255));
    // The line runs from the top-left corner to the bottom-right one, 3 pixels wide.
    int onLine = 0;
    // Seven samples at x = 20, 60, ..., 260 follow y = x x 150/280. For example, x=140 gives y=75,
    // and two pixels either side allow for the line's width and rounding.
    for (int x = 20; x <= 260; x += 40) {
        const int y = int(std::lround(x * 150.0 / 280));
        for (int dy = -2; dy <= 2; ++dy)
            if (image.pixel(x, y + dy) == rgbOf(8421376)) {
                ++onLine;
                break;
            }
    }
    EXPECT_EQ(onLine, 7);

    // By default each cell is 20 pixels wide.
    ASSERT_EQ(f.run({"export", doc, f.out("default.png")}, error), 0) << error;
    QImage small(QString::fromStdString(f.out("default.png")));
    // 81 is four cells of 20 pixels plus the closing grid line. The height is scaled by the 5/7
    // ratio.
    EXPECT_EQ(small.width(), 81);
    EXPECT_EQ(small.height(), 43);

    // A side too small to give each cell a pixel is refused, not passed.
    Chart wide;
    wide.format = ChartFormat::Document;
    wide.document.rows = 2;
    wide.document.cols = 30;
    wide.cells.allocate(2, 30);
    wide.lines.resize(1);
    wide.notes.resize(1);
    const std::string wideDoc = f.out("wide.tessarine");
    writeDocumentFile(disk, wideDoc, wide);
    // Thirty columns need one pixel each plus the closing line, so 31 is the smallest accepted
    // side. The case of 30 below must fail with status 1.
    ASSERT_EQ(f.run({"export", wideDoc, f.out("wide.png"), "--size", "31"}, error), 0) << error;
    EXPECT_EQ(QImage(QString::fromStdString(f.out("wide.png"))).width(), 31);

    // A document has no sheets and prints as a pattern; a .kgd has no --size.
    // Wrong usage is status 2; a chart that cannot be drawn at the size asked is 1.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } refused[] = {
        {{"export", doc, f.out("x.pdf")}, 2, "tessarine-file pattern"},
        {{"export", doc, f.out("x.png"), "--sheets", "legend"}, 2, "--sheets applies to a .kgd's sheets"},
        {{"export", doc, f.out("x.png"), "--dpi", "100"}, 2, "--dpi applies to a .kgd's sheets"},
        {{"export", doc, f.out("x.png"), "--size", "15"}, 2, "--size takes a whole number from 16 to 8000"},
        {{"export", f.project, f.out("x.png"), "--size", "500"}, 2, "--size applies to a Tessarine document"},
        {{"export", wideDoc, f.out("x.png"), "--size", "30"},
         1,
         "needs at least 31 pixels on its longer side"},
    };
    // Each refusal must also leave no output file behind.
    for (const auto& c : refused) {
        EXPECT_EQ(f.run(c.args, error), c.status) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f.out("x.png"))));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f.out("x.pdf"))));
    }
}

TEST(PrintDialogWindow, TheDialogDrivesTheRun) {
    UiFixture f;
    f.newProject();
    RecordingPrintJob job;
    // The fake printer and the recording job let the test read the dialog's calls to the job as
    // plain steps.
    ui::FrmPrint dialog(f.state, f.controller.sheets().activeSheet(), f.printer, job, f.prompter, &f.window);
    ASSERT_TRUE(dialog.load());
    EXPECT_EQ(dialog.lblPrinter->text(), "Fake Printer");
    EXPECT_EQ(dialog.txtStatus->toPlainText(), "waiting...");
    EXPECT_TRUE(dialog.chkGrid->isChecked());
    EXPECT_FALSE(dialog.chkPrintLegend->isChecked());
    dialog.txtCopies->clear();
    // Characters other than digits are filtered out as they are typed, so "0a0-7" leaves "007",
    // which is sent as 7 copies.
    QTest::keyClicks(dialog.txtCopies, "0a0-7");
    EXPECT_EQ(dialog.txtCopies->text(), "007");
    dialog.chkPrintLegend->setChecked(true);
    dialog.show();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    // With the legend checked, the legend is printed after the chart and a page break, and the job
    // is then ended.
    EXPECT_EQ(job.steps, (std::vector<std::string>{"copies 7", "page", "newPage", "endDoc"}));
    EXPECT_EQ(dialog.txtStatus->toPlainText(), "EndDoc");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(DefaultPrinter, APdfFileStandsInWhenTheSystemHasNoPrinter) {
    ui::QtPrinterInfo printer;
    // Without a system printer the set-up falls back to writing a PDF file with zero physical
    // offsets. Both branches must still report 600 dpi and Letter.
    ASSERT_NO_THROW(printer.setUp(false));
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_EQ(printer.deviceName(), "PDF file");
        EXPECT_TRUE(printer.writesToFile());
        EXPECT_EQ(printer.physicalOffsetX(), 0);
        EXPECT_EQ(printer.physicalOffsetY(), 0);
    } else {
        EXPECT_EQ(printer.deviceName(), QPrinterInfo::defaultPrinter().printerName().toStdString());
        EXPECT_FALSE(printer.writesToFile());
    }
    EXPECT_EQ(printer.printer()->resolution(), 600);
    EXPECT_EQ(printer.printer()->pageLayout().pageSize().id(), QPageSize::Letter);
}

TEST(PrintWithoutAPrinter, OkAsksWhereToWriteThePdf) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; the PDF stand-in serves machines without one";
    UiFixture f;
    f.newProject();
    ui::QtPrinterInfo printer;
    // The real printer object serves as both the printer description and the print job, as it does
    // in the application.
    ui::FrmPrint dialog(f.state, f.controller.sheets().activeSheet(), printer, printer, f.prompter,
                        &f.window);
    ASSERT_TRUE(dialog.load()) << "no 482 error without a printer";
    EXPECT_EQ(dialog.lblPrinter->text(), "PDF file");
    dialog.chkPrintLegend->setChecked(true);
    const std::string target = (f.folder.path / "printed.pdf").string();
    f.prompter.expectSaveFile(target);
    dialog.show();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    ASSERT_EQ(f.prompter.fileRequests().size(), 1u);
    // The suggested name comes from the new project's name with a .pdf extension, in the user's
    // documents folder.
    EXPECT_EQ(f.prompter.fileRequests()[0].initialName, "Project1.pdf");
    EXPECT_EQ(f.prompter.fileRequests()[0].initialFolder, f.state.documentsFolder);
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The legend was checked, so the PDF must hold two pages.
    EXPECT_EQ(pdfPages(bytes), 2);
    EXPECT_TRUE(isLetter(bytes));
}

// Printing to the stand-in over an existing file asks first, names the file
// with ".pdf" when the name had none, and writes beside it before replacing it.
TEST(PrintWithoutAPrinter, ABareNameGetsPdfAndReplacingAsks) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; the PDF stand-in serves machines without one";
    UiFixture f;
    f.newProject();
    const std::string target = (f.folder.path / "printed.pdf").string();
    {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // Each pass uses a new dialog, first refusing the replacement and then accepting it. The
    // legend stays unchecked, so one page is printed.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ui::QtPrinterInfo printer;
        ui::FrmPrint dialog(f.state, f.controller.sheets().activeSheet(), printer, printer, f.prompter,
                            &f.window);
        ASSERT_TRUE(dialog.load());
        // The prompt returns a name without an extension, which must become the existing
        // printed.pdf and trigger the question.
        f.prompter.expectSaveFile((f.folder.path / "printed").string());
        f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + target + "]",
                                 "Print", answer, MsgButtons::YesNo);
        dialog.show();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(f.prompter.done());
        // Answering No leaves the dialog open and the old file untouched. Yes prints over it and
        // closes the dialog.
        EXPECT_EQ(dialog.isVisible(), answer == MsgAnswer::No) << "No keeps the dialog open";
        dialog.close();
    }
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), 1);
    // The bare name must never be created as a file of its own.
    EXPECT_FALSE(std::filesystem::exists(f.folder.path / "printed"));
    // No temporary copy is left beside it.
    EXPECT_FALSE(std::filesystem::exists(target + ".printing"));
}

// The lengths of a PDF's page content streams, direct or by reference.
std::vector<long> contentLengths(const QByteArray& pdf) {
    std::vector<long> out;
    const QString text = QString::fromLatin1(pdf);
    QRegularExpression contents(R"(/Contents (\d+) 0 R)");
    auto it = contents.globalMatch(text);
    while (it.hasNext()) {
        const QString obj = it.next().captured(1);
        // The leading newline anchors the object number, so "2 0 obj" cannot match inside "12 0
        // obj". A /Length that is itself a reference is captured in the second group.
        QRegularExpression stream("\\n" + obj + R"( 0 obj\s*<<[^>]*?/Length (\d+)( 0 R)?)");
        const auto m = stream.match(text);
        if (!m.hasMatch())
            continue;
        long length = m.captured(1).toLong();
        if (!m.captured(2).isEmpty()) {
            // A referenced length is read from that object's integer body. If the object cannot be
            // found the length counts as 0, and a contents object that cannot be found is skipped
            // entirely.
            const auto ref = QRegularExpression("\\n" + m.captured(1) + R"( 0 obj\s*(\d+))").match(text);
            length = ref.hasMatch() ? ref.captured(1).toLong() : 0;
        }
        out.push_back(length);
    }
    return out;
}

TEST(PrintEndToEnd, BothSheetsThroughTheDefaultPrinter) {
    if (QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "no CUPS default printer on this machine (.ci/run sets one up)";
    // A cups-pdf queue writes each finished job into this folder under the user's home.
    const QDir out(QDir::homePath() + "/PDF");
    if (!QPrinterInfo::defaultPrinter().makeAndModel().contains("PDF", Qt::CaseInsensitive) &&
        QPrinterInfo::defaultPrinter().printerName() != "PDF")
        GTEST_SKIP() << "the default printer is not a cups-pdf queue; its pages cannot be checked";
    // Listing the existing PDFs first lets the new job's file be told apart from older ones.
    const QStringList before = out.entryList({"*.pdf"}, QDir::Files);

    UiFixture f;
    f.newProject();
    f.state.chart.cells(2, 2).color = "255";
    f.state.chart.cells(3, 3).symbol = "circle";
    ui::QtPrinterInfo printer;
    ui::FrmPrint dialog(f.state, f.controller.sheets().activeSheet(), printer, printer, f.prompter,
                        &f.window);
    ASSERT_TRUE(dialog.load());
    EXPECT_EQ(dialog.lblPrinter->text(), QPrinterInfo::defaultPrinter().printerName());
    dialog.chkPrintLegend->setChecked(true);
    dialog.show();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    ASSERT_EQ(dialog.txtStatus->toPlainText(), "EndDoc");

    // cups-pdf writes the job's PDF into the owner's ~/PDF a moment later.
    QString landed;
    // This polls every 100 ms for up to 60 seconds for a PDF that was not there before.
    for (int i = 0; i < 600 && landed.isEmpty(); ++i) {
        for (const QString& name : out.entryList({"*.pdf"}, QDir::Files))
            if (!before.contains(name))
                landed = out.filePath(name);
        if (landed.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(landed.isEmpty()) << "no PDF appeared in " << out.path().toStdString();
    QByteArray bytes;
    // The file grows until the back end is done with it.
    for (int i = 0; i < 100; ++i) {
        QFile file(landed);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        if (bytes.contains("%%EOF"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(pdfPages(bytes), 2);
    EXPECT_TRUE(isLetter(bytes));
    const std::vector<long> lengths = contentLengths(bytes);
    ASSERT_EQ(lengths.size(), 2u);
    // A content stream over 500 bytes separates a drawn page from a blank one.
    for (long length : lengths)
        EXPECT_GT(length, 500) << "a page with the chart's drawing, not a blank one";
    // The job's file is removed so that it does not pile up in the folder over repeated runs.
    QFile::remove(landed);
}

} // namespace
} // namespace tess::test
