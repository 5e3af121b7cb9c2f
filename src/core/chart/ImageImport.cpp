// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ImageImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <stdexcept>

namespace tess {
namespace {

// A cell whose colour text is "skip" holds no bead: placement, sampling and import all pass over
// it, and documentSamplingGrid marks the cells it leaves out this way.
bool isBead(const GridCell& cell) {
    return cell.color != "skip";
}

// The colour most of the picture's outermost pixels share, when one does.
std::optional<Lab> borderColour(const PictureView& picture) {
    // Each border pixel is visited once: the top and bottom rows in full, then the side columns
    // without their corners. A picture one pixel high or wide is not visited twice. Pixels with
    // alpha below 128 count toward the total but go in no bin.
    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    struct Bin {
        int count = 0;
        double r = 0, g = 0, b = 0;
    };
    std::map<int, Bin> bins;
    int total = 0;
    auto visit = [&](int x, int y) {
        const uint8_t* p = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride + x * 4;
        ++total;
        if (p[3] < 128)
            return;
        // Each channel keeps its top 4 bits, giving 4096 bins; each bin's colour is averaged in
        // linear light, not in the coded values.
        Bin& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        ++bin.count;
        bin.r += linearFromCode(p[0]);
        bin.g += linearFromCode(p[1]);
        bin.b += linearFromCode(p[2]);
    };
    for (int x = 0; x < picture.width; ++x) {
        visit(x, 0);
        if (picture.height > 1)
            visit(x, picture.height - 1);
    }
    for (int y = 1; y + 1 < picture.height; ++y) {
        visit(0, y);
        if (picture.width > 1)
            visit(picture.width - 1, y);
    }
    const auto most = std::max_element(bins.begin(), bins.end(), [](const auto& x, const auto& y) {
        return x.second.count < y.second.count;
    });
    // The winning bin must hold at least two fifths of all border pixels, transparent ones
    // included. A 10 by 10 picture has 36 border pixels, so 15 are needed (75 ≥ 72), while 14 are
    // not (70 < 72).
    if (most == bins.end() || most->second.count * 5 < total * 2)
        return std::nullopt;
    const Bin& bin = most->second;
    return linearToLab(bin.r / bin.count, bin.g / bin.count, bin.b / bin.count);
}

// Red goes in the low byte, green in the middle byte and blue in the high byte: red 255, green 0,
// blue 0 gives 255. fromValue undoes this and adds the Lab value.
ColorValue colorValue(const PaletteColour& c) {
    return static_cast<ColorValue>(c.r) + 256 * static_cast<ColorValue>(c.g) +
           65536 * static_cast<ColorValue>(c.b);
}

PaletteColour fromValue(ColorValue value) {
    PaletteColour c;
    c.r = static_cast<uint8_t>(value & 0xFF);
    c.g = static_cast<uint8_t>((value >> 8) & 0xFF);
    c.b = static_cast<uint8_t>((value >> 16) & 0xFF);
    c.lab = srgbToLab(c.r, c.g, c.b);
    return c;
}

} // namespace

// The text is written red first, although red is the low byte, so 255 gives "#FF0000"; the buffer
// holds the '#', six digits and the null.
std::string hexColourText(ColorValue color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

// Takes an optional '#' and then exactly six hex digits, in either case; anything else gives no
// value. Because the digits are checked first, stoul can't fail here. The bytes are swapped back,
// so "#FF0000" gives 255, the reverse of hexColourText.
std::optional<ColorValue> parseHexColour(const std::string& text) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        }))
        return std::nullopt;
    const unsigned long rgb = std::stoul(digits, nullptr, 16);
    return static_cast<ColorValue>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

