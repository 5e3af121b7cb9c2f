// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/StitchNames.h"
#include "model/ProcessError.h"
#include "pattern/PatternInstructions.h"
#include "pattern/PatternKey.h"
#include "pattern/PatternText.h"

namespace tess {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kCmPerInch = 2.54;
// A bead and the gap beside it, as the brick sheet draws them: the gap is a
// sixth of the bead's short side, the long side 1.3 times the short.
constexpr double kBeadShare = 6.0 / 7.0;
constexpr double kBeadLong = 1.3;
// The smallest picture of the chart the cover gives up to notes.
constexpr double kMinPictureTwips = 2 * kTwipsPerInch;

[[noreturn]] void refuse(const std::string& why) {
    throw ProcessError(err::InvalidPropertyValue, why);
}

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string numberText(double v) {
    if (std::abs(v - std::round(v)) < 1e-9)
        return std::to_string(std::lround(v));
    return oneDecimal(v);
}

void paperSize(const PageSetup& page, double& width, double& height) {
    if (page.paper == PaperSize::A4) {
        width = 210 / 25.4 * kTwipsPerInch;
        height = 297 / 25.4 * kTwipsPerInch;
    } else {
        width = 8.5 * kTwipsPerInch;
        height = 11 * kTwipsPerInch;
    }
    if (page.landscape)
        std::swap(width, height);
}

// Pieces of count cells at most per long, neighbours sharing overlap cells,
// as even as they come: offsets from 0, inclusive.
std::vector<std::pair<int, int>> split(int count, int per, int overlap) {
    std::vector<std::pair<int, int>> out;
    if (count <= per) {
        out.push_back({0, count - 1});
        return out;
    }
    const int n = (count - overlap + (per - overlap) - 1) / (per - overlap);
    const int total = count + (n - 1) * overlap; // cells printed, repeats counted twice
    int first = 0;
    for (int k = 0; k < n; ++k) {
        const int size = total / n + (k < total % n ? 1 : 0);
        out.push_back({first, first + size - 1});
        first += size - overlap;
    }
    out.back().second = count - 1;
    return out;
}

double knittingRowShare(const Chart& chart) {
    double spi = 5, rpi = 7;
    if (chart.isDocument()) {
        spi = chart.document.stitchesPerInch;
        rpi = chart.document.rowsPerInch;
    } else {
        if (chart.settings.stitchesIndex >= 0)
            spi = chart.settings.stitchesIndex + 3;
        if (chart.settings.rowsIndex >= 0)
            rpi = chart.settings.rowsIndex + 3;
    }
    return spi > 0 && rpi > 0 ? spi / rpi : 1;
}

// The bead's short side on the brick sheet, inches.
double brickSideInches(const Chart& chart) {
    switch (chart.settings.brickSizeIndex) {
    case 1:
        return 0.187;
    case 2:
        return 0.25;
    default:
        return 0.125;
    }
}

std::string sizeInches(double w, double h) {
    return oneDecimal(w) + " \u00D7 " + oneDecimal(h) + " in (" + oneDecimal(w * kCmPerInch) + " \u00D7 " +
           oneDecimal(h * kCmPerInch) + " cm)";
}

std::vector<std::string> coverFacts(const PatternLayout& L, const Chart& chart, int colours) {
    std::vector<std::string> facts;
    const int w = L.cols(), h = L.rows();
    const std::string colourLine = "Colors: " + std::to_string(colours);
    if (L.knitting) {
        double spi = 5, rpi = 7;
        if (chart.isDocument()) {
            spi = chart.document.stitchesPerInch;
            rpi = chart.document.rowsPerInch;
        } else {
            spi = chart.settings.stitchesIndex >= 0 ? chart.settings.stitchesIndex + 3 : spi;
            rpi = chart.settings.rowsIndex >= 0 ? chart.settings.rowsIndex + 3 : rpi;
        }
        facts.push_back("Size: " + std::to_string(w) + " stitches \u00D7 " + std::to_string(h) + " rows");
        facts.push_back("Finished size at " + numberText(spi) + " stitches and " + numberText(rpi) +
                        " rows to the inch: " + sizeInches(w / spi, h / rpi));
        facts.push_back(L.inTheRound ? "Worked in the round" : "Worked flat");
        facts.push_back(colourLine);
    } else if (L.brick) {
        const double side = brickSideInches(chart);
        const double pitchShort = side * 7 / 6, pitchLong = side * kBeadLong + side / 6;
        double wi = w * pitchLong + pitchLong / 2, hi = h * pitchShort;
        if (L.brickVertical) {
            wi = w * pitchShort;
            hi = h * pitchLong + pitchLong / 2;
        }
        facts.push_back("Size: " + std::to_string(w) + " \u00D7 " + std::to_string(h) + " beads");
        facts.push_back("Finished size with " + numberText(side) + " in beads: " + sizeInches(wi, hi));
        facts.push_back(colourLine);
    } else {
        std::string fabric;
        int strands = kDefaultStrands;
        double perInch = 0;
        if (chart.isDocument()) {
            const Fabric& f = chart.document.fabric;
            fabric = std::to_string(f.count) + "-count " + f.kind;
            if (f.over > 1)
                fabric += " over " + std::to_string(f.over);
            perInch = f.stitchesPerInch();
            strands = f.strands;
        } else {
            const int count = chartFabricCount(chart);
            fabric = std::to_string(count) + "-count fabric";
            perInch = count;
        }
        facts.push_back("Size: " + std::to_string(w) + " \u00D7 " + std::to_string(h) + " stitches");
        if (perInch > 0)
            facts.push_back("Finished size on " + fabric + ": " + sizeInches(w / perInch, h / perInch));
        facts.push_back("Fabric: " + fabric + ", " + std::to_string(strands) +
                        (strands == 1 ? " strand" : " strands"));
        facts.push_back(colourLine);
    }
    return facts;
}

// A line of the notes that says whose the design is.
bool isCopyrightLine(const std::string& line) {
    std::string lower;
    for (char ch : line)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const size_t start = lower.find_first_not_of(" \t");
    if (start == std::string::npos)
        return false;
    return lower.compare(start, 2, "\u00A9") == 0 || lower.compare(start, 9, "copyright") == 0 ||
           lower.compare(start, 3, "(c)") == 0;
}

// The year of an "mmm dd, yyyy" date, or "".
std::string yearOf(const std::string& date) {
    if (date.size() >= 4) {
        const std::string y = date.substr(date.size() - 4);
        if (std::all_of(y.begin(), y.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return y;
    }
    return "";
}

void layoutCover(PatternLayout& L, const Chart& chart, DrawSurface& m) {
    PatternCover& c = L.cover;
    const ProjectInfo& info = chart.projectInfo;
    c.title = info.projectName.empty() ? "Untitled chart" : oneLineDescription(info.projectName);
    if (!info.designer.empty())
        c.designer = "Designed by " + oneLineDescription(info.designer);
    std::vector<std::string> notes;
    for (const std::string& line : splitLines(info.description)) {
        if (c.copyright.empty() && isCopyrightLine(line))
            c.copyright = oneLineDescription(line);
        else
            notes.push_back(line);
    }
    while (!notes.empty() && oneLineDescription(notes.back()).empty())
        notes.pop_back();
    if (c.copyright.empty() && !info.designer.empty()) {
        std::string year = yearOf(info.created);
        if (year.empty())
            year = yearOf(info.revised);
        c.copyright = "\u00A9 " + (year.empty() ? "" : year + " ") + oneLineDescription(info.designer);
    }
    int colours = 0;
    for (const KeyRow& row : L.keyRows)
        colours += row.kind == KeyRow::Kind::Colour ? 1 : 0;
    c.facts = coverFacts(L, chart, colours);

    const double width = L.body.width;
    m.setFont(kPatternTextFont, kCoverTitlePoints);
    double titleBlock = double(wrapText(m, c.title, width).size()) * m.textHeight("Ag") + kParagraphGap;
    m.setFont(kPatternTextFont, kCoverTextPoints);
    const double line = m.textHeight("Ag");
    titleBlock += (c.designer.empty() ? 0 : line) + (c.copyright.empty() ? 0 : line) + kParagraphGap;
    const double facts = double(c.facts.size()) * line + kParagraphGap;
    for (const std::string& n : notes)
        for (const std::string& w : wrapText(m, n, width))
            c.notesLines.push_back(w);
    // The picture takes what the texts leave, down to a smallest size; notes
    // that would make it smaller go on pages of their own.
    const double room = L.body.height - titleBlock - facts;
    const double spare = room - kMinPictureTwips - kParagraphGap;
    const int fit = spare > 0 ? int(spare / line) : 0;
    c.notesOnCover = std::min<int>(fit, int(c.notesLines.size()));
    const double pictureRoom = std::max(line, room - c.notesOnCover * line - kParagraphGap);
    const double chartW = L.cols() * L.cellWidth, chartH = L.rows() * L.cellHeight;
    const double scale = std::min(width / chartW, pictureRoom / chartH);
    c.picture = {L.body.left + (width - chartW * scale) / 2, L.body.top + titleBlock, chartW * scale,
                 chartH * scale};
    c.factsTop = L.body.top + titleBlock + pictureRoom + kParagraphGap;
}

void layoutKey(PatternLayout& L, DrawSurface& m) {
    m.setFont(kPatternTextFont, kKeyPoints);
    L.keyLineHeight = m.textHeight("Ag");
    const double W = L.body.width;
    const double box = std::max(L.keyLineHeight * 1.6, 0.28 * kTwipsPerInch);
    const double gap = kColumnGap;
    // The symbol and swatch columns are as wide as their headings at least.
    double widths[kKeyColumns] = {std::max(box, m.textWidth("Symbol")),
                                  std::max(box, m.textWidth("Color")),
                                  0.16 * W,
                                  0,
                                  m.textWidth("Stitches") + gap,
                                  0.24 * W};
    widths[kKeyName] = W - widths[kKeySymbol] - widths[kKeySwatch] - widths[kKeyCode] - widths[kKeyCount] -
                       widths[kKeyToBuy] - gap * (kKeyColumns - 1);
    // The symbol is centred in its box; the texts start where their first
    // baseline meets the symbol's.
    L.keySymbolSide = box;
    L.keyTextDrop = std::max(0.0, box / 2 + (kSymbolBaseline - 0.5) * kSymbolShare * box -
                                      kTextBaseline * L.keyLineHeight);
    double x = 0;
    for (int k = 0; k < kKeyColumns; ++k) {
        L.keyColumnLeft[k] = x;
        L.keyColumnWidth[k] = widths[k];
        x += widths[k] + gap;
    }
    m.setFont(kPatternTextFont, kPageTitlePoints);
    L.keyHeaderHeight = m.textHeight("Ag") + kParagraphGap + L.keyLineHeight + kRowPadding * 2;
    m.setFont(kPatternTextFont, kKeyPoints);
    for (KeyRow& row : L.keyRows) {
        row.codeLines = wrapText(m, row.code, widths[kKeyCode]);
        row.nameLines = wrapText(m, row.name, widths[kKeyName]);
        row.toBuyLines = wrapText(m, row.toBuy, widths[kKeyToBuy]);
        const size_t lines =
            std::max({row.codeLines.size(), row.nameLines.size(), row.toBuyLines.size(), size_t(1)});
        const double drop = row.kind == KeyRow::Kind::Colour ? L.keyTextDrop : 0;
        row.height = std::max(drop + double(lines) * L.keyLineHeight, box) + kRowPadding * 2;
    }
}

void addPage(PatternLayout& L, PatternPageKind kind, const std::string& name, int first, int count,
             int piece) {
    int number = 1;
    for (const PatternPage& p : L.pages)
        number += p.kind == kind ? 1 : 0;
    PatternPage page;
    page.kind = kind;
    page.number = number;
    page.label = kind == PatternPageKind::Cover && number == 1 ? name : name + " " + std::to_string(number);
    page.first = first;
    page.count = count;
    page.piece = piece;
    L.pages.push_back(std::move(page));
}

// Pages of lines of one height each after a title band.
void pagesOfLines(PatternLayout& L, PatternPageKind kind, const std::string& name, int first, int total,
                  double room) {
    const int per = std::max(1, int(room / L.lineHeight));
    for (int k = first; k < total; k += per)
        addPage(L, kind, name, k, std::min(per, total - k), -1);
}

} // namespace

PatternOptions defaultPatternOptions(const Chart& chart) {
    PatternOptions o;
    if (chart.isDocument())
        o.page = chart.document.page;
    return o;
}

std::string patternOptionsProblem(const PatternOptions& o) {
    if (!(o.cellsPerInch >= kMinCellsPerInch && o.cellsPerInch <= kMaxCellsPerInch))
        return "The cells per inch must be from " + numberText(kMinCellsPerInch) + " to " +
               numberText(kMaxCellsPerInch) + ".";
    if (o.overlap < 0 || o.overlap > kMaxOverlap)
        return "The overlap must be from 0 to " + std::to_string(kMaxOverlap) + " rows and columns.";
    for (double margin : {o.page.marginTop, o.page.marginBottom, o.page.marginLeft, o.page.marginRight})
        if (!(margin >= kMinMarginInches && margin <= kMaxMarginInches))
            return "The margins must be from " + numberText(kMinMarginInches) + " to " +
                   numberText(kMaxMarginInches) + " inches.";
    return "";
}

CellRange patternArea(const Chart& chart) {
    const CellGrid& cells = chart.cells;
    if (!cells.allocated() || cells.rows() < 1 || cells.cols() < 1)
        return {};
    const CellRange whole{1, 1, cells.rows(), cells.cols()};
    if (chart.isDocument())
        return whole;
    CellRange used;
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c) {
            const GridCell& cell = cells(r, c);
            if (cell.symbol.empty() && (cell.color.empty() || cell.color == "skip"))
                continue;
            if (used.empty())
                used = {r, c, r, c};
            else
                used.include(r, c);
        }
    return used.empty() ? whole : used;
}

int PatternLayout::rowNumber(int sheetRow) const {
    return knitting ? area.bottom - sheetRow + 1 : sheetRow - area.top + 1;
}

int PatternLayout::columnNumber(int sheetCol) const {
    return knitting ? area.right - sheetCol + 1 : sheetCol - area.left + 1;
}

int PatternLayout::sheetRowOf(int number) const {
    return knitting ? area.bottom - number + 1 : area.top + number - 1;
}

int PatternLayout::sheetColOf(int number) const {
    return knitting ? area.right - number + 1 : area.left + number - 1;
}

TwipRect PatternLayout::cellBox(const ChartPiece& p, int r, int c) const {
    double left = (c - p.cells.left) * cellWidth, top = (r - p.cells.top) * cellHeight;
    if (!brick)
        return {left, top, cellWidth, cellHeight};
    // Every second row (or column) of beads sits half a bead further on.
    double w = cellWidth, h = cellHeight;
    if (brickVertical) {
        top += c % 2 == 0 ? cellHeight / 2 : 0;
        w = cellWidth * kBeadShare;
        h = cellHeight - cellWidth * (1 - kBeadShare);
    } else {
        left += r % 2 == 0 ? cellWidth / 2 : 0;
        h = cellHeight * kBeadShare;
        w = cellWidth - cellHeight * (1 - kBeadShare);
    }
    return {left, top, w, h};
}

double PatternLayout::gridWidth(const ChartPiece& p) const {
    const int n = p.cells.right - p.cells.left + 1;
    return n * cellWidth + (brick && !brickVertical ? cellWidth / 2 : 0);
}

double PatternLayout::gridHeight(const ChartPiece& p) const {
    const int n = p.cells.bottom - p.cells.top + 1;
    return n * cellHeight + (brick && brickVertical ? cellHeight / 2 : 0);
}

double PatternLayout::gridLeft(const ChartPiece& p) const {
    const double room = body.width - 2 * rowNumberWidth;
    return body.left + rowNumberWidth + (room - gridWidth(p)) / 2;
}

double PatternLayout::gridTop() const {
    return body.top + headerHeight + columnNumberHeight;
}

int PatternLayout::firstPageOf(PatternPageKind kind) const {
    for (size_t k = 0; k < pages.size(); ++k)
        if (pages[k].kind == kind)
            return int(k);
    return -1;
}

PatternLayout layoutPattern(const Chart& chart, const PatternOptions& options, PatternInputs inputs) {
    if (const std::string why = patternOptionsProblem(options); !why.empty())
        refuse(why);
    PatternLayout L;
    L.options = options;
    L.chart = &chart;
    L.area = patternArea(chart);
    if (L.area.empty())
        refuse("The chart has no cells to make a pattern of.");
    DrawSurface& m = inputs.measure;

    paperSize(options.page, L.pageWidth, L.pageHeight);
    const PageSetup& page = options.page;
    L.body = {page.marginLeft * kTwipsPerInch, page.marginTop * kTwipsPerInch,
              L.pageWidth - (page.marginLeft + page.marginRight) * kTwipsPerInch,
              L.pageHeight - (page.marginTop + page.marginBottom) * kTwipsPerInch};

    const GridKind kind = chart.settings.gridKind;
    L.knitting = kind == GridKind::Knitting;
    L.brick = kind == GridKind::Brick;
    L.brickVertical = L.brick && chart.settings.brickOrientationIndex == 1;
    L.inTheRound = L.knitting && chart.isDocument() && chart.document.inTheRound;
    L.symbolsForColours = marksColoursWithSymbols(chart) && options.show != CellDisplay::Colors;
    L.boldEvery = chart.isDocument() && chart.document.boldEvery > 0 ? chart.document.boldEvery : 10;

    const double pitch = kTwipsPerInch / options.cellsPerInch;
    L.cellWidth = L.cellHeight = pitch;
    if (L.knitting)
        L.cellHeight = pitch * knittingRowShare(chart);
    if (L.brick && !L.brickVertical)
        L.cellWidth = pitch * kBeadShare * kBeadLong + pitch * (1 - kBeadShare);
    if (L.brickVertical)
        L.cellHeight = pitch * kBeadShare * kBeadLong + pitch * (1 - kBeadShare);

    // The numbers beside the grid: every row of a knitting chart is numbered,
    // so there they are as tall as a row allows.
    m.setFont(kPatternTextFont, 10);
    const double heightPerPoint = m.textHeight("0") / 10;
    L.numberPoints = kNumberPoints;
    if (L.knitting && heightPerPoint > 0)
        L.numberPoints = std::clamp(L.cellHeight * 0.95 / heightPerPoint, 3.0, kNumberPoints);
    m.setFont(kPatternTextFont, L.numberPoints);
    const int digits = int(std::to_string(std::max(L.rows(), L.cols())).size());
    L.rowNumberWidth = m.textWidth(std::string(size_t(digits), '8')) + kArrowTwips + 3 * kNumberGap;
    L.columnNumberHeight = m.textHeight("8") + kArrowTwips + 3 * kNumberGap;
    L.headerHeight = kHeaderTwips;

    const double roomW = L.body.width - 2 * L.rowNumberWidth;
    const double roomH = L.body.height - L.headerHeight - 2 * L.columnNumberHeight;
    L.colsPerPage = int((roomW - (L.brick && !L.brickVertical ? L.cellWidth / 2 : 0)) / L.cellWidth);
    L.rowsPerPage = int((roomH - (L.brickVertical ? L.cellHeight / 2 : 0)) / L.cellHeight);
    if (L.colsPerPage <= options.overlap || L.rowsPerPage <= options.overlap)
        refuse("A page holds only " + std::to_string(std::max(0, std::min(L.colsPerPage, L.rowsPerPage))) +
               " cells across at " + numberText(options.cellsPerInch) +
               " cells per inch: choose more cells per inch, smaller margins or a smaller overlap.");

    const auto rowSplit = split(L.rows(), L.rowsPerPage, options.overlap);
    const auto colSplit = split(L.cols(), L.colsPerPage, options.overlap);
    L.mapRows = int(rowSplit.size());
    L.mapCols = int(colSplit.size());
    for (int i = 0; i < L.mapRows; ++i)
        for (int j = 0; j < L.mapCols; ++j) {
            ChartPiece p;
            p.cells = {L.area.top + rowSplit[size_t(i)].first, L.area.left + colSplit[size_t(j)].first,
                       L.area.top + rowSplit[size_t(i)].second, L.area.left + colSplit[size_t(j)].second};
            p.mapRow = i;
            p.mapCol = j;
            p.overlapTop = i > 0 ? options.overlap : 0;
            p.overlapBottom = i + 1 < L.mapRows ? options.overlap : 0;
            p.overlapLeft = j > 0 ? options.overlap : 0;
            p.overlapRight = j + 1 < L.mapCols ? options.overlap : 0;
            L.pieces.push_back(p);
        }

    L.symbols = SymbolTable(chart);
    L.keyRows = patternKeyRows(chart, L.area, L.symbols, inputs.libraries, L.inTheRound);
    layoutKey(L, m);
    if (L.knitting)
        L.instructionLines = patternInstructionLines(chart, L.area, L.inTheRound);

    m.setFont(kPatternTextFont, kLinePoints);
    L.lineHeight = m.textHeight("Ag");
    std::vector<std::string> wrapped;
    for (const std::string& line : L.instructionLines)
        for (const std::string& w : wrapText(m, line, L.body.width))
            wrapped.push_back(w);
    L.instructionLines = std::move(wrapped);
    m.setFont(kPatternTextFont, kPageTitlePoints);
    L.textTitleHeight = m.textHeight("Ag") + kParagraphGap;
    layoutCover(L, chart, m);

    // Cover, key, chart pages, instructions.
    addPage(L, PatternPageKind::Cover, "Cover", 0, L.cover.notesOnCover, -1);
    m.setFont(kPatternTextFont, kCoverTextPoints);
    const double notesLine = m.textHeight("Ag");
    const int notesPer = std::max(1, int((L.body.height - L.textTitleHeight) / notesLine));
    for (int k = L.cover.notesOnCover; k < int(L.cover.notesLines.size()); k += notesPer)
        addPage(L, PatternPageKind::Cover, "Cover", k, std::min(notesPer, int(L.cover.notesLines.size()) - k),
                -1);
    const double keyRoom = L.body.height - L.keyHeaderHeight;
    for (size_t k = 0; k < L.keyRows.size();) {
        double used = 0;
        size_t n = 0;
        // A row is never split: it goes whole onto the next page.
        while (k + n < L.keyRows.size() && (n == 0 || used + L.keyRows[k + n].height <= keyRoom))
            used += L.keyRows[k + n++].height;
        addPage(L, PatternPageKind::Key, "Key", int(k), int(n), -1);
        k += n;
    }
    for (size_t k = 0; k < L.pieces.size(); ++k)
        addPage(L, PatternPageKind::Chart, "Chart", 0, 0, int(k));
    pagesOfLines(L, PatternPageKind::Instructions, "Instructions", 0, int(L.instructionLines.size()),
                 L.body.height - L.textTitleHeight);
    return L;
}

std::vector<std::string> wrapText(DrawSurface& measure, const std::string& text, double width) {
    std::vector<std::string> out;
    for (const std::string& paragraph : splitLines(text)) {
        std::string line;
        for (const std::string& word : splitWords(paragraph)) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (measure.textWidth(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.empty())
                out.push_back(line);
            line = word;
            // A word wider than a line is broken between characters.
            while (measure.textWidth(line) > width) {
                size_t cut = nextCharacter(line, 0);
                if (cut >= line.size())
                    break;
                for (size_t next = nextCharacter(line, cut);
                     next < line.size() && measure.textWidth(line.substr(0, next)) <= width;
                     next = nextCharacter(line, next))
                    cut = next;
                out.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        out.push_back(line);
    }
    return out;
}

} // namespace tess
