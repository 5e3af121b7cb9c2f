// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image... and tessarine-file import: pictures that cannot be
// read are refused with their reason and change nothing; the dialog previews
// the chart and OK paints it in one edit; the command line writes a chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "TestPictures.h"
#include "UiFixture.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "ui/app/ImportCommand.h"
#include "ui/app/ImportImageDialog.h"
#include "ui/platform/PictureReader.h"

namespace tess::test {
namespace {

QImage toQImage(const TestPicture& p) {
    return QImage(p.rgba.data(), p.width, p.height, p.width * 4, QImage::Format_RGBA8888).copy();
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// The CRC-32 a PNG chunk ends with.
quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<quint8>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk with its length and CRC.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray out;
    const auto be32 = [&out](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(static_cast<quint32>(data.size()));
    out += body;
    be32(crc32Of(body));
    return out;
}

// A well-formed PNG whose header claims 30000 x 30000 pixels and whose data holds a few bytes.
QByteArray hugePngHeader() {
    QByteArray ihdr;
    for (quint32 v : {30000u, 30000u})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.append(static_cast<char>((v >> shift) & 0xFF));
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", qCompress(QByteArray(64, 0)).mid(4)) + pngChunk("IEND", {});
}

// Answers the Import Image dialog the next time one is shown modally: the
// answer sets its controls and says whether to press OK. Returns whether it
// was shown.
std::shared_ptr<bool> answerImportDialog(std::function<bool(ui::ImportImageDialog&)> answer) {
    auto shown = std::make_shared<bool>(false);
    QTimer::singleShot(0, [answer, shown] {
        auto* dialog = dynamic_cast<ui::ImportImageDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *shown = true;
        if (answer(*dialog))
            dialog->accept();
        else
            dialog->reject();
    });
    return shown;
}

void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ImportImage, PicturesThatCannotBeReadAreRefusedWithTheirReasonAndChangeNothing) {
    const QImage scene = toQImage(scenePicture(96, 64));
    const QByteArray png = encoded(scene, "PNG"), jpeg = encoded(scene, "JPEG");
    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes; // written unless the file is to be missing
        bool missing;
        const char* reasonStart;
    };
    const Case cases[] = {
        {"no such file", "gone.png", {}, true, "the file does not exist"},
        {"an empty file", "empty.png", QByteArray(), false, "the file is empty"},
        {"words, not a picture", "words.png", "these are words, not pixels", false,
         "the file is not a picture in a format this program reads"},
        {"a PNG cut in half", "half.png", png.left(png.size() / 2), false,
         "the picture's data cannot be decoded"},
        {"a JPEG cut in half", "half.jpg", jpeg.left(jpeg.size() / 2), false,
         "the picture is damaged or cut short"},
        {"a header claiming 30000 x 30000 pixels", "huge.png", hugePngHeader(), false,
         "the picture is 30000 x 30000 pixels, more than the 64 megapixels"},
    };
    UiFixture f;
    f.newProject();
    f.state.chart.cells(3, 3).color = "255";
    const std::vector<uint8_t> before =
        encodeProjectFile(f.controller.files().projectFileData(*f.controller.sheets().activeSheet()));
    for (const Case& c : cases) {
        const std::string path = (f.folder.path / c.file).string();
        if (!c.missing)
            writeFile(path, c.bytes);
        const ui::PictureRead read = ui::readPicture(QString::fromStdString(path));
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.reason.rfind(c.reasonStart, 0), 0u) << c.what << ": " << read.reason;
        EXPECT_EQ(read.reason.find('\n'), std::string::npos) << c.what;

        // The menu: the reason in a message, nothing else.
        f.prompter.expectOpenFile(path);
        f.prompter.expectMessage("Can't read this image: " + read.reason, "Import Image", MsgAnswer::Ok,
                                 MsgButtons::Ok, MsgIcon::Critical);
        const auto dialogShown = answerImportDialog([](ui::ImportImageDialog&) { return false; });
        f.window.action("mnuFileImportImage")->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(*dialogShown) << c.what << ": the dialog opens only for a picture that was read";
        EXPECT_TRUE(f.prompter.done()) << c.what;
        EXPECT_EQ(
            encodeProjectFile(f.controller.files().projectFileData(*f.controller.sheets().activeSheet())),
            before)
            << c.what;
        EXPECT_FALSE(f.state.main.mnuEditUndoEnabled) << c.what << ": no edit to undo";

