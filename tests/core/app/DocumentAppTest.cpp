// SPDX-License-Identifier: GPL-3.0-or-later
// Charts of any size in the program: File > Chart of Any Size..., Open told by
// the content, Save and Save As between the kinds, bad files refused with one
// message while the open chart stays, the recovery copy, undo, and the legend
// panel's pen and palette.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "brick/BrickDocumentSheet.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "convert/ChartConversion.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "sheet/DocumentSheet.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
constexpr int L = SheetWindow::LeftButton;

Bytes fileBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

NewDocumentRequest request(GridKind kind, int cols, int rows) {
    NewDocumentRequest r;
    r.kind = kind;
    r.cols = cols;
    r.rows = rows;
    return r;
}

// A program with a new chart of any size open.
struct DocFixture : AppFixture {
    explicit DocFixture(GridKind kind = GridKind::Squares, int cols = 300, int rows = 200) {
        start();
        app.documents().newDocument(request(kind, cols, rows));
    }
    explicit DocFixture(fs::path root) : AppFixture(std::move(root)) {}
    SheetWindow& sheet() { return *app.sheets().activeSheet(); }
    void click(int row, int col) {
        sheet().mouseDown(L, cellX(row, col), cellY(row, col));
        sheet().mouseUp(L, cellX(row, col), cellY(row, col));
    }
};

TEST(NewDocument, MakesAChartOfTheAskedSizeInTheLargeChartView) {
    struct Case {
        GridKind kind;
        int cols, rows;
        bool brick;
    };
    for (const Case k : {Case{GridKind::Squares, 1000, 1000, false},
                         Case{GridKind::Knitting, 240, 310, false}, Case{GridKind::Brick, 51, 7, true}}) {
        SCOPED_TRACE(k.cols);
        DocFixture f(k.kind, k.cols, k.rows);
        ASSERT_TRUE(f.s.projectOpen());
        EXPECT_TRUE(f.s.chart.isDocument());
        EXPECT_EQ(f.s.fileName, "chart1.tessarine");
        EXPECT_EQ(f.s.saveState, "new");
        EXPECT_EQ(f.s.chart.cells.rows(), k.rows);
        EXPECT_EQ(f.s.chart.cells.cols(), k.cols);
        if (k.brick)
            EXPECT_NE(dynamic_cast<BrickDocumentSheet*>(f.app.sheets().frmGridBrick()), nullptr);
        else
            EXPECT_NE(dynamic_cast<DocumentSheet*>(f.app.sheets().frmGrid()), nullptr);
        // No legend box on the view; the sheet's density lists are put away.
        EXPECT_FALSE(f.sheet().legend.visible);
        EXPECT_FALSE(f.s.main.panel.comboSquaresVisible);
        EXPECT_FALSE(has_change(f.s, f.sheet()));
        EXPECT_FALSE(f.s.main.mnuEditUndoEnabled);
    }
}

TEST(NewDocument, AnImpossibleSizeIsToldAndNothingChanges) {
    AppFixture f;
    f.newProject();
    f.paint(2, 2, "255");
    f.prompter.expectMessage("A chart is 1 to 1000 cells wide and 1 to 1000 high.", "Chart of Any Size",
                             MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.app.documents().newDocument(request(GridKind::Squares, 1001, 10));
    EXPECT_EQ(f.s.fileName, "grid1.kgd");
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "255");
}

TEST(NewDocument, TheFinishedSizeFollowsTheFabricGaugeOrBeads) {
    NewDocumentRequest r = request(GridKind::Squares, 140, 70);
    r.fabric = Fabric{"Aida", 14, 1, 2};
    EXPECT_EQ(finishedSizeText(r), "10.00 x 5.00 in (25.4 x 12.7 cm)");
    r.fabric = Fabric{"Evenweave", 28, 2, 2}; // 14 stitches per inch too
    EXPECT_EQ(finishedSizeText(r), "10.00 x 5.00 in (25.4 x 12.7 cm)");
    r.kind = GridKind::Knitting;
    r.stitchesPerInch = 5;
    r.rowsPerInch = 7;
    EXPECT_EQ(finishedSizeText(r), "28.00 x 10.00 in (71.1 x 25.4 cm)");
    r.stitchesPerInch = 0;
    EXPECT_EQ(finishedSizeText(r), "");
    EXPECT_EQ(newDocumentProblem(r), "The gauge is 1 to 30 stitches and 1 to 30 rows per inch.");
}

