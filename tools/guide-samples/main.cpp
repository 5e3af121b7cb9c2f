// SPDX-License-Identifier: GPL-3.0-or-later
// tessarine-guide-samples: writes the sample charts the user guide shows.
//   tessarine-guide-samples OUTDIR     writes OUTDIR/<sample>.kgd for every sample
// Each chart is made the way the program makes one (File > New with stored
// defaults), painted cell by cell and saved through the program's own writer,
// so the samples always match the current file format.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/MainController.h"
#include "chart/StitchTable.h"
#include "model/SettingsStore.h"
#include "ui/platform/FolderPlatform.h"

namespace {

using namespace tess;

// Nothing here has a screen: drawing goes nowhere, text is measured roughly
// like Arial (the layout only needs sizes of the right order).
class NoSurface : public DrawSurface {
  public:
    explicit NoSurface(std::string name) : name_(std::move(name)) {}
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }
    bool isPrinter() const override { return false; }
    std::string windowName() const override { return name_; }
    int32_t backColor() const override { return 16777215; }
    void clear() override {}
    void fillRect(const PixelRect&, int32_t) override {}
    void roundRect(const PixelRect&, int32_t, int) override {}
    void outlineRect(const PixelRect&, int32_t) override {}
    void setPenWidth(int pixels) override { pen_ = pixels; }
    int penWidth() const override { return pen_; }
    void line(double, double, double, double, int32_t) override {}
    void circle(double, double, double, int32_t) override {}
    void setFont(const std::string& name, double points) override {
        font_ = name;
        size_ = points;
    }
    void setFontSize(double points) override { size_ = points; }
    std::string fontName() const override { return font_; }
    double fontSize() const override { return size_; }
    double textWidth(const std::string& text) override { return text.size() * size_ * 11; }
    double textHeight(const std::string&) override { return size_ * 23; }
    void setTextColor(int32_t color) override { text_ = color; }
    int32_t textColor() const override { return text_; }
    void drawText(double, double, const std::string&) override {}
    void refresh() override {}

  private:
    std::string name_, font_ = "Arial";
    double size_ = 8;
    int pen_ = 1;
    int32_t text_ = 0;
};

class NoSurfaces : public SurfaceFactory {
  public:
    std::unique_ptr<DrawSurface> createSheetSurface(const std::string& windowName) override {
        return std::make_unique<NoSurface>(windowName);
    }
};

// Any question is a mistake in a sample; it is reported and answered "no".
class NoPrompts : public Prompter {
  public:
    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon, MsgButtons) override {
        std::cerr << "unexpected message: " << title << ": " << text << "\n";
        failed = true;
        return MsgAnswer::Cancel;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    std::string openFile(const FileDialogRequest&) override { return ""; }
    std::string saveFile(const FileDialogRequest&) override { return ""; }
    std::string chooseFolder(const std::string&, const std::string&) override { return ""; }
    bool failed = false;
};

// Palette entries as the program starts with them.
constexpr int kRed = 1, kOrange = 2, kYellow = 3, kGreen = 4, kBlue = 5, kPurple = 6, kPink = 7;

struct Sample {
    const char* name;
    const char* gridType; // "s", "k" or "b"
    const char* title;
    const char* description;
    std::function<void(MainController&)> paint;
};

// A palette colour for the pen, listed in the legend with the given words.
std::string colorOf(AppState& s, int entry, const std::string& description) {
    s.chart.paletteColors[entry].inLegend = -1;
    s.chart.paletteColors[entry].description = description;
    return std::to_string(s.chart.paletteColors[entry].color);
}

bool inside(AppState& s, int r, int c) {
    return r >= 1 && c >= 1 && r <= s.chart.cells.rows() && c <= s.chart.cells.cols();
}

void setColor(AppState& s, int r, int c, const std::string& color) {
    if (inside(s, r, c) && s.chart.cells(r, c).color != "skip")
        s.chart.cells(r, c).color = color;
}

void setSymbol(AppState& s, int r, int c, const std::string& key) {
    if (inside(s, r, c))
        s.chart.cells(r, c).symbol = key;
}