        // The command line: the same words, and no file written.
        const std::string out = (f.folder.path / "out.kgd").string();
        std::ostringstream sout, serr;
        EXPECT_EQ(ui::runImportCommand({"import", path, out}, sout, serr), 1) << c.what;
        EXPECT_EQ(serr.str(), "tessarine-file: Can't read this image: " + read.reason + "\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
    // Whatever slips past a header is stopped by Qt's own bound.
    EXPECT_EQ(QImageReader::allocationLimit(), ui::kPictureAllocationLimitMb);
}

TEST(ImportImage, TheDialogPreviewsTheChartAndOkPaintsItInOneEdit) {
    UiFixture f;
    f.newProject();
    const std::string path = (f.folder.path / "logo.png").string();
    ASSERT_TRUE(toQImage(logoPicture(200, 200)).save(QString::fromStdString(path)));
    ImportPlan shown;
    const auto dialogShown = answerImportDialog([&](ui::ImportImageDialog& d) {
        auto* colours = d.findChild<QSpinBox*>("spinImportColours");
        auto* size = d.findChild<QComboBox*>("comboImportSize");
        auto* columns = d.findChild<QSpinBox*>("spinImportColumns");
        auto* target = d.findChild<QComboBox*>("comboImportTarget");
        auto* summary = d.findChild<QLabel*>("lblImportSummary");
        EXPECT_TRUE(colours && size && columns && target && summary);
        if (!colours || !size || !columns || !target || !summary)
            return false;
        EXPECT_EQ(target->currentIndex(), 0) << "the open chart first";
        size->setCurrentIndex(1);
        columns->setValue(30);
        colours->setValue(2);
        EXPECT_EQ(d.plan().palette.size(), 2u);
        colours->setValue(5);
        EXPECT_EQ(d.plan().palette.size(), 5u);
        EXPECT_EQ(summary->text().left(29), "30 x 30 cells, 5 colors, 0.0%");
        // Ground, square, disc, band and stroke: each of the five flat colours
        // has a colour of its own near it (the cells on the edges, averages of
        // two colours, pull each a little; the thin stroke most).
        std::set<size_t> matched;
        for (const auto& [r, g, b] :
             {std::tuple{255, 255, 255}, std::tuple{200, 16, 46}, std::tuple{0, 82, 155},
              std::tuple{255, 199, 44}, std::tuple{20, 20, 20}}) {
            size_t nearest = 0;
            double best = 1e9;
            for (size_t i = 0; i < d.plan().palette.size(); ++i) {
                const ColorValue v = d.plan().palette[i].color;
                const double e = deltaE2000(srgbToLab(r, g, b), srgbToLab(v & 255, (v >> 8) & 255, v >> 16));
                if (e < best) {
                    best = e;
                    nearest = i;
                }
            }
            EXPECT_LT(best, 10) << r << " " << g << " " << b;
            matched.insert(nearest);
        }
        EXPECT_EQ(matched.size(), 5u);
        // The preview shows the plan: the top-left cell's colour at its place.
        const QImage& preview = d.preview();
        EXPECT_EQ(preview.width(), preview.height());
        const std::string& corner = d.plan().cellColors[0];
        const int value = std::stoi(corner);
        EXPECT_EQ(preview.pixel(1, 1), qRgb(value & 255, (value >> 8) & 255, value >> 16));
        // A click on the white ground leaves the white cells empty.
        d.pickBackgroundAt(QPoint(1, 1));
        EXPECT_EQ(d.findChild<QComboBox*>("comboImportBackground")->currentIndex(), 2);
        for (const LegendItem& item : d.plan().palette)
            EXPECT_NE(item.color, 16777215);
        EXPECT_EQ(d.plan().cellColors[0], "");
        shown = d.plan();
        return true;
    });
    f.prompter.expectOpenFile(path);
    f.window.action("mnuFileImportImage")->trigger();
    ASSERT_TRUE(*dialogShown);
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(f.state.main.mnuEditUndoCaption, "&Undo Import Image");
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 30; ++c)
            EXPECT_EQ(f.state.chart.cells(r, c).color,
                      shown.cellColors[static_cast<size_t>(r - 1) * shown.cols + static_cast<size_t>(c - 1)])
                << r << ", " << c;
    for (size_t i = 0; i < shown.palette.size(); ++i)
        EXPECT_EQ(f.state.chart.paletteColors[i], shown.palette[i]);
    // The sheet shows it.
    const GridCell& cell = f.state.chart.cells(8, 8);
    ASSERT_FALSE(cell.color.empty());
    const int value = std::stoi(cell.color);
    const QPoint centre = f.cellCentre(8, 8);
    EXPECT_EQ(f.sheetImage().pixel(centre), qRgb(value & 255, (value >> 8) & 255, value >> 16));
}

TEST(ImportImage, APaletteFromALibraryNamesItsColoursAsTheLibraryDoes) {
    ui::ImportImageDialog d(toQImage(logoPicture(90, 90)).convertToFormat(QImage::Format_RGBA8888), nullptr);
    auto value = [](int r, int g, int b) { return static_cast<ColorValue>(r + 256 * g + 65536 * b); };
    d.offerLibraries({{"Pens",
                       {{"Pens 1 Red", value(200, 16, 46)},
                        {"Pens 2 Navy", value(0, 32, 96)},
                        {"Pens 3 White", value(255, 255, 255)},
                        {"Pens 4 Gold", value(255, 200, 0)},
                        {"Pens 5 Green", value(0, 128, 64)}}}});
    auto* palette = d.findChild<QComboBox*>("comboImportPalette");
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->count(), 2);
    EXPECT_EQ(palette->itemText(1), "Pens");
    d.findChild<QSpinBox*>("spinImportColours")->setValue(4);