namespace {

// Where a picture lands on a grid: the beads' extent (one bead pitch around
// each cell's centre: on a square grid the cell itself, on a brick grid the
// bead and half the gap on every side) and the twips per picture pixel.
struct Placement {
    bool ok = false;
    double pitchX = 0, pitchY = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double fit = 0; // twips per pixel that fit the whole grid
};

// Pitch is the distance from cell (1,1) to its right and lower neighbours, or the first cell's own
// size when there is only one column or row. The bead extent starts from opposite huge values, so
// a grid with no beads fails the check below. Fit is the smaller ratio, so the whole picture fits
// inside the extent and keeps its aspect: an extent of 1440 by 720 twips and a 100 by 100 picture
// give min(14.4, 7.2) = 7.2 twips per pixel.
Placement placeOn(const CellGrid& cells, int pictureWidth, int pictureHeight) {
    Placement p;
    if (!cells.allocated() || cells.rows() < 1 || cells.cols() < 1 || pictureWidth <= 0 || pictureHeight <= 0)
        return p;
    const int rows = cells.rows(), cols = cells.cols();
    const GridCell& first = cells(1, 1);
    p.pitchX = cols >= 2 ? cells(1, 2).left - first.left : first.right - first.left;
    p.pitchY = rows >= 2 ? cells(2, 1).top - first.top : first.bottom - first.top;
    if (!(p.pitchX > 0) || !(p.pitchY > 0))
        return p;
    p.x0 = p.y0 = 1e300;
    p.x1 = p.y1 = -1e300;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const GridCell& cell = cells(r, c);
            if (!isBead(cell))
                continue;
            const double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
            p.x0 = std::min(p.x0, cx - p.pitchX / 2);
            p.x1 = std::max(p.x1, cx + p.pitchX / 2);
            p.y0 = std::min(p.y0, cy - p.pitchY / 2);
            p.y1 = std::max(p.y1, cy + p.pitchY / 2);
        }
    if (!(p.x0 < p.x1) || !(p.y0 < p.y1))
        return p;
    p.fit = std::min((p.x1 - p.x0) / pictureWidth, (p.y1 - p.y0) / pictureHeight);
    p.ok = true;
    return p;
}

// Shifted rows start half a bead right, shifted columns half a bead down.
CellTouch touchOf(const CellGrid& cells) {
    // Grids with a single row and a single column, or with no shift, count as squares.
    if (cells.rows() >= 2 && cells(2, 1).left != cells(1, 1).left)
        return CellTouch::BrickRows;
    if (cells.cols() >= 2 && cells(1, 2).top != cells(1, 1).top)
        return CellTouch::BrickColumns;
    return CellTouch::Squares;
}

} // namespace

// Returns 0 when the picture can't be placed. Otherwise it scans row 1 for the last column whose
// centre lies on the picture at the fitting scale, with a small tolerance for rounding.
int fittedColumns(const CellGrid& cells, int pictureWidth, int pictureHeight) {
    const Placement p = placeOn(cells, pictureWidth, pictureHeight);
    if (!p.ok)
        return 0;
    // The columns whose centres lie on the picture, as sampleChart takes them.
    const double right = p.x0 + pictureWidth * p.fit;
    int used = 0;
    for (int c = 1; c <= cells.cols(); ++c) {
        const GridCell& cell = cells(1, c);
        if ((cell.left + cell.right) / 2 <= right + 1e-9)
            used = c;
    }
    return used;
}