// Lists a symbol in the legend; the legend knows symbols by their picture's name.
void markSymbol(AppState& s, const std::string& key) {
    for (SymbolItem& item : s.chart.paletteSymbols)
        if (item.symbolKey == "image" + key)
            item.inLegend = -1;
}

// A line along cell corners: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left.
void addLine(AppState& s, int r1, int c1, int corner1, int r2, int c2, int corner2) {
    if (inside(s, r1, c1) && inside(s, r2, c2))
        s.chart.lines.push_back(ChartLine{r1, c1, corner1, r2, c2, corner2, 2, 0});
}

// A heart on graph paper inside a repeat box, with a note: a first chart.
void heart(MainController& app) {
    AppState& s = app.state();
    const std::string red = colorOf(s, kRed, "Red: main colour"), pink = colorOf(s, kPink, "Pink: highlight");
    const char* rows[] = {
        "..XX...XX..", ".XXXX.XXXX.", "XooXXXXXXXX", "XooXXXXXXXX", "XXXXXXXXXXX",
        ".XXXXXXXXX.", "..XXXXXXX..", "...XXXXX...", "....XXX....", ".....X.....",
    };
    const int top = 4, left = 4;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] != '.')
                setColor(s, top + r, left + c, rows[r][c] == 'o' ? pink : red);
    // One repeat: the box one cell outside the motif.
    const int r1 = top - 1, r2 = top + 10, c1 = left - 1, c2 = left + 11;
    addLine(s, r1, c1, 1, r1, c2, 2);
    addLine(s, r1, c2, 2, r2, c2, 3);
    addLine(s, r2, c2, 3, r2, c1, 4);
    addLine(s, r2, c1, 4, r1, c1, 1);
    if (inside(s, r1 + 1, c2 + 2)) {
        const GridCell& at = s.chart.cells(r1 + 1, c2 + 2);
        app.sheets().activeSheet()->addNoteLabel(1, "One repeat", at.left, at.top);
    }
}

// Knitting: purl columns, two crossing cables and an eyelet over a blue border.
void cables(MainController& app) {
    AppState& s = app.state();
    for (const char* key : {"dash", "circle", "forwardslash", "cable2leftleft", "cable2rightright"})
        markSymbol(s, key);
    const int left = 2, width = 14, top = 2, height = 14;
    for (int r = top; r < top + height; ++r) {
        for (int k = 0; k < width; ++k)
            if (k < 2 || k >= width - 2 || k == 4 || k == 7 || k == 8 || k == 11)
                setSymbol(s, r, left + k, "dash");
        if ((r - top) % 4 == 1) {
            setSymbol(s, r, left + 5, "cable2leftleft_cell1");
            setSymbol(s, r, left + 6, "cable2leftleft_cell2");
            setSymbol(s, r, left + 9, "cable2rightright_cell1");
            setSymbol(s, r, left + 10, "cable2rightright_cell2");
        }
        if (r - top == 6) {
            setSymbol(s, r, left + 2, "circle");
            setSymbol(s, r, left + 3, "forwardslash");
        }
    }
    const std::string blue = colorOf(s, kBlue, "Blue: border");
    for (int k = 0; k < width; ++k)
        setColor(s, top + height, left + k, blue);
}

// Knitting: the eight cables of a sheet, one to a row on a purl ground, each named beside
// it and in the legend, so the guide shows every cable's picture with its name.
void cableKey(MainController& app) {
    AppState& s = app.state();
    const int left = 2, top = 2, width = 8;
    int row = top;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        if (e->kind != StitchKind::Cable || !e->onSheets)
            continue;
        const std::string key(e->key);
        // The cable's stitches are knit columns on the purl ground in the row between.
        for (int k = 0; k < width; ++k) {
            const bool cable = k >= 2 && k < 2 + e->takes;
            setSymbol(s, row, left + k, cable ? key + "_cell" + std::to_string(k - 1) : "dash");
            if (row > top)
                setSymbol(s, row - 1, left + k, cable ? "" : "dash");
        }
        markSymbol(s, key);
        for (SymbolItem& item : s.chart.paletteSymbols)
            if (item.symbolKey == "image" + key)
                item.description = std::string(e->rs.text);
        if (inside(s, row, left + width + 1)) {
            SheetWindow* sheet = app.sheets().activeSheet();
            const GridCell& at = s.chart.cells(row, left + width + 1);
            sheet->addNoteLabel(sheet->notes.nextIndex(), std::string(e->rs.text), at.left, at.top);
        }
        row += 2;
    }
}