    palette->setCurrentIndex(1);
    const std::set<std::string> names = {"Pens 1 Red", "Pens 2 Navy", "Pens 3 White", "Pens 4 Gold",
                                         "Pens 5 Green"};
    ASSERT_FALSE(d.plan().palette.empty());
    std::set<std::string> used;
    for (const LegendItem& item : d.plan().palette) {
        EXPECT_EQ(names.count(item.description), 1u) << item.description;
        used.insert(item.description);
    }
    EXPECT_EQ(used.size(), d.plan().palette.size()) << "each library colour at most once";
    EXPECT_EQ(used.count("Pens 5 Green"), 0u) << "the logo has no green";

    // Back to free colours: the wells are the picture's own again.
    palette->setCurrentIndex(0);
    for (const LegendItem& item : d.plan().palette)
        EXPECT_EQ(names.count(item.description), 0u) << item.description;
}

TEST(ImportImage, TheDialogSaysWhenAValueIsPastALimitAndKeepsIt) {
    ui::ImportImageDialog d(toQImage(scenePicture(240, 180)), nullptr);
    auto* colours = d.findChild<QSpinBox*>("spinImportColours");
    auto* density = d.findChild<QSpinBox*>("spinImportDensity");
    auto* size = d.findChild<QComboBox*>("comboImportSize");
    auto* columns = d.findChild<QSpinBox*>("spinImportColumns");
    auto* limit = d.findChild<QLabel*>("lblImportLimit");
    auto* summary = d.findChild<QLabel*>("lblImportSummary");
    auto* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(colours && density && size && columns && limit && summary && ok);
    d.show();
    EXPECT_TRUE(limit->isHidden());
    EXPECT_TRUE(ok->isEnabled());
    const ImportPlan before = d.plan();
    struct Case {
        const char* what;
        std::function<void()> set, undo;
        QString says;
    };
    const Case cases[] = {
        {"twenty colors", [&] { colours->setValue(20); }, [&] { colours->setValue(8); },
         "A sheet holds 2 to 19 colors; 20 is past that."},
        {"one color", [&] { colours->setValue(1); }, [&] { colours->setValue(8); },
         "A sheet holds 2 to 19 colors; 1 is past that."},
        {"sixteen per inch", [&] { density->setValue(16); }, [&] { density->setValue(10); },
         "A sheet takes 3 to 15 squares, or stitches and rows, per inch; 16 is past that."},
        {"more columns than the sheet holds",
         [&] {
             columns->setValue(500); // unused while the picture is fitted
             size->setCurrentIndex(1);
         },
         [&] { size->setCurrentIndex(0); },
         "At most 75 columns across fit this picture on the sheet; 500 is past that."},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_TRUE(limit->isVisible()) << c.what;
        EXPECT_EQ(limit->text(), c.says) << c.what;
        EXPECT_FALSE(ok->isEnabled()) << c.what;
        EXPECT_EQ(d.plan().cellColors, before.cellColors)
            << c.what << ": the preview keeps the last chart it could make";
        EXPECT_TRUE(summary->text().startsWith("The preview keeps the last chart within the limits: "))
            << c.what << ": " << summary->text().toStdString();
        c.undo();
        EXPECT_TRUE(limit->isHidden()) << c.what;
        EXPECT_FALSE(summary->text().startsWith("The preview keeps")) << c.what;
        EXPECT_TRUE(ok->isEnabled()) << c.what;
    }
    EXPECT_EQ(colours->value(), 8);
    colours->setValue(19);
    EXPECT_EQ(colours->value(), 19) << "the limit itself is taken";
    EXPECT_EQ(d.plan().palette.size(), 19u);

    // The background the user clicks, said as such.
    auto* background = d.findChild<QComboBox*>("comboImportBackground");
    EXPECT_EQ(background->itemText(2), "Color clicked in the preview");

    // Tidy and dithering strength: tidy off leaves more lone stitches; a
    // library sets half-strength dithering until the user moves it.
    auto* tidy = d.findChild<QSlider*>("sliderImportTidy");
    auto* dither = d.findChild<QSlider*>("sliderImportDither");
    ASSERT_TRUE(tidy && dither);
    EXPECT_EQ(tidy->value(), kDefaultTidy);
    EXPECT_EQ(dither->value(), 0);
    const size_t tidied = d.plan().confetti.lone;
    tidy->setValue(0);
    EXPECT_GT(d.plan().confetti.lone, tidied);
    d.offerLibraries({{"Pens", {{"Pens 1 Red", 255, "Pens", "1"}, {"Pens 2 Blue", 16711680, "Pens", "2"}}}});
    auto* palette = d.findChild<QComboBox*>("comboImportPalette");
    palette->setCurrentIndex(1);
    EXPECT_EQ(dither->value(), kDefaultLibraryDither);
    palette->setCurrentIndex(0);
    EXPECT_EQ(dither->value(), 0);
    dither->setValue(30);
    palette->setCurrentIndex(1);
    EXPECT_EQ(dither->value(), 30) << "the user's own strength stays";
}

