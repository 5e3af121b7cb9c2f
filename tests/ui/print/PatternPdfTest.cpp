// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern PDFs read back as a stitching app reads them: every chart page's
// text with its positions (pdftotext -bbox), the grid rebuilt from the
// symbol characters, the key's rows mapped from symbol to code; and checked
// as files by qpdf and poppler's tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>

#include "../../support/PatternFixtures.h"
#include "../../support/ProjectFixtures.h"
#include "UiFixture.h"
#include "codec/ChartFile.h"
#include "codec/PdfNavigation.h"
#include "codec/ProjectFile.h"
#include "colour/LibraryCatalogue.h"
#include "model/ProcessError.h"
#include "render/Color.h"
#include "sheet/GridGeometry.h"
#include "ui/print/PatternCommand.h"
#include "ui/print/PatternExport.h"

namespace tess::test {
namespace {

// A program's standard output; the test fails when it cannot run or fails.
std::string run(const QString& program, const QStringList& args, int* status = nullptr) {
    // Waits 10 seconds for the program to start and 60 seconds for it to finish. When status is
    // given, the exit code goes to the caller instead of being checked here.
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << program.toStdString()
                      << " cannot run: install poppler-utils and qpdf (scripts/common.sh)";
        return "";
    }
    p.waitForFinished(60000);
    if (status)
        *status = p.exitCode();
    else
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

struct Word {
    // Coordinates are in points, as pdftotext -bbox reports them.
    double xMin, yMin, xMax, yMax; // points from the page's top-left
    std::string text;
};

// Decodes the XML entities pdftotext writes in word text. &amp; is replaced last, so "&amp;lt;"
// becomes "&lt;" and is not decoded twice. Each search resumes one character past the replacement.
std::string unescape(std::string t) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
            t.replace(at, std::strlen(from), to);
    return t;
}

// The words of one page (1-based) as pdftotext -bbox gives them.
std::vector<Word> wordsOf(const std::string& pdf, int page) {
    // -f and -l limit the output to the one page, -bbox gives each word's box, and "-" sends the
    // result to standard output.
    const std::string xhtml = run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                                "-bbox", QString::fromStdString(pdf), "-"});
    // Matches each word element with its four coordinates and its text up to the next '<'. It is
    // static, so it is compiled only once.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    auto it = word.globalMatch(QString::fromStdString(xhtml));
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble(), unescape(m.captured(5).toStdString())});
    }
    return out;
}

// Rebuilds each chart page's grid from the symbol characters on it and
// checks it against the chart: every cell, overlaps included, carries the
// symbol of its colour, and nothing else in the grid is a symbol.
void expectGridsReadBack(const std::string& pdf, const PatternLayout& l) {
    ASSERT_TRUE(l.symbolsForColours);
    for (size_t k = 0; k < l.pages.size(); ++k) {
        const PatternPage& page = l.pages[k];
        if (page.kind != PatternPageKind::Chart)
            continue;
        const ChartPiece& p = l.pieces[size_t(page.piece)];
        // The grid's origin, in twips like the layout's other measures.
        const double gx = l.gridLeft(p), gy = l.gridTop();
        std::map<std::pair<int, int>, std::string> read;
        for (const Word& w : wordsOf(pdf, int(k) + 1)) {
            // Twips, as the layout measures.
            const double cx = (w.xMin + w.xMax) / 2 * 20, cy = (w.yMin + w.yMax) / 2 * 20;
            // Words outside the grid, such as row numbers and titles, are skipped.
            if (cx < gx || cy < gy || cx > gx + l.gridWidth(p) || cy > gy + l.gridHeight(p))
                continue;
            ASSERT_GE(findPatternSymbol(w.text), 0)
                << page.label << ": \"" << w.text << "\" in the grid is not one symbol character";
            // At 4 cells per inch a cell is 1440 / 4 = 360 twips high. A centre 1000 twips below
            // the grid top falls in floor(1000 / 360) = 2, so the piece's top row + 2.
            const int r = p.cells.top + int(std::floor((cy - gy) / l.cellHeight));
            const int c = p.cells.left + int(std::floor((cx - gx) / l.cellWidth));
            // A failed emplace means a second symbol landed in a cell already read.
            EXPECT_TRUE(read.emplace(std::pair{r, c}, w.text).second)
                << page.label << ": two symbols in one cell";
        }
        // The piece's range is inclusive on both ends. Together with the duplicate check, an equal
        // count means each cell of the piece got exactly one symbol.
        EXPECT_EQ(read.size(),
                  size_t((p.cells.bottom - p.cells.top + 1) * (p.cells.right - p.cells.left + 1)))
            << page.label;
        for (const auto& [cell, text] : read) {
            const GridCell& gc = l.chart->cells(cell.first, cell.second);
            // The cell's colour text is turned back into a colour and looked up in the layout's
            // symbol table.
            const int s = l.symbols.symbolOf(colorFromText(gc.color.str()));
            ASSERT_GE(s, 0);
            EXPECT_EQ(text, patternSymbols()[size_t(s)].text)
                << page.label << " row " << cell.first << " column " << cell.second;
        }
    }
}