// Brick stitch: a diamond in three colours on a yellow ground.
void diamond(MainController& app) {
    AppState& s = app.state();
    const std::string ground = colorOf(s, kYellow, "Yellow: background"),
                      ring = colorOf(s, kPurple, "Purple: inner ring"),
                      centre = colorOf(s, kOrange, "Orange: centre"),
                      edge = colorOf(s, kGreen, "Green: outline");
    const int rows = std::min(s.chart.cells.rows(), 17), cols = std::min(s.chart.cells.cols(), 17);
    const int midR = (rows + 1) / 2, midC = (cols + 1) / 2;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const int d = std::abs(r - midR) + std::abs(c - midC);
            setColor(s, r, c, d <= 2 ? centre : d <= 4 ? ring : d == 6 ? edge : ground);
        }
}

// The legend box goes below the chart's last used row, clear of the motif.
void placeLegendBelowContent(MainController& app) {
    AppState& s = app.state();
    int last = 0;
    for (int r = 1; r <= s.chart.cells.rows(); ++r)
        for (int c = 1; c <= s.chart.cells.cols(); ++c) {
            const GridCell& cell = s.chart.cells(r, c);
            if ((!cell.color.empty() && cell.color != "skip") || !cell.symbol.empty())
                last = std::max(last, r);
        }
    for (size_t k = 1; k < s.chart.lines.size(); ++k)
        last = std::max({last, int(s.chart.lines[k].startRow), int(s.chart.lines[k].endRow)});
    if (last >= 1 && last < s.chart.cells.rows())
        app.sheets().activeSheet()->legend.rect.top = s.chart.cells(last + 1, 1).bottom + 200;
}

const std::vector<Sample>& samples() {
    static const std::vector<Sample> list = {
        {"heart", "s", "Heart", "A first chart: two colours, a repeat box and a note", heart},
        {"cables", "k", "Cable rib", "Purl columns, two cables and an eyelet", cables},
        {"cablekey", "k", "Cable key", "The eight cables and their names", cableKey},
        {"diamond", "b", "Beaded diamond", "Brick stitch in four colours", diamond},
    };
    return list;
}

bool writeSample(const Sample& sample, const std::string& outDir) {
    AppState state;
    MemorySettingsStore settings;
    settings.set("defaults", "gridtype", sample.gridType);
    settings.set("defaults", "designer", "Tessarine");
    settings.set("paths", "mydocuments", outDir);
    NoPrompts prompter;
    ui::FolderPlatform folders(outDir);
    NoSurfaces surfaces;
    ui::BorderlessPrinter printer;
    MainController app(state, settings, prompter, folders, surfaces, printer);
    app.session().startup("");
    app.session().mnuFileNew_Click();
    if (!state.projectOpen() || !app.sheets().activeSheet()) {
        std::cerr << sample.name << ": no chart was made\n";
        return false;
    }
    state.chart.projectInfo.projectName = sample.title;
    state.chart.projectInfo.description = sample.description;
    sample.paint(app);
    app.sheets().activeSheet()->configLegend(false);
    placeLegendBelowContent(app);
    const std::string path = outDir + "/" + sample.name + ".kgd";
    return app.files().saveProject(path) && !prompter.failed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessarine-guide-samples OUTDIR\n";
        return 2;
    }
    const std::string outDir = argv[1];
    std::filesystem::create_directories(outDir);
    bool ok = true;
    for (const Sample& sample : samples())
        ok = writeSample(sample, outDir) && ok;
    // Start-up makes the per-user data folder; the samples have no use for it.
    std::error_code ec;
    std::filesystem::remove(outDir + "/tessarineData", ec);
    return ok ? 0 : 1;
}
