// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentCommands.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "app/Settings.h"
#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "codec/DocumentFile.h"
#include "convert/ChartConversion.h"
#include "model/CommandLine.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kCharactersNotKept =
    "Some characters could not be kept in the project file and were saved as \"?\".";

// The bead sizes of the brick sheet, in inches, and its bead shape and gap.
constexpr double kBeadSides[] = {0.125, 0.187, 0.25};
constexpr double kBeadGapInches = 30.0 / 1440;

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A file's own sentence when it has one; a short system reason made one.
std::string sentence(const std::exception& e) {
    const auto* pe = dynamic_cast<const ProcessError*>(&e);
    std::string text = pe ? pe->description() : e.what();
    if (!text.empty() && text.back() == '.')
        return text;
    return "This chart cannot be read: " + text + ".";
}

bool endsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size())
        return false;
    for (size_t k = 0; k < end.size(); ++k) {
        char c = text[text.size() - end.size() + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[k])
            return false;
    }
    return true;
}

// The dates and program a save writes, as the .kgd save sets them.
void stampSave(ProjectInfo& p) {
    if (!p.created.empty())
        p.revised = todayMmmDdYyyy();
    else
        p.created = todayMmmDdYyyy();
    p.programName = "tessarine";
    p.programVersion = "1.0";
}

} // namespace

const std::vector<FabricChoice>& fabricChoices() {
    static const std::vector<FabricChoice> choices = {
        {"Aida", 6},       {"Aida", 8},       {"Aida", 11},      {"Aida", 14},
        {"Aida", 16},      {"Aida", 18},      {"Aida", 22},      {"Evenweave", 25},
        {"Evenweave", 28}, {"Evenweave", 32}, {"Evenweave", 36}, {"Evenweave", 40},
    };
    return choices;
}

FinishedSize finishedSize(const NewDocumentRequest& r) {
    FinishedSize f;
    if (r.cols < 1 || r.rows < 1)
        return f;
    switch (r.kind) {
    case GridKind::Squares: {
        const double perInch = r.fabric.stitchesPerInch();
        if (perInch > 0) {
            f.width = r.cols / perInch;
            f.height = r.rows / perInch;
        }
        break;
    }
    case GridKind::Knitting:
        if (r.stitchesPerInch > 0 && r.rowsPerInch > 0) {
            f.width = r.cols / r.stitchesPerInch;
            f.height = r.rows / r.rowsPerInch;
        }
        break;
    case GridKind::Brick:
        if (r.beadSizeIndex >= 0 && r.beadSizeIndex <= 2) {
            // Beads 1.3 times as long as they are wide, laid with the sheet's gap.
            const double side = kBeadSides[r.beadSizeIndex];
            const double along = 1.3 * side + kBeadGapInches, across = side + kBeadGapInches;
            const bool horizontal = r.brickOrientationIndex != 1;
            f.width = r.cols * (horizontal ? along : across);
            f.height = r.rows * (horizontal ? across : along);
        }
        break;
    }
    return f;
}

std::string finishedSizeText(const NewDocumentRequest& r) {
    const FinishedSize f = finishedSize(r);
    if (f.width <= 0 || f.height <= 0)
        return "";
    return fixed(f.width, 2) + " x " + fixed(f.height, 2) + " in (" + fixed(f.width * 2.54, 1) + " x " +
           fixed(f.height * 2.54, 1) + " cm)";
}

std::string newDocumentProblem(const NewDocumentRequest& r) {
    const std::string side = std::to_string(kMaxDocumentSide);
    if (r.cols < 1 || r.cols > kMaxDocumentSide || r.rows < 1 || r.rows > kMaxDocumentSide)
        return "A chart is 1 to " + side + " cells wide and 1 to " + side + " high.";
    switch (r.kind) {
    case GridKind::Squares:
        if (r.fabric.count < kMinFabricCount || r.fabric.count > kMaxFabricCount ||
            (r.fabric.over != 1 && r.fabric.over != 2))
            return "The fabric has " + std::to_string(kMinFabricCount) + " to " +
                   std::to_string(kMaxFabricCount) + " threads or blocks per inch, worked over one or two.";
        break;
    case GridKind::Knitting:
        if (!(r.stitchesPerInch >= 1 && r.stitchesPerInch <= 30) ||
            !(r.rowsPerInch >= 1 && r.rowsPerInch <= 30))
            return "The gauge is 1 to 30 stitches and 1 to 30 rows per inch.";
        break;
    case GridKind::Brick:
        if (r.beadSizeIndex < 0 || r.beadSizeIndex > 2 || r.brickOrientationIndex < 0 ||
            r.brickOrientationIndex > 1)
            return "Choose a bead size and the way the rows run.";
        break;
    }
    return "";
}