TEST(ImportImage, AChartOfAnySizeShowsItsFinishedSizeAndIsSavedAsADocument) {
    UiFixture f;
    f.newProject();
    const std::vector<uint8_t> before =
        encodeProjectFile(f.controller.files().projectFileData(*f.controller.sheets().activeSheet()));
    const std::string path = (f.folder.path / "scene.png").string();
    ASSERT_TRUE(toQImage(scenePicture(400, 300)).save(QString::fromStdString(path)));
    const auto dialogShown = answerImportDialog([](ui::ImportImageDialog& d) {
        auto* target = d.findChild<QComboBox*>("comboImportTarget");
        auto* columns = d.findChild<QSpinBox*>("spinImportColumns");
        auto* colours = d.findChild<QSpinBox*>("spinImportColours");
        auto* fabric = d.findChild<QComboBox*>("comboImportFabric");
        auto* finished = d.findChild<QLabel*>("lblImportFinishedSize");
        auto* limit = d.findChild<QLabel*>("lblImportLimit");
        EXPECT_TRUE(target && columns && colours && fabric && finished && limit);
        if (!target || !columns || !colours || !fabric || !finished || !limit)
            return false;
        target->setCurrentIndex(2);
        EXPECT_TRUE(d.toDocument());
        EXPECT_EQ(columns->value(), 100);
        EXPECT_EQ(finished->text(), "7.1 x 5.4 in (18.1 x 13.6 cm) - 100 x 75 stitches");
        // As the user types, the size follows; past the limits it is said.
        columns->setValue(160);
        EXPECT_EQ(finished->text(), "11.4 x 8.6 in (29.0 x 21.8 cm) - 160 x 120 stitches");
        fabric->setCurrentText("Evenweave 36 over two");
        EXPECT_EQ(finished->text(), "8.9 x 6.7 in (22.6 x 16.9 cm) - 160 x 120 stitches");
        columns->setValue(1001);
        EXPECT_EQ(limit->text(), "A chart of any size has 1 to 1000 columns; 1001 is past that.");
        columns->setValue(160);
        colours->setValue(40);
        EXPECT_TRUE(limit->isHidden()) << "40 colors are within a document's 256";
        EXPECT_EQ(d.plan().cols, 160);
        EXPECT_GT(d.plan().palette.size(), 19u);
        return true;
    });
    const std::string saved = (f.folder.path / "scene.tessarine").string();
    f.prompter.expectOpenFile(path);
    f.prompter.expectSaveFile(saved);
    f.prompter.expectMessage("The chart is saved as " + saved + ".", "Import Image", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Information);
    f.window.action("mnuFileImportImage")->trigger();
    ASSERT_TRUE(*dialogShown);
    EXPECT_TRUE(f.prompter.done());
    const Chart chart = readDocumentFile(saved);
    EXPECT_EQ(chart.document.cols, 160);
    EXPECT_EQ(chart.document.rows, 120);
    EXPECT_EQ(chart.document.fabric, (Fabric{"Evenweave", 36, 2, 2}));
    EXPECT_GT(chart.paletteColors.size(), 19u);
    EXPECT_EQ(encodeProjectFile(f.controller.files().projectFileData(*f.controller.sheets().activeSheet())),
              before)
        << "the open chart stays as it was";
}