// The output arrays are sized and cleared before the placement test, so a grid the picture can't
// be placed on still gives every cell as absent.
ImportSamples sampleChart(const CellGrid& cells, const PictureView& picture, int columns, bool fill) {
    ImportSamples out;
    const Placement place = placeOn(cells, picture.width, picture.height);
    if (!cells.allocated() || cells.rows() < 1 || cells.cols() < 1)
        return out;
    out.rows = cells.rows();
    out.cols = cells.cols();
    out.touch = touchOf(cells);
    const size_t n = static_cast<size_t>(out.rows) * static_cast<size_t>(out.cols);
    out.lab.assign(n, Lab{});
    out.present.assign(n, 0);
    if (!place.ok)
        return out;
    const double pitchX = place.pitchX, pitchY = place.pitchY, x0 = place.x0, y0 = place.y0;

    // Twips per picture pixel, across and down.
    const double scale = columns > 0 ? std::min(place.fit, columns * pitchX / picture.width) : place.fit;
    const double scaleX = fill ? (place.x1 - x0) / picture.width : scale;
    const double scaleY = fill ? (place.y1 - y0) / picture.height : scale;
    out.left = x0;
    out.top = y0;
    out.width = picture.width * scaleX;
    out.height = picture.height * scaleY;
    out.borderColour = borderColour(picture);

    for (int r = 1; r <= out.rows; ++r)
        for (int c = 1; c <= out.cols; ++c) {
            const GridCell& cell = cells(r, c);
            if (!isBead(cell))
                continue;
            const double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
            // A cell whose centre falls off the picture stays absent.
            if (cx < x0 || cy < y0 || cx > x0 + out.width || cy > y0 + out.height)
                continue;
            // A cell on the picture's edge takes the part of the picture it covers.
            const PictureRect rect{std::max(0.0, (cx - pitchX / 2 - x0) / scaleX),
                                   std::max(0.0, (cy - pitchY / 2 - y0) / scaleY),
                                   std::min<double>(picture.width, (cx + pitchX / 2 - x0) / scaleX),
                                   std::min<double>(picture.height, (cy + pitchY / 2 - y0) / scaleY)};
            const AreaAverage average = averageArea(picture, rect);
            // A cell less than half opaque stays absent. Samples are stored row-major from index
            // 0, and usedCols and usedRows track the farthest present cell.
            if (average.opacity < 0.5)
                continue;
            const size_t i =
                static_cast<size_t>(r - 1) * static_cast<size_t>(out.cols) + static_cast<size_t>(c - 1);
            out.lab[i] = linearToLab(average.r, average.g, average.b);
            out.present[i] = 1;
            out.usedCols = std::max(out.usedCols, c);
            out.usedRows = std::max(out.usedRows, r);
        }
    return out;
}

// Cells close to the background colour are made absent before the palette is chosen, so the
// background takes no colour; a Border choice with no common border colour removes nothing. Each
// absent cell ends with the empty colour text. The colour count, dither and tidy amounts are
// clamped to their ranges, and dither goes from 0 to 100 into 0 to 1.
ImportPlan planImport(const ImportSamples& samples, const ImportOptions& options) {
    ImportPlan plan;
    plan.rows = samples.rows;
    plan.cols = samples.cols;
    const size_t n = samples.present.size();
    plan.cellColors.assign(n, "");

    SampleGrid grid{samples.rows, samples.cols, samples.lab, samples.present};
    std::optional<Lab> background;
    if (options.background == ImportBackground::Border)
        background = samples.borderColour;
    else if (options.background == ImportBackground::Colour)
        background = fromValue(options.backgroundColour).lab;
    if (background)
        for (size_t i = 0; i < n; ++i)
            if (grid.present[i] && deltaE2000(grid.lab[i], *background) < kBackgroundDeltaE)
                grid.present[i] = 0;

    std::vector<Lab> wanted;
    for (size_t i = 0; i < n; ++i)
        if (grid.present[i])
            wanted.push_back(grid.lab[i]);
    std::vector<PaletteColour> candidates;
    for (const PaletteCandidate& item : options.library)
        candidates.push_back(fromValue(item.color));
    const int k = std::clamp(options.colours, kImportMinColours, kImportMaxDocumentColours);
    const std::vector<PaletteColour> palette = choosePalette(wanted, k, candidates);
    std::vector<int> chosen = mapToPalette(grid, palette, std::clamp(options.dither, 0, 100) / 100.0);
    tidyRegions(chosen, grid, palette, std::clamp(options.tidy, 0, kMaxTidy), samples.touch);
    // The confetti count is taken after tidying, on the final choices.
    plan.confetti = countConfetti(chosen, grid.rows, grid.cols, samples.touch);

    // Wells in order of use, most used first; unused colours get no well.
    std::vector<int> counts(palette.size(), 0);
    // A choice below 0 marks a cell with no colour and counts for none.
    for (int pick : chosen)
        if (pick >= 0)
            ++counts[static_cast<size_t>(pick)];
    std::vector<size_t> order(palette.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable sorting keeps the palette order among colours used equally often. Since the counts
    // fall, the first zero ends the loop, and every colour after it is also unused.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return counts[x] > counts[y]; });
    std::vector<std::string> texts(palette.size());
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const size_t p = order[slot];
        if (counts[p] == 0)
            break;
        const PaletteColour& colour = palette[p];
        const ColorValue value = colorValue(colour);
        LegendItem item;
        item.inLegend = kTrue16;
        item.color = value;
        // A colour that came from a library candidate takes that candidate's name, library and
        // code; any other colour is named by its hex text.
        if (colour.candidate >= 0) {
            const PaletteCandidate& from = options.library[static_cast<size_t>(colour.candidate)];
            item.description = from.name;
            item.library = from.library;
            item.code = from.code;
        } else {
            item.description = hexColourText(value);
        }
        plan.palette.push_back(item);
        plan.counts.push_back(counts[p]);
        // Cells hold a colour as its decimal value text, so 255 becomes "255".
        texts[p] = std::to_string(value);
    }
    for (size_t i = 0; i < n; ++i)
        if (chosen[i] >= 0)
            plan.cellColors[i] = texts[static_cast<size_t>(chosen[i])];
    return plan;
}