DocumentCommands::DocumentCommands(MainController& app) : app_(app), s_(app.state()) {}

void DocumentCommands::newDocument(const NewDocumentRequest& request) {
    try {
        if (const std::string problem = newDocumentProblem(request); !problem.empty()) {
            app_.prompter().message(problem, "Chart of Any Size", MsgIcon::Exclamation, MsgButtons::Ok);
            return;
        }
        ProjectSession& session = app_.session();
        if (!session.askToSaveBeforeReplacing())
            return;
        if (s_.projectOpen()) {
            session.close(false);
            if (s_.projectOpen())
                return;
        }
        s_.saveState = "new";
        s_.fileName = "chart1.tessarine";
        s_.fileFolder = s_.documentsFolder;

        Chart& c = s_.chart;
        c.format = ChartFormat::Document;
        c.notes.assign(1, ChartNote{});
        c.lines.assign(1, ChartLine{});
        c.legendBox = LegendBoxRect{};
        c.cells.release();
        ProjectInfo& p = c.projectInfo;
        p = ProjectInfo{};
        p.designer = s_.defaultDesigner;
        p.created = todayMmmDdYyyy();
        p.projectName = "Project1";

        // The settings a new sheet would take from the stored defaults, so a
        // chart that fits can become a .kgd as the user's sheets are.
        MainWindowState& m = s_.main;
        m.listsLoading = true;
        app_.lists().setListsFromDefaults();
        m.mnuGridSquare = request.kind == GridKind::Squares;
        m.mnuGridknitting = request.kind == GridKind::Knitting;
        m.mnuGridBrick = request.kind == GridKind::Brick;
        m.mnuShowGridCaption = s_.gridVisible == "v" ? "Hide Grid" : "Show Grid";
        m.mnuOptionsHideLegendCaption = s_.legendVisible == "v" ? "Hide Legend" : "Show Legend";
        app_.lists().takeSettingsFromLists();
        m.listsLoading = false;
        ChartSettings& cs = c.settings;
        // A chart of any size is shown at its true size; the window zooms.
        cs.viewScale = 1;
        cs.brickSizeIndex = request.beadSizeIndex;
        cs.brickOrientationIndex = request.brickOrientationIndex;

        DocumentSetup& d = c.document;
        d = DocumentSetup{};
        d.rows = request.rows;
        d.cols = request.cols;
        d.fabric = request.fabric;
        d.stitchesPerInch = request.stitchesPerInch;
        d.rowsPerInch = request.rowsPerInch;
        if (!showDocument(""))
            return;
        s_.door.replaced("New");
    } catch (const std::exception& e) {
        app_.prompter().reportError(e, err::SubscriptOutOfRange,
                                    processErrorTitle("MDIForm1", "newDocument"));
        app_.session().resetProject();
        s_.main.splashVisible = true;
    }
}

bool DocumentCommands::isDocumentFile(const std::string& path) const {
    uint8_t head[16] = {};
    std::ifstream in(path, std::ios::binary);
    if (in && in.read(reinterpret_cast<char*>(head), sizeof head))
        return looksLikeDocument(head, sizeof head) || endsWith(path, ".tessarine");
    return endsWith(path, ".tessarine");
}