TEST(ImportImage, WithNoChartOpenThePictureMakesANewOne) {
    UiFixture f;
    const std::string path = (f.folder.path / "scene.jpg").string();
    ASSERT_TRUE(toQImage(scenePicture(300, 200)).save(QString::fromStdString(path), "JPEG", 92));
    const auto dialogShown = answerImportDialog([](ui::ImportImageDialog& d) {
        auto* target = d.findChild<QComboBox*>("comboImportTarget");
        auto* kind = d.findChild<QComboBox*>("comboImportGridType");
        auto* dither = d.findChild<QSlider*>("sliderImportDither");
        EXPECT_TRUE(target && kind && dither);
        if (!target || !kind || !dither)
            return false;
        // Only new charts: a sheet, or a chart of any size.
        EXPECT_EQ(target->currentIndex(), 1);
        EXPECT_FALSE(qobject_cast<QStandardItemModel*>(target->model())->item(0)->isEnabled());
        EXPECT_TRUE(d.toNewChart());
        kind->setCurrentIndex(2);
        dither->setValue(100);
        return true;
    });
    f.prompter.expectOpenFile(path);
    f.window.action("mnuFileImportImage")->trigger();
    ASSERT_TRUE(*dialogShown);
    ASSERT_TRUE(f.prompter.done());
    ASSERT_TRUE(f.state.projectOpen());
    EXPECT_EQ(f.state.chart.settings.gridKind, GridKind::Brick);
    EXPECT_GT(f.paintedCells(), 100);
    EXPECT_EQ(f.state.main.mnuEditUndoCaption, "&Undo Import Image");
}