// The key's rows as text: each line that starts with a symbol, mapped to
// the library and code after it. Words on one baseline make a line; their
// boxes' bottoms (baseline and descent) lie within a point or two.
std::map<std::string, std::string> keyReadBack(const std::string& pdf, const PatternLayout& l) {
    std::map<std::string, std::string> out;
    for (size_t k = 0; k < l.pages.size(); ++k) {
        if (l.pages[k].kind != PatternPageKind::Key)
            continue;
        std::vector<Word> words = wordsOf(pdf, int(k) + 1);
        // Words whose bottoms differ by more than 2 points sort top to bottom; closer ones count
        // as the same line and sort left to right.
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            return std::abs(a.yMax - b.yMax) > 2 ? a.yMax < b.yMax : a.xMin < b.xMin;
        });
        // Each run of words within 2 points of its first word's bottom is one line. The index then
        // jumps to the next run.
        for (size_t i = 0; i < words.size();) {
            size_t j = i + 1;
            while (j < words.size() && std::abs(words[j].yMax - words[i].yMax) <= 2)
                ++j;
            // A line is a key row when its first word is a symbol and at least two words follow.
            // The next two words are joined, so a row "X DMC 3000 …" maps X to "DMC 3000".
            if (findPatternSymbol(words[i].text) >= 0 && j - i >= 3) {
                EXPECT_TRUE(out.emplace(words[i].text, words[i + 1].text + " " + words[i + 2].text).second)
                    << "the symbol " << words[i].text << " heads two key rows";
            }
            i = j;
        }
    }
    return out;
}

// The fonts a PDF's pages use, as pdffonts lists them; the test fails for
// any that is not embedded (the columns end "emb sub uni object ID").
std::vector<std::string> embeddedFonts(const std::string& pdf) {
    // pdffonts lists the fonts of every page by default.
    std::istringstream lines(run("pdffonts", {QString::fromStdString(pdf)}));
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line)) {
        // Skips the column heading line, the dashed separator and blank lines.
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty())
            continue;
        std::istringstream fields(line);
        // Splits the line on whitespace.
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        EXPECT_GE(f.size(), 6u) << line;
        if (f.size() < 6)
            continue;
        // The object ID column holds two numbers, so "emb" is the fifth field from the end: in "…
        // yes yes yes 12 0" that field is the first "yes".
        EXPECT_EQ(f[f.size() - 5], "yes") << "not embedded: " << line;
        names.push_back(f[0]);
    }
    return names;
}

std::string scratch(const char* name) {
    // One static folder serves every test in the process. Each test uses its own file name inside
    // it.
    static UiScratchFolder folder;
    return (folder.path / name).string();
}

// Reads the whole file. A file that cannot be opened fails the test and gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