bool DocumentCommands::readDocument(const std::string& path, Chart& out, const std::string& title) {
    try {
        out = readDocumentFile(path);
    } catch (const std::exception& e) {
        app_.prompter().message(sentence(e), title, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    return true;
}

void DocumentCommands::openDocumentFile(const std::string& path) {
    Chart chart;
    if (!readDocument(path, chart, "Open")) {
        if (!s_.projectOpen())
            s_.main.splashVisible = true;
        return;
    }
    if (s_.projectOpen()) {
        app_.session().close(false);
        if (s_.projectOpen())
            return;
    }
    takeDocument(std::move(chart), path);
}

bool DocumentCommands::takeDocument(Chart&& chart, const std::string& path) {
    const ProjectPath named = splitProjectPath(path);
    s_.fileName = named.fileName;
    s_.fileFolder = named.fileFolder;
    s_.saveState = "";
    s_.chart = std::move(chart);
    if (!showDocument(path))
        return false;
    s_.door.replaced("Open");
    return true;
}

bool DocumentCommands::showDocument(const std::string& path) {
    MainWindowState& m = s_.main;
    m.splashVisible = false;
    m.projectMenusVisible = true;
    m.panelsVisible = true;
    app_.lists().showSettingsOnLists();
    m.listsLoading = true;
    m.mnuConfirmCopy = s_.confirmCopy == "T";
    m.mnuConfirmMove = s_.confirmMove == "T";
    app_.pen().arrangeToolPanel();
    app_.tools().resetToolButtons();
    // The lists of a sheet's density, bead size and rows say how a page is
    // filled: a chart of any size has its own size.
    PanelLayout& panel = m.panel;
    panel.comboSquaresVisible = panel.comboStitchesVisible = panel.comboRowsVisible = false;
    panel.comboGridVisible = panel.comboBrickOrientationVisible = false;
    app_.pen().penFromPaletteEntry0();

    SheetHost& sheets = app_.sheets();
    SheetWindow& sheet = sheets.loadSheetForGridType();
    if (!sheets.layOutFreshSheet(sheet, CellsOnLayout::Keep)) {
        m.listsLoading = false;
        app_.prompter().message("This chart cannot be shown: its fabric or gauge gives its cells no size.",
                                "Open", MsgIcon::Exclamation, MsgButtons::Ok);
        app_.session().resetProject();
        s_.main.splashVisible = true;
        return false;
    }
    if (sheets.frmGridBrick())
        app_.lists().selectStoredGridColor();
    // The legend box stays in the chart (a .kgd made from it keeps it), but
    // the legend panel beside the view takes its place.
    sheet.legendFromChart();
    sheet.notesFromChart();
    m.listsLoading = false;
    save_mirror(s_, sheet);
    if (!path.empty() && app_.platform().fileExists(path))
        app_.session().addRecentFile(path);
    return true;
}

std::vector<uint8_t> DocumentCommands::documentBytes() const {
    // The notes as the view shows them are the chart's (the door keeps them
    // equal after every edit).
    if (const SheetWindow* sheet = app_.sheets().activeSheet())
        s_.chart.notes = sheet->gatherNotes();
    return encodeDocument(s_.chart);
}

bool DocumentCommands::writeDocument(const std::string& path) {
    writeFileAtomically(app_.platform(), path, documentBytes());
    return true;
}

bool DocumentCommands::saveAsOtherKind(const std::string& path, bool asDocument) {
    try {
        if (app_.platform().isReadOnlyFile(path))
            throw ProcessError(err::PermissionDenied, "Permission denied");
        return asDocument ? writeAsDocument(path) : writeAsSheet(path);
    } catch (const std::exception& e) {
        app_.prompter().reportError(e, err::PathFileAccessError, processErrorTitle("modMain", "saveProject"));
        return false;
    }
}

bool DocumentCommands::writeAsDocument(const std::string& path) {
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        throw ProcessError(err::InvalidPropertyValue, "No sheet is open");
    ProjectFileData data = app_.files().projectFileData(*sheet);
    stampSave(data.info);
    Chart doc = sheetToDocument(chartFromProjectFile(std::move(data)));
    // What the program keeps beside the .kgd: the grid's colour and whether it shows.
    doc.settings.gridColor = s_.chart.settings.gridColor;
    doc.settings.gridColorName = s_.chart.settings.gridColorName;
    doc.settings.gridShown = s_.chart.settings.gridShown;
    writeDocumentFile(app_.platform(), path, doc);
    // The chart is now the document on the disk, read back as Open reads it.
    Chart written;
    if (!readDocument(path, written, "Save As"))
        return false;
    app_.session().close(false);
    return takeDocument(std::move(written), path);
}

bool DocumentCommands::writeAsSheet(const std::string& path) {
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        throw ProcessError(err::InvalidPropertyValue, "No sheet is open");
    s_.chart.notes = sheet->gatherNotes();
    Chart sheetChart;
    if (const std::string problem = documentToSheet(s_.chart, sheetChart); !problem.empty()) {
        app_.prompter().message(problem, "Save As", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    const std::vector<std::string> parts = documentOnlyParts(s_.chart);
    if (!parts.empty()) {
        std::string list;
        for (size_t k = 0; k < parts.size(); ++k)
            list += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
        if (app_.prompter().message("A .kgd file keeps none of this chart's " + list +
                                        ". Save it as a .kgd file without them?",
                                    "Save As", MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
            return false;
    }
    stampSave(sheetChart.projectInfo);
    bool charactersLost = false;
    writeFileAtomically(app_.platform(), path,
                        encodeProjectFile(projectFileFromChart(sheetChart), &charactersLost));
    if (charactersLost)
        app_.prompter().message(kCharactersNotKept, "Save", MsgIcon::Exclamation, MsgButtons::Ok);
    // The chart is now the .kgd on the disk, opened as Open opens one.
    ProjectFileData read;
    if (!app_.files().readProject(path, read))
        return false;
    app_.session().close(false);
    const ProjectPath named = splitProjectPath(path);
    s_.fileName = named.fileName;
    s_.fileFolder = named.fileFolder;
    app_.files().takeProject(std::move(read));
    return app_.files().load_existing_project(path);
}

// ---- The legend panel --------------------------------------------------------

void DocumentCommands::penFromColor(int index) {
    if (index < 0 || index >= static_cast<int>(s_.chart.paletteColors.size()))
        return;
    const ColorValue color = s_.chart.paletteColors[static_cast<size_t>(index)].color;
    PenIndicator& pen = s_.main.pen;
    pen.colorOpaque = true;
    pen.colorBack = color;
    pen.colorTip = "Selected Color";
    s_.penColor = std::to_string(color);
}

void DocumentCommands::penFromStitch(const std::string& key) {
    const std::string bare = bareSymbolKey(key);
    const StitchEntry* entry = findStitch(bare);
    bool own = false;
    for (const UserStitch& u : s_.chart.document.stitches)
        own = own || u.key == key;
    if ((!entry || bare.empty()) && !own)
        return;
    PenIndicator& pen = s_.main.pen;
    if (entry && entry->kind == StitchKind::Numbered) {
        // A numbered symbol shows its digit, as the tool panel's do.
        pen.imageVisible = false;
        s_.main.panel.lblNoSymbVisible = true;
        pen.noSymbOpaque = true;
        pen.noSymbCaption = bare.substr(bare.size() - 1);
    } else {
        const int span = entry && entry->kind == StitchKind::Cable ? std::max(1, entry->takes) : 1;
        pen.imageVisible = true;
        pen.imageWidth = 300.0 * span;
        pen.imageTag = bare;
        s_.main.panel.lblNoSymbVisible = false;
    }
    s_.penSymbol = bare;
}

void DocumentCommands::clearPenStitch() {
    app_.pen().cmdNoSymbol_Click();
}

namespace {

// Sets every cell of one colour to another (or to none). A change of many
// cells records the whole array once rather than cell by cell.
void recolor(EditorState& s, const std::string& from, const std::string& to) {
    CellGrid& g = s.chart.cells;
    const CellText old(from);
    long count = 0;
    for (int i = 1; i <= g.rows(); ++i)
        for (int j = 1; j <= g.cols(); ++j)
            count += g(i, j).color == old;
    if (count == 0)
        return;
    const CellText now(to);
    if (count > 10000) {
        CellGrid& all = s.door.layout();
        for (int i = 1; i <= all.rows(); ++i)
            for (int j = 1; j <= all.cols(); ++j)
                if (all(i, j).color == old)
                    all(i, j).color = now;
        return;
    }
    for (int i = 1; i <= g.rows(); ++i)
        for (int j = 1; j <= g.cols(); ++j)
            if (g(i, j).color == old)
                s.door.cell(i, j).color = now;
}

long cellsOfColor(const CellGrid& g, ColorValue color) {
    const CellText text(std::to_string(color));
    long count = 0;
    for (int i = 1; i <= g.rows(); ++i)
        for (int j = 1; j <= g.cols(); ++j)
            count += g(i, j).color == text;
    return count;
}

} // namespace

bool DocumentCommands::addColor(const LegendItem& item) {
    if (s_.chart.paletteColors.size() >= size_t{kMaxDocumentColors}) {
        app_.prompter().message("A chart holds at most " + std::to_string(kMaxDocumentColors) + " colors.",
                                "Add Color", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    ChartEdit edit(s_.door, "Add Color");
    s_.door.paletteColors().push_back(item);
    return true;
}

bool DocumentCommands::changeColor(int index, const LegendItem& item) {
    if (index < 0 || index >= static_cast<int>(s_.chart.paletteColors.size()))
        return false;
    const ColorValue before = s_.chart.paletteColors[static_cast<size_t>(index)].color;
    {
        ChartEdit edit(s_.door, "Change Color");
        s_.door.paletteColors()[static_cast<size_t>(index)] = item;
        if (item.color != before)
            recolor(s_, std::to_string(before), std::to_string(item.color));
    }
    if (item.color != before) {
        if (s_.penColor == std::to_string(before))
            penFromColor(index);
        if (SheetWindow* sheet = app_.sheets().activeSheet()) {
            std::string errX;
            sheet->redraw(errX);
        }
    }
    return true;
}

bool DocumentCommands::removeColor(int index) {
    if (index < 0 || index >= static_cast<int>(s_.chart.paletteColors.size()))
        return false;
    const ColorValue color = s_.chart.paletteColors[static_cast<size_t>(index)].color;
    const long used = cellsOfColor(s_.chart.cells, color);
    if (used > 0 &&
        app_.prompter().message(std::to_string(used) + (used == 1 ? " cell has" : " cells have") +
                                    " this color. Remove it and leave " + (used == 1 ? "that cell" : "them") +
                                    " empty?",
                                "Remove Color", MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    {
        ChartEdit edit(s_.door, "Remove Color");
        std::vector<LegendItem>& colors = s_.door.paletteColors();
        colors.erase(colors.begin() + index);
        // Another entry of the same colour keeps its cells.
        bool twin = false;
        for (const LegendItem& e : colors)
            twin = twin || e.color == color;
        if (used > 0 && !twin)
            recolor(s_, std::to_string(color), "");
    }
    if (used > 0)
        if (SheetWindow* sheet = app_.sheets().activeSheet()) {
            std::string errX;
            sheet->redraw(errX);
        }
    return true;
}

void DocumentCommands::mnuOptionsBoldEvery_Click() {
    if (!s_.chart.isDocument() || !app_.sheets().activeSheet())
        return;
    std::string text = std::to_string(s_.chart.document.boldEvery);
    while (true) {
        if (!app_.prompter().inputText("Draw a bolder grid line every how many cells? (0 for none)",
                                       "Bold Line Every", text))
            return;
        const std::optional<long> n = parseInteger(text);
        if (n && *n >= 0 && *n <= kMaxDocumentSide) {
            if (*n == s_.chart.document.boldEvery)
                return;
            {
                ChartEdit edit(s_.door, "Bold Line Every");
                s_.door.document().boldEvery = static_cast<int>(*n);
            }
            std::string errX;
            app_.sheets().activeSheet()->redraw(errX);
            return;
        }
        app_.prompter().message("Type a whole number from 0 to " + std::to_string(kMaxDocumentSide) + ".",
                                "Bold Line Every", MsgIcon::Exclamation, MsgButtons::Ok);
    }
}

} // namespace tess