// The plan is checked before the edit opens, so a plan made for another grid changes nothing. Only
// beads are written, and only where the text differs. Beads the plan gave no colour get the empty
// text.
void applyImport(ChartDoor& door, const ImportPlan& plan) {
    const CellGrid& cells = door.chart().cells;
    if (plan.rows != cells.rows() || plan.cols != cells.cols() ||
        plan.cellColors.size() != static_cast<size_t>(plan.rows) * static_cast<size_t>(plan.cols) ||
        plan.palette.size() > static_cast<size_t>(kPaletteColorCount))
        throw std::invalid_argument("the picture was fitted to another grid");
    ChartEdit edit(door, "Import Image");
    for (int r = 1; r <= plan.rows; ++r)
        for (int c = 1; c <= plan.cols; ++c) {
            const GridCell& cell = cells(r, c);
            const std::string& want =
                plan.cellColors[static_cast<size_t>(r - 1) * static_cast<size_t>(plan.cols) +
                                static_cast<size_t>(c - 1)];
            if (isBead(cell) && cell.color != want)
                door.cell(r, c).color = want;
        }
    std::vector<LegendItem>& wells = door.paletteColors();
    // A short well list is first padded to the full count. The plan's colours fill the first
    // wells, and every later well keeps its colour but leaves the legend.
    if (wells.size() < static_cast<size_t>(kPaletteColorCount))
        wells.resize(kPaletteColorCount, LegendItem{kFalse16, "White", 16777215});
    for (size_t i = 0; i < wells.size(); ++i) {
        if (i < plan.palette.size())
            wells[i] = plan.palette[i];
        else
            wells[i].inLegend = kFalse16;
    }
}

// One candidate per library colour, in library order, with its description, value, library name
// and code; planImport reads them as name, colour, library and code.
std::vector<PaletteCandidate> paletteCandidates(const ColourLibrary& library) {
    std::vector<PaletteCandidate> candidates;
    candidates.reserve(library.colours.size());
    for (const LibraryColour& c : library.colours)
        candidates.push_back({libraryColourDescription(library, c),
                              static_cast<ColorValue>(libraryColourValue(c)), library.name, c.code});
    return candidates;
}

// Gives no reason when any colour was planned. The checks run in order: no pixel with any opacity
// at all; no cell sampled, which is named by the smaller fitted side; and otherwise background or
// transparent cells everywhere.
std::string noCellsReason(const PictureView& picture, const ImportSamples& samples, const ImportPlan& plan) {
    if (!plan.palette.empty())
        return "";
    bool opaque = false;
    for (int y = 0; y < picture.height && !opaque; ++y) {
        const uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        for (int x = 0; x < picture.width && !opaque; ++x)
            opaque = row[x * 4 + 3] != 0;
    }
    if (!opaque)
        return "every pixel of the picture is transparent";
    if (samples.usedCols == 0 || samples.usedRows == 0)
        return "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
               " pixels: fitted to the grid it is less than one cell " +
               (samples.width < samples.height ? "wide" : "high");
    return "every cell is transparent or the background color";
}