TEST(PatternPdf, AnAppReadsEveryCellsSymbolAndTheKeyAsText) {
    // A 40-column, 30-row chart in 12 colours. At 4 cells per inch with an overlap of 2, it needs
    // more than one chart piece.
    const Chart chart = fixtures::patternDocument(30, 40, 12);
    PatternOptions o;
    // Large cells, so the 40 x 30 chart spreads over pages that overlap.
    o.cellsPerInch = 4;
    o.overlap = 2;
    const std::string pdf = scratch("sampler.pdf");
    const PatternLayout l = ui::exportPatternPdf(chart, o, nullptr, pdf);
    ASSERT_GT(l.pieces.size(), 1u);
    const std::vector<std::string> fonts = embeddedFonts(pdf);
    // The embedded symbol font must be listed under this name.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "TessarineSymbols-Regular"), fonts.end())
        << "the symbols are characters of the embedded symbol font";
    expectGridsReadBack(pdf, l);
    const auto key = keyReadBack(pdf, l);
    ASSERT_EQ(key.size(), 12u);
    // Read as lines of text, each row holds its symbol, code, name and count
    // on one line.
    const int keyPage = l.firstPageOf(PatternPageKind::Key) + 1;
    // -layout keeps each printed line together, so one key row comes back as one text line.
    std::istringstream lines(run("pdftotext", {"-layout", "-f", QString::number(keyPage), "-l",
                                               QString::number(keyPage), QString::fromStdString(pdf), "-"}));
    std::map<std::string, std::string> lineOf;
    // Each symbol is mapped to the last line of the key page that contains its text.
    for (std::string line; std::getline(lines, line);)
        for (const PatternSymbol& s : patternSymbols())
            if (line.find(s.text) != std::string::npos)
                lineOf[s.text] = line;
    // The test expects colour k's row to read "DMC" 3000 + k and "Thread" k, with the symbol, code
    // and name in that order along the line.
    for (int k = 0; k < 12; ++k) {
        const std::string& symbol =
            patternSymbols()[size_t(l.symbols.symbolOf(fixtures::patternColour(k)))].text;
        const std::string code = "DMC " + std::to_string(3000 + k);
        EXPECT_EQ(key.at(symbol), code);
        const std::string& line = lineOf[symbol];
        EXPECT_LT(line.find(symbol), line.find(code)) << line;
        EXPECT_LT(line.find(code), line.find("Thread " + std::to_string(k))) << line;
    }
}