TEST(Documents, SavedAndOpenedAgainTheSame) {
    DocFixture f(GridKind::Knitting, 120, 90);
    f.app.tools().chkPen_Click(true);
    f.app.documents().penFromStitch("cable2leftleft");
    f.click(80, 100);
    f.app.sheets().frmGrid()->addNoteLabel(1, "Cast on", f.cellX(90, 1), f.cellY(90, 1));
    f.s.chart.notes = f.sheet().gatherNotes();
    // A never-saved chart asks for a name; Save writes the document's kind.
    f.prompter.expectSaveFile(f.path("sweater.tessarine"));
    f.app.session().mnuFileSave_Click();
    const Bytes saved = fileBytes(f.path("sweater.tessarine"));
    ASSERT_TRUE(looksLikeDocument(saved.data(), saved.size()));
    EXPECT_FALSE(has_change(f.s, f.sheet()));
    const Chart before = f.s.chart;

    f.app.session().mnuFileClose_Click();
    ASSERT_FALSE(f.s.projectOpen());
    f.prompter.expectOpenFile(f.path("sweater.tessarine"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.chart.isDocument());
    EXPECT_EQ(f.s.fileName, "sweater.tessarine");
    EXPECT_EQ(f.s.chart.cells(80, 101).symbol, "cable2leftleft_cell2");
    EXPECT_EQ(f.s.chart.document, before.document);
    EXPECT_EQ(f.sheet().gatherNotes(), before.notes);
    EXPECT_EQ(f.s.recentFiles[0], f.path("sweater.tessarine"));
    EXPECT_FALSE(has_change(f.s, f.sheet()));
}

TEST(Documents, OpenTellsADocumentByItsContentWhateverItsName) {
    DocFixture f;
    f.paint(7, 9, "65280");
    writeBytes(f.path("disguised.kgd"), f.app.documents().documentBytes());
    f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::No);
    f.app.session().mnuFileClose_Click();
    f.prompter.expectOpenFile(f.path("disguised.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.chart.isDocument());
    EXPECT_EQ(f.s.chart.cells(7, 9).color, "65280");
}

// A file the reader refuses: one message with the reader's own sentence,
// and the sheet that was open stays as it was.
TEST(Documents, ABadFileIsToldOnceAndTheOpenChartStays) {
    Chart small;
    small.format = ChartFormat::Document;
    small.document.rows = small.document.cols = 10;
    small.cells.allocate(10, 10);
    const Bytes good = encodeDocument(small);
    Bytes newer = good;
    newer[60] = 0, newer[61] = 0, newer[62] = 0x07, newer[63] = 0xD0; // user_version 2000
    const Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    Bytes foreign = good;
    foreign[68] = foreign[69] = foreign[70] = foreign[71] = 0; // someone else's database
    auto sentenceOf = [](const Bytes& b) {
        try {
            decodeDocument(b.data(), b.size());
        } catch (const ProcessError& e) {
            return e.description();
        }
        return std::string("read");
    };
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
        bool readOnly = false;
    };
    const Case cases[] = {
        {"notes.tessarine", Bytes{'j', 'u', 'n', 'k'}, "This file is not a Tessarine chart."},
        {"foreign.tessarine", foreign, "This file is not a Tessarine chart."},
        {"newer.tessarine", newer,
         "This chart was saved by a newer version of Tessarine (file format 2.0). This version opens charts "
         "up "
         "to file format 1."},
        {"cut.tessarine", truncated, sentenceOf(truncated)},
        {"locked.tessarine", good, "Can't open, read only property is set.", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AppFixture f;
        f.newProject();
        f.paint(4, 4, "255");
        writeBytes(f.path(k.name), k.bytes);
        if (k.readOnly)
            f.platform.readOnly.insert(f.path(k.name));
        // "Do you wish to SAVE ...": No; the file; then the one message.
        f.prompter.expectAnyMessage("Do you wish to SAVE Current Project before Opening New?",
                                    "Open New Project", MsgAnswer::No);
        f.prompter.expectOpenFile(f.path(k.name));
        f.prompter.expectMessage(k.message, "Open", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
        f.app.session().mnuFileOpen_Click();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.s.fileName, "grid1.kgd");
        EXPECT_FALSE(f.s.chart.isDocument());
        EXPECT_EQ(f.s.chart.cells(4, 4).color, "255");
        EXPECT_EQ(dynamic_cast<DocumentSheet*>(f.app.sheets().frmGrid()), nullptr);
    }
}

TEST(Documents, SaveAsTurnsASheetIntoADocumentAndBackWithoutLoss) {
    AppFixture f;
    f.newProject();
    f.paint(3, 4, "255", "cable3leftleft_cell1");
    f.paint(40, 20, "65535", "symbol7");
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 5, 5, 3, 2, 0});
    f.app.sheets().frmGrid()->addNoteLabel(1, "Cast on", 300, 2000);
    f.s.chart.paletteColors[2].inLegend = -1;
    f.s.chart.paletteColors[2].description = "Front";
    f.app.sheets().activeSheet()->configLegend(false); // as Customize's Apply does
    f.prompter.expectSaveFile(f.path("vest.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    const ProjectFileData first = f.app.files().projectFileData(*f.app.sheets().activeSheet());

    f.prompter.expectSaveFile(f.path("vest.tessarine"));
    f.app.session().mnuFileSaveAs_Click();
    ASSERT_TRUE(f.s.chart.isDocument());
    EXPECT_NE(dynamic_cast<DocumentSheet*>(f.app.sheets().frmGrid()), nullptr);
    EXPECT_EQ(f.s.fileName, "vest.tessarine");
    EXPECT_EQ(f.s.saveState, "");
    EXPECT_EQ(f.s.chart.cells(40, 20).symbol, "symbol7");
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().activeSheet()));
    EXPECT_TRUE(fs::exists(f.path("vest.kgd")));

    f.prompter.expectSaveFile(f.path("again.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    ASSERT_FALSE(f.s.chart.isDocument());
    EXPECT_EQ(f.s.fileName, "again.kgd");
    const ProjectFileData back = f.app.files().projectFileData(*f.app.sheets().activeSheet());
    EXPECT_EQ(back.cells, first.cells);
    EXPECT_EQ(back.lines, first.lines);
    EXPECT_EQ(back.notes, first.notes);
    EXPECT_EQ(back.paletteColors, first.paletteColors);
    EXPECT_EQ(back.setup, first.setup);
    EXPECT_EQ(back.legendBox, first.legendBox);
}

TEST(Documents, SaveAsKgdRefusesAChartOneSheetCannotHoldAndWritesNothing) {
    DocFixture f(GridKind::Squares, 200, 300);
    f.paint(1, 1, "255");
    Chart ignored;
    const std::string reason = documentToSheet(f.s.chart, ignored);
    ASSERT_NE(reason.find("It is 200 columns wide and 300 rows high"), std::string::npos) << reason;
    f.prompter.expectSaveFile(f.path("small.kgd"));
    f.prompter.expectMessage(reason, "Save As", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.app.session().mnuFileSaveAs_Click();
    EXPECT_FALSE(fs::exists(f.path("small.kgd")));
    EXPECT_TRUE(f.s.chart.isDocument());
    EXPECT_EQ(f.s.fileName, "chart1.tessarine");
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");
}

TEST(Documents, UndoTakesBackAPenStrokeAndAClearAll) {
    DocFixture f(GridKind::Squares, 400, 400);
    f.app.tools().chkPen_Click(true);
    f.app.documents().penFromColor(3);
    f.click(200, 300);
    const std::string red = std::to_string(f.s.chart.paletteColors[3].color);
    ASSERT_EQ(f.s.chart.cells(200, 300).color, red);
    f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
    f.app.tools().mnuEditClearAll_Click();
    EXPECT_TRUE(f.s.chart.cells(200, 300).color.empty());
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.s.chart.cells(200, 300).color, red);
    EXPECT_EQ(f.s.chart.cells.rows(), 400);
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_TRUE(f.s.chart.cells(200, 300).color.empty());
}

TEST(Documents, TheLegendPanelsPaletteHoldsMoreThanNineteenColors) {
    DocFixture f(GridKind::Squares, 60, 60);
    for (int k = 0; k < 30; ++k)
        ASSERT_TRUE(f.app.documents().addColor(
            LegendItem{kTrue16, "Extra " + std::to_string(k), 1000 + k, "DMC", std::to_string(k)}));
    const int index = 19 + 25;
    f.app.tools().chkPen_Click(true);
    f.app.documents().penFromColor(index);
    EXPECT_EQ(f.s.penColor, "1025");
    f.click(5, 6);
    f.click(5, 7);
    EXPECT_EQ(f.s.chart.cells(5, 6).color, "1025");

    // A changed colour recolours its cells, in one step undo takes back.
    LegendItem changed = f.s.chart.paletteColors[index];
    changed.color = 255;
    changed.code = "321";
    ASSERT_TRUE(f.app.documents().changeColor(index, changed));
    EXPECT_EQ(f.s.chart.cells(5, 7).color, "255");
    EXPECT_EQ(f.s.penColor, "255");
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.s.chart.cells(5, 7).color, "1025");
    EXPECT_EQ(f.s.chart.paletteColors[index].code, "25");

    // Removing a colour in use asks, and empties its cells.
    f.prompter.expectMessage("2 cells have this color. Remove it and leave them empty?", "Remove Color",
                             MsgAnswer::Ok, MsgButtons::OkCancel, MsgIcon::Question);
    ASSERT_TRUE(f.app.documents().removeColor(index));
    EXPECT_EQ(f.s.chart.paletteColors.size(), size_t{19 + 29});
    EXPECT_TRUE(f.s.chart.cells(5, 6).color.empty());

    // The palette holds 256 colours and no more.
    while (f.s.chart.paletteColors.size() < size_t{kMaxDocumentColors})
        ASSERT_TRUE(f.app.documents().addColor(LegendItem{0, "more", 7}));
    f.prompter.expectMessage("A chart holds at most 256 colors.", "Add Color", MsgAnswer::Ok, MsgButtons::Ok,
                             MsgIcon::Exclamation);
    EXPECT_FALSE(f.app.documents().addColor(LegendItem{0, "one too many", 8}));
}

TEST(Documents, TheRecoveryCopyIsADocumentAndBringsTheChartBack) {
    const fs::path root =
        fs::temp_directory_path() / ("tessarine-doc-recovery-" + std::to_string(::getpid()));
    fs::remove_all(root);
    {
        DocFixture before(root);
        before.app.recovery().setRecoveryInterval(std::chrono::seconds(0));
        before.start();
        before.app.documents().newDocument(request(GridKind::Squares, 500, 400));
        ASSERT_TRUE(before.s.chart.isDocument());
        before.paint(350, 450, "255");
        before.app.recovery().noteChartChanged();
        before.app.recovery().recoveryTick();
        const RecoveryStore& store = before.app.recovery().recoveryStore();
        ASSERT_TRUE(fs::exists(store.documentCopyPath()));
        EXPECT_FALSE(fs::exists(store.copyPath()));
        const Bytes copy = fileBytes(store.documentCopyPath());
        EXPECT_TRUE(looksLikeDocument(copy.data(), copy.size()));
        before.keepRoot = true;
    }
    AppFixture f(root);
    f.prompter.expectMessage(
        "Tessarine did not close normally. Recover your unsaved changes to chart1.tessarine?", "Tessarine",
        MsgAnswer::Yes, MsgButtons::YesNo, MsgIcon::Question);
    f.start();
    ASSERT_TRUE(f.s.projectOpen());
    ASSERT_TRUE(f.s.chart.isDocument());
    EXPECT_EQ(f.s.chart.cells(350, 450).color, "255");
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_TRUE(has_change(f.s, *f.app.sheets().activeSheet()));
    f.prompter.expectSaveFile(f.path("kept.tessarine"));
    f.app.session().mnuFileSave_Click();
    EXPECT_TRUE(fs::exists(f.path("kept.tessarine")));
    EXPECT_FALSE(fs::exists(f.app.recovery().recoveryStore().documentCopyPath()));
}

} // namespace
} // namespace tess::test
