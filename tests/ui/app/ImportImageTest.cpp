// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Image... and tessarine-file import: pictures that cannot be
// read are refused with their reason and change nothing; the dialog previews
// the chart and OK paints it in one edit; the command line writes a chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QSpinBox>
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
        EXPECT_EQ(summary->text(), "30 x 30 cells, 5 colors");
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

TEST(ImportImage, WithNoChartOpenThePictureMakesANewOne) {
    UiFixture f;
    const std::string path = (f.folder.path / "scene.jpg").string();
    ASSERT_TRUE(toQImage(scenePicture(300, 200)).save(QString::fromStdString(path), "JPEG", 92));
    const auto dialogShown = answerImportDialog([](ui::ImportImageDialog& d) {
        auto* target = d.findChild<QComboBox*>("comboImportTarget");
        auto* kind = d.findChild<QComboBox*>("comboImportGridType");
        auto* dither = d.findChild<QComboBox*>("comboImportDither");
        EXPECT_TRUE(target && kind && dither);
        if (!target || !kind || !dither)
            return false;
        EXPECT_FALSE(target->isEnabled());
        EXPECT_TRUE(d.toNewChart());
        kind->setCurrentIndex(2);
        dither->setCurrentIndex(1);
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
                                        "4", "--background", "auto", "--dither"},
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
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string other = (folder.path / "other.kgd").string();
    const Case cases[] = {
        {{"import", picture, other, "--grid", "x"}, "--grid takes s, k or b, not x"},
        {{"import", picture, other, "--colours", "20"},
         "--colours takes a whole number from 2 to 19, not 20"},
        {{"import", picture, other, "--density", "2"}, "--density takes a whole number from 3 to 15, not 2"},
        {{"import", picture, other, "--background", "C8102E"},
         "--background takes none, auto or #RRGGBB, not C8102E"},
        {{"import", picture, other, "--library", "Nowhere"}, "--library: no library named Nowhere"},
        {{"import", picture, other, "--sparkle", "1"}, "unknown option --sparkle"},
        {{"import", picture, other, "--colours"}, "the option --colours needs a value"},
        {{"import", picture, (folder.path / "other.png").string()},
         "the output must end in .kgd: " + (folder.path / "other.png").string()},
    };
    for (const Case& c : cases) {
        std::ostringstream sout, serr;
        EXPECT_EQ(ui::runImportCommand(c.args, sout, serr), 1) << c.error;
        EXPECT_EQ(serr.str(), "tessarine-file: " + c.error + "\n");
        EXPECT_FALSE(std::filesystem::exists(other)) << c.error;
    }
}

} // namespace
} // namespace tess::test