TEST(ImportImage, TheCommandLineWritesAChartAndRefusesWhatItCannotDo) {
    UiScratchFolder folder;
    const std::string picture = (folder.path / "logo.png").string();
    ASSERT_TRUE(toQImage(logoPicture(120, 120)).save(QString::fromStdString(picture)));
    const std::string out = (folder.path / "logo.kgd").string();
    {
        std::ostringstream sout, serr;
        ASSERT_EQ(ui::runImportCommand({"import", picture, out, "--grid", "k", "--density", "12", "--colours",
                                        "4", "--background", "auto", "--dither", "100"},
                                       sout, serr),
                  0)
            << serr.str();
        EXPECT_EQ(serr.str(), "");
        const std::vector<uint8_t> bytes = readWholeFile(out);
        const ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size());
        EXPECT_EQ(d.setup.gridType, "k");
        EXPECT_EQ(d.setup.stitchesIndex, "9");
        EXPECT_EQ(d.info.projectName, "logo");
        std::set<std::string> used;
        for (int r = 1; r <= d.cells.rows(); ++r)
            for (int c = 1; c <= d.cells.cols(); ++c)
                if (!d.cells(r, c).color.empty())
                    used.insert(d.cells(r, c).color);
        EXPECT_LE(used.size(), 4u);
        EXPECT_GE(used.size(), 3u);
        EXPECT_EQ(used.count("16777215"), 0u) << "the white ground is the background";
        EXPECT_NE(sout.str().find("logo.kgd: "), std::string::npos);
    }
    {
        // A library given as a CSV file: every well takes one of its colours,
        // named as the library names it.
        const std::string csv = (folder.path / "Pens.csv").string();
        std::ofstream(csv) << "code,name,r,g,b\n1,Red,200,16,46\n2,Navy,0,32,96\n3,White,255,255,255\n"
                              "4,Gold,255,200,0\n5,Black,0,0,0\n6,Green,0,128,64\n";
        const std::string pens = (folder.path / "pens.kgd").string();
        std::ostringstream sout, serr;
        ASSERT_EQ(
            ui::runImportCommand({"import", picture, pens, "--colours", "4", "--library", csv}, sout, serr),
            0)
            << serr.str();
        const std::vector<uint8_t> bytes = readWholeFile(pens);
        const ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size());
        const std::set<std::string> names = {"Pens 1 Red",  "Pens 2 Navy",  "Pens 3 White",
                                             "Pens 4 Gold", "Pens 5 Black", "Pens 6 Green"};
        int fromLibrary = 0;
        for (const LegendItem& item : d.paletteColors)
            if (item.inLegend != 0) {
                EXPECT_EQ(names.count(item.description), 1u) << item.description;
                ++fromLibrary;
            }
        EXPECT_GE(fromLibrary, 2);
    }
    // Every refusal leaves nothing behind; wrong usage (a value past its
    // limits among it) says so with the usage and status 2, a failure in one
    // line with status 1.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    const std::string other = (folder.path / "other.kgd").string();
    const std::string otherDocument = (folder.path / "other.tessarine").string();
    const std::string clear = (folder.path / "clear.png").string();
    ASSERT_TRUE(toQImage(TestPicture{"clear", 40, 30, std::vector<uint8_t>(40 * 30 * 4, 0)})
                    .save(QString::fromStdString(clear)));
    const std::string sliver = (folder.path / "sliver.png").string();
    ASSERT_TRUE(toQImage(logoPicture(10, 4000)).save(QString::fromStdString(sliver)));
    const Case cases[] = {
        {{"import", picture, other, "--grid", "x"}, 2, "--grid takes s, k or b, not x"},
        {{"import", picture, other, "--colours", "20"},
         2,
         "--colours takes a whole number from 2 to 19 on a .kgd sheet (a .tessarine chart takes up to 256), "
         "not 20"},
        {{"import", picture, other, "--density", "2"},
         2,
         "--density takes a whole number from 3 to 15 per inch on a .kgd sheet (a .tessarine chart takes "
         "fabric "
         "counts from 6 to 40), not 2"},
        {{"import", picture, other, "--density", "16"},
         2,
         "--density takes a whole number from 3 to 15 per inch on a .kgd sheet (a .tessarine chart takes "
         "fabric "
         "counts from 6 to 40), not 16"},
        {{"import", picture, other, "--columns", "300"},
         2,
         "--columns takes a whole number from 1 to 75 for this picture on a .kgd sheet at 10 per inch (a "
         ".tessarine chart takes up to 1000), not 300"},
        {{"import", picture, other, "--grid", "b", "--columns", "41"},
         2,
         "--columns takes a whole number from 1 to 40 beads across for this picture on a .kgd sheet (a "
         ".tessarine chart takes up to 1000), not 41"},
        {{"import", picture, other, "--grid", "b", "--density", "8"},
         2,
         "--density is for squares and knitting; a brick chart is sized by --columns (beads across)"},
        {{"import", picture, other, "--dither", "101"},
         2,
         "--dither takes a whole number from 0 to 100, not 101"},
        {{"import", picture, other, "--tidy", "-1"}, 2, "--tidy takes a whole number from 0 to 12, not -1"},
        {{"import", picture, other, "--background", "C8102E"},
         2,
         "--background takes none, auto or #RRGGBB, not C8102E"},
        {{"import", picture, other, "--library", "Nowhere"}, 2, "--library: no library named Nowhere"},
        {{"import", picture, other, "--bogus"}, 2, "unknown option --bogus"},
        {{"import", picture, other, "--colours"}, 2, "--colours needs a value"},
        {{"import", picture, other, "--count", "14"},
         2,
         "--count is for a .tessarine chart; a .kgd sheet takes --density"},
        {{"import", picture}, 2, "missing argument OUT"},
        {{"import", picture, (folder.path / "other.png").string()},
         2,
         "OUT must end in .kgd or .tessarine: " + (folder.path / "other.png").string()},
        {{"import", clear, other},
         1,
         clear + ": the picture gives no cells: every pixel of the picture is transparent"},
        {{"import", clear, otherDocument},
         1,
         clear + ": the picture gives no cells: every pixel of the picture is transparent"},
        {{"import", sliver, other},
         1,
         sliver +
             ": the picture gives no cells: the picture is 10 x 4000 pixels: fitted to the grid it is less "
             "than one cell wide"},
        {{"import", picture, out}, 1, out + " exists; give --force to replace it"},
        {{"import", picture, (folder.path / "no/such/folder/x.kgd").string()},
         1,
         "cannot write " + (folder.path / "no/such/folder/x.kgd").string() + ": no such folder"},
    };
    const std::vector<uint8_t> kept = readWholeFile(out);
    for (const Case& c : cases) {
        std::ostringstream sout, serr;
        EXPECT_EQ(ui::runImportCommand(c.args, sout, serr), c.status) << c.error;
        const std::string said = serr.str();
        EXPECT_EQ(said.substr(0, said.find('\n') + 1), "tessarine-file: " + c.error + "\n");
        if (c.status == 2)
            EXPECT_EQ(said.find("\nusage: tessarine-file import IMAGE"), said.find('\n')) << said;
        else
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_EQ(sout.str(), "");
        EXPECT_FALSE(std::filesystem::exists(other)) << c.error;
        EXPECT_FALSE(std::filesystem::exists(otherDocument)) << c.error;
    }
    EXPECT_EQ(readWholeFile(out), kept) << "an existing chart is replaced only with --force";
    std::ostringstream sout, serr;
    ASSERT_EQ(ui::runImportCommand({"import", picture, out, "--colors", "3", "--force"}, sout, serr), 0)
        << serr.str();
    EXPECT_NE(readWholeFile(out), kept);
}