TEST(PatternPdf, TheFileHoldsItsFontsLabelsAndOutlineAndChecksClean) {
    // A knitting chart whose cell at row 30, column 1 also carries a stitch symbol.
    Chart chart = fixtures::patternDocument(30, 40, 12, GridKind::Knitting);
    chart.cells(30, 1).symbol = "forwardslash";
    PatternOptions o;
    o.cellsPerInch = 6;
    const std::string pdf = scratch("knit.pdf");
    const PatternLayout l = ui::exportPatternPdf(chart, o, nullptr, pdf);
    ASSERT_GE(l.firstPageOf(PatternPageKind::Instructions), 0);

    int status = 0;
    // The status is passed in, so a non-zero exit is reported with qpdf's own output.
    const std::string check = run("qpdf", {"--check", QString::fromStdString(pdf)}, &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;

    const QString info = QString::fromStdString(run("pdfinfo", {QString::fromStdString(pdf)}));
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    // pdfinfo's page count must equal the layout's page count.
    EXPECT_EQ(pages.captured(1).toInt(), int(l.pages.size()));

    // A knitting chart keeps its stitch symbols: its text is all in the body font.
    EXPECT_FALSE(embeddedFonts(pdf).empty());

    // The outline and the page labels, as a reader shows them.
    const std::string json = run(
        "qpdf", {"--json=1", "--json-key=outlines", "--json-key=pagelabels", QString::fromStdString(pdf)});
    // Outline titles appear in qpdf's JSON as "title": followed by the quoted text.
    for (const char* title : {"\"Cover\"", "\"Key\"", "\"Chart pages\"", "\"Instructions\""})
        EXPECT_NE(json.find(std::string("\"title\": ") + title), std::string::npos) << title << "\n" << json;
    // The /P entries are page label prefixes. All except Cover end in a space, and they are
    // matched exactly.
    for (const char* prefix :
         {"\"/P\": \"Cover\"", "\"/P\": \"Key \"", "\"/P\": \"Chart \"", "\"/P\": \"Instructions \""})
        EXPECT_NE(json.find(prefix), std::string::npos) << prefix << "\n" << json;
}

TEST(PatternPdf, AKgdSheetsPatternReadsBackTheSameWay) {
    // A sheet with a 40 x 30 picture in 12 DMC colours, the rest of it empty.
    ProjectFileData d = fixtures::densestProject();
    const char* codes[] = {"310", "321", "666", "699", "702",  "725",
                           "798", "820", "907", "972", "3845", "B5200"};
    // Palette entry k gets fixture colour k and the description "DMC" plus code k.
    for (int k = 0; k < 12; ++k) {
        d.paletteColors[size_t(k)].color = fixtures::patternColour(k);
        d.paletteColors[size_t(k)].description = std::string("DMC ") + codes[k];
    }
    for (int r = 1; r <= d.cells.rows(); ++r)
        for (int c = 1; c <= d.cells.cols(); ++c) {
            GridCell& cell = d.cells(r, c);
            cell.symbol.clear();
            // Colours fill rows 5 to 34 and columns 3 to 42, the area the layout must find below.
            // Each cell takes colour (r·7 + c·3) mod 12: row 5, column 3 gives 44 mod 12 = 8.
            const bool inside = r >= 5 && r < 35 && c >= 3 && c < 43;
            cell.color = inside ? std::to_string(fixtures::patternColour((r * 7 + c * 3) % 12)) : "";
        }
    const std::string kgd = scratch("sheet.kgd");
    {
        const std::vector<uint8_t> bytes = encodeProjectFile(d);
        QFile f(QString::fromStdString(kgd));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    const std::string pdf = scratch("sheet.pdf");
    std::ostringstream out, err;
    // Runs the command-line pattern export with the project's libraries folder; status 0 means
    // success, and its error stream is shown otherwise.
    ASSERT_EQ(ui::runPatternCommand({"pattern", kgd, pdf, "--cells-per-inch", "4"}, out, err,
                                    {TESSARINE_LIBRARIES_DIR}),
              0)
        << err.str();
    // The same layout the command used, measured the same way.
    const Chart chart = chartFromProjectFile(ProjectFileData(d));
    PatternOptions o;
    o.cellsPerInch = 4;
    LibraryCatalogue libraries;
    libraries.setFolders({TESSARINE_LIBRARIES_DIR}, "");
    const PatternLayout l = ui::measurePattern(chart, o, &libraries);
    EXPECT_EQ(l.area, (CellRange{5, 3, 34, 42}));
    EXPECT_EQ(pdfPageCount(fileBytes(pdf)), int(l.pages.size()));
    expectGridsReadBack(pdf, l);
    const auto key = keyReadBack(pdf, l);
    ASSERT_EQ(key.size(), 12u);
    // The key must map symbol k to palette entry k's code.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(key.at(patternSymbols()[size_t(k)].text), std::string("DMC ") + codes[k]);
}

TEST(PatternPdf, PrintingSendsThePagesAskedFor) {
    const Chart chart = fixtures::patternDocument(30, 40, 12);
    PatternOptions o;
    o.cellsPerInch = 4;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = scratch("printed.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    // Asks for pattern pages 2 to 3, so the printed PDF holds 2 pages and its first page is the
    // pattern's page 2.
    ui::printPattern(chart, o, nullptr, printer, 2, 3);
    const std::vector<uint8_t> bytes = fileBytes(pdf);
    EXPECT_EQ(pdfPageCount(bytes), 2);
    // Page 2 of the pattern is the key: its rows are there.
    const std::string text = run("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
    EXPECT_NE(text.find("DMC 3000"), std::string::npos) << text;
    // A range whose start lies after its end is refused with a ProcessError.
    EXPECT_THROW(ui::printPattern(chart, o, nullptr, printer, 3, 2), ProcessError);
}

TEST(PatternCommand, TellsWhatIsWrongInOneLine) {
    const std::string kgd = scratch("for-options.kgd");
    {
        const std::vector<uint8_t> bytes = encodeProjectFile(fixtures::densestProject());
        QFile f(QString::fromStdString(kgd));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    const std::string pdf = scratch("options.pdf");
    // Wrong usage is status 2, its reason on the first line and the usage
    // after it; a file that cannot be read or written is status 1, one line.
    const std::string taken = scratch("taken.pdf");
    {
        QFile f(QString::fromStdString(taken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Each case names the arguments, the expected status and a piece of text the first error line
    // must contain.
    const std::vector<Case> cases = {
        {{"pattern", kgd}, 2, "missing argument OUT"},
        {{"pattern", kgd, scratch("x.png")}, 2, "OUT must end in .pdf"},
        {{"pattern", kgd, pdf, "--paper", "a5"}, 2, "--paper takes letter or a4, not a5"},
        {{"pattern", kgd, pdf, "--overlap", "11"}, 2, "--overlap takes a whole number from 0 to 10, not 11"},
        {{"pattern", kgd, pdf, "--cells-per-inch", "3"},
         2,
         "--cells-per-inch takes a number from 4 to 25, not 3"},
        {{"pattern", kgd, pdf, "--show", "grey"}, 2, "--show takes symbols, colours or both, not grey"},
        {{"pattern", kgd, pdf, "--landscape", "--landscape"}, 2, "--landscape is given twice"},
        {{"pattern", kgd, pdf, "--bogus"}, 2, "unknown option --bogus"},
        {{"pattern", kgd, pdf, "--overlap"}, 2, "--overlap needs a value"},
        {{"pattern", scratch("missing.kgd"), pdf}, 1, "missing.kgd"},
        {{"pattern", kgd, taken}, 1, taken + " exists; give --force to replace it"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(ui::runPatternCommand(c.args, out, err, {}), c.status) << c.message;
        const std::string said = err.str();
        // The message is searched for only in the first line of the error stream.
        EXPECT_NE(said.substr(0, said.find('\n')).find(c.message), std::string::npos) << said;
        // Errors of status 1 are one line. Usage errors (status 2) also print the usage text after
        // the reason.
        if (c.status == 1)
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        else
            EXPECT_NE(said.find("usage: tessarine-file pattern IN OUT.pdf"), std::string::npos) << said;
        // Checked after every case: no failing run may create OUT.
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "nothing is written on a failure";
    }
    // The file that was already there keeps its four bytes, since no case gave --force.
    EXPECT_EQ(fileBytes(taken), (std::vector<uint8_t>{'m', 'i', 'n', 'e'})) << "an existing OUT stays";
    std::ostringstream out, err;
    // Every option given once with a valid value must succeed.
    ASSERT_EQ(ui::runPatternCommand({"pattern", kgd, pdf, "--paper", "a4", "--landscape", "--show", "symbols",
                                     "--overlap", "0", "--cells-per-inch", "12.5"},
                                    out, err, {}),
              0)
        << err.str();
    const QString info = QString::fromStdString(run("pdfinfo", {QString::fromStdString(pdf)}));
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // A4 in landscape is about 841.9 by 595.3 points, so the width is the longer side.
    EXPECT_NEAR(size.captured(1).toDouble(), 841.9, 0.5) << "A4 landscape";
    EXPECT_NEAR(size.captured(2).toDouble(), 595.3, 0.5);
}

} // namespace
} // namespace tess::test