namespace {

// Cell sizes in twips, as the sheets lay cells out: a square at 10 per
// inch, a knitting stitch by the gauge, a bead of the smallest size with its
// gap.
constexpr double kBeadSide = 180, kBeadLength = 1.3 * kBeadSide, kBeadGap = 30;

// A square is 144 twips (1440 per inch at 10 per inch). A knitting gauge below 0.1 is raised to
// 0.1 so the division stays finite. A brick lies long along the rows unless bricks are vertical,
// and only bricks get a gap.
void cellPitch(const DocumentShape& shape, double& w, double& h, double& gap) {
    gap = 0;
    switch (shape.kind) {
    case GridKind::Squares:
        w = h = 144;
        break;
    case GridKind::Knitting:
        w = 1440 / std::max(0.1, shape.stitchesPerInch);
        h = 1440 / std::max(0.1, shape.rowsPerInch);
        break;
    case GridKind::Brick:
        w = shape.verticalBricks ? kBeadSide : kBeadLength;
        h = shape.verticalBricks ? kBeadLength : kBeadSide;
        gap = kBeadGap;
        break;
    }
}

} // namespace

// The columns' width in twips is scaled by the picture's aspect and divided by the row pitch,
// rounded, with at least one row. For squares, 50 columns and a 200 by 100 picture: 50 × 144 =
// 7200, 7200 × 100 / 200 = 3600, and 3600 / 144 = 25 rows.
int documentRowsFor(const DocumentShape& shape, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || shape.columns <= 0)
        return 0;
    double w = 0, h = 0, gap = 0;
    cellPitch(shape, w, h, gap);
    const double across = shape.columns * (w + gap);
    return std::max(1, static_cast<int>(std::lround(across * pictureHeight / pictureWidth / (h + gap))));
}

int documentColumnsWithin(const DocumentShape& shape, int pictureWidth, int pictureHeight, int maxRows) {
    DocumentShape s = shape;
    // Each pass jumps to the proportional width, and taking at least one column off guarantees
    // progress. For example, 50 columns needing 100 rows with a limit of 40 go to 50 × 40 / 100 =
    // 20 and are checked again.
    while (s.columns > 1 && documentRowsFor(s, pictureWidth, pictureHeight) > maxRows) {
        // Straight to the width that fits, then down one at a time for rounding.
        const int rows = documentRowsFor(s, pictureWidth, pictureHeight);
        s.columns =
            std::max(1, std::min(s.columns - 1, static_cast<int>(double(s.columns) * maxRows / rows)));
    }
    return s.columns;
}

// Lays out rows and columns from 1 at the pitch of cellPitch. For horizontal bricks, even rows
// shift right half a pitch and their last cell is skipped; for vertical bricks, even columns shift
// down and their bottom cell is skipped. touchOf reads these shifts back from the layout.
CellGrid documentSamplingGrid(const DocumentShape& shape, int rows) {
    CellGrid cells;
    const int cols = shape.columns;
    if (rows < 1 || cols < 1)
        return cells;
    cells.allocate(rows, cols);
    double w = 0, h = 0, gap = 0;
    cellPitch(shape, w, h, gap);
    const bool brick = shape.kind == GridKind::Brick;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            GridCell& cell = cells(r, c);
            double left = (c - 1) * (w + gap), top = (r - 1) * (h + gap);
            if (brick && !shape.verticalBricks && r % 2 == 0) {
                left += (w + gap) / 2;
                if (c == cols)
                    cell.color = "skip";
            }
            if (brick && shape.verticalBricks && c % 2 == 0) {
                top += (h + gap) / 2;
                if (r == rows)
                    cell.color = "skip";
            }
            cell.left = static_cast<float>(left);
            cell.top = static_cast<float>(top);
            cell.right = static_cast<float>(left + w);
            cell.bottom = static_cast<float>(top + h);
        }
    return cells;
}

} // namespace tess