TEST(ImportImage, TheCommandLineMakesADocumentOfAnySizeWithItsFabric) {
    UiScratchFolder folder;
    const std::string picture = (folder.path / "scene.png").string();
    ASSERT_TRUE(toQImage(scenePicture(400, 300)).save(QString::fromStdString(picture)));
    struct Case {
        std::vector<std::string> options;
        GridKind kind;
        int cols, rows, colours;
        std::string said; // the end of the report line
    };
    const Case cases[] = {
        {{"--columns", "200", "--colors", "40", "--count", "16"},
         GridKind::Squares,
         200,
         150,
         40,
         "12.5 x 9.4 in (31.8 x 23.8 cm) on 16-count Aida\n"},
        {{"--fabric", "evenweave", "--count", "32", "--over", "2"},
         GridKind::Squares,
         100,
         75,
         8,
         "6.2 x 4.7 in (15.9 x 11.9 cm) on 32-count Evenweave over two threads\n"},
        {{"--grid", "k", "--gauge", "5/7", "--columns", "60"}, GridKind::Knitting, 60, 63, 8, ""},
        {{"--grid", "b", "--columns", "300", "--colors", "256"}, GridKind::Brick, 300, 283, 256, ""},
    };
    for (const Case& c : cases) {
        const std::string out = (folder.path / "scene.tessarine").string();
        std::vector<std::string> args = {"import", picture, out, "--force"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream sout, serr;
        ASSERT_EQ(ui::runImportCommand(args, sout, serr), 0) << serr.str();
        const Chart chart = readDocumentFile(out);
        EXPECT_TRUE(chart.isDocument());
        EXPECT_EQ(chart.settings.gridKind, c.kind);
        EXPECT_EQ(chart.document.cols, c.cols) << sout.str();
        EXPECT_NEAR(chart.document.rows, c.rows, 1) << sout.str();
        EXPECT_LE(chart.paletteColors.size(), static_cast<size_t>(c.colours));
        EXPECT_GT(chart.paletteColors.size(), static_cast<size_t>(c.colours) / 2)
            << "a photo uses its colors";
        EXPECT_EQ(sout.str().substr(sout.str().size() - c.said.size()), c.said);
        int painted = 0, missing = 0;
        for (int r = 1; r <= chart.document.rows; ++r)
            for (int col = 1; col <= chart.document.cols; ++col) {
                const std::string& colour = chart.cells(r, col).color;
                painted += !colour.empty() && colour != "skip";
                missing += colour == "skip";
            }
        const int beads = chart.document.rows * chart.document.cols;
        EXPECT_EQ(painted + missing, beads) << "every stitch or bead of the picture";
        EXPECT_EQ(missing, c.kind == GridKind::Brick ? chart.document.rows / 2 : 0)
            << "shifted rows one short";
    }
    // The document's limits, named.
    const std::string out = (folder.path / "x.tessarine").string();
    for (const auto& [options, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--colors", "257"}, "--colors takes a whole number from 2 to 256, not 257"},
             {{"--columns", "1001"}, "--columns takes a whole number from 1 to 1000, not 1001"},
             {{"--count", "15"}, "15-count Aida over 1: Aida comes in 6, 8, 11, 14, 16, 18 or 22 count"},
             {{"--fabric", "evenweave", "--count", "41"},
              "--count takes a whole number from 6 to 40, not 41"},
             {{"--density", "10"},
              "--density is for a .kgd sheet; a .tessarine chart takes --fabric, --count and --over "
              "(squares) or "
              "--gauge (knitting)"},
             {{"--grid", "k", "--gauge", "5"},
              "--gauge takes stitches/rows per inch, each from 1 to 40 (5/7), not 5"},
         }) {
        std::vector<std::string> args = {"import", picture, out};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream sout, serr;
        EXPECT_EQ(ui::runImportCommand(args, sout, serr), 2) << error;
        EXPECT_EQ(serr.str().substr(0, serr.str().find('\n')), "tessarine-file: " + error);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // A tall picture at many columns would pass 1000 rows.
    const std::string tall = (folder.path / "tall.png").string();
    ASSERT_TRUE(toQImage(scenePicture(100, 400)).save(QString::fromStdString(tall)));
    std::ostringstream sout, serr;
    EXPECT_EQ(ui::runImportCommand({"import", tall, out, "--columns", "500"}, sout, serr), 2);
    EXPECT_EQ(serr.str().substr(0, serr.str().find('\n')),
              "tessarine-file: --columns 500 makes the picture 2000 rows high; a chart has at most 1000 rows "
              "(this picture fits 250 columns or fewer)");
}

} // namespace
} // namespace tess::test
