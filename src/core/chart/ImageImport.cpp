// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ImageImport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <stdexcept>

namespace tess {
namespace {

bool isBead(const GridCell& cell) {
    return cell.color != "skip";
}

// The colour most of the picture's outermost pixels share, when one does.
std::optional<Lab> borderColour(const PictureView& picture) {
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
    if (most == bins.end() || most->second.count * 5 < total * 2)
        return std::nullopt;
    const Bin& bin = most->second;
    return linearToLab(bin.r / bin.count, bin.g / bin.count, bin.b / bin.count);
}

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

std::string hexColourText(ColorValue color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

std::optional<ColorValue> parseHexColour(const std::string& text) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        }))
        return std::nullopt;
    const unsigned long rgb = std::stoul(digits, nullptr, 16);
    return static_cast<ColorValue>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

ImportSamples sampleChart(const CellGrid& cells, const PictureView& picture, int columns) {
    ImportSamples out;
    if (!cells.allocated() || cells.rows() < 1 || cells.cols() < 1 || picture.width <= 0 ||
        picture.height <= 0)
        return out;
    out.rows = cells.rows();
    out.cols = cells.cols();
    const size_t n = static_cast<size_t>(out.rows) * static_cast<size_t>(out.cols);
    out.lab.assign(n, Lab{});
    out.present.assign(n, 0);

    // One bead pitch around each cell's centre: on a square grid the cell
    // itself, on a brick grid the bead and half the gap on every side.
    const GridCell& first = cells(1, 1);
    const double pitchX = out.cols >= 2 ? cells(1, 2).left - first.left : first.right - first.left;
    const double pitchY = out.rows >= 2 ? cells(2, 1).top - first.top : first.bottom - first.top;
    if (!(pitchX > 0) || !(pitchY > 0))
        return out;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int r = 1; r <= out.rows; ++r)
        for (int c = 1; c <= out.cols; ++c) {
            const GridCell& cell = cells(r, c);
            if (!isBead(cell))
                continue;
            const double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
            x0 = std::min(x0, cx - pitchX / 2);
            x1 = std::max(x1, cx + pitchX / 2);
            y0 = std::min(y0, cy - pitchY / 2);
            y1 = std::max(y1, cy + pitchY / 2);
        }
    if (!(x0 < x1) || !(y0 < y1))
        return out;

    // Twips per picture pixel.
    const double fit = std::min((x1 - x0) / picture.width, (y1 - y0) / picture.height);
    const double scale = columns > 0 ? std::min(fit, columns * pitchX / picture.width) : fit;
    out.left = x0;
    out.top = y0;
    out.width = picture.width * scale;
    out.height = picture.height * scale;
    out.borderColour = borderColour(picture);

    for (int r = 1; r <= out.rows; ++r)
        for (int c = 1; c <= out.cols; ++c) {
            const GridCell& cell = cells(r, c);
            if (!isBead(cell))
                continue;
            const double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
            if (cx < x0 || cy < y0 || cx > x0 + out.width || cy > y0 + out.height)
                continue;
            // A cell on the picture's edge takes the part of the picture it covers.
            const PictureRect rect{std::max(0.0, (cx - pitchX / 2 - x0) / scale),
                                   std::max(0.0, (cy - pitchY / 2 - y0) / scale),
                                   std::min<double>(picture.width, (cx + pitchX / 2 - x0) / scale),
                                   std::min<double>(picture.height, (cy + pitchY / 2 - y0) / scale)};
            const AreaAverage average = averageArea(picture, rect);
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
    const int k = std::clamp(options.colours, kImportMinColours, kImportMaxColours);
    const std::vector<PaletteColour> palette = choosePalette(wanted, k, candidates);
    const std::vector<int> chosen = mapToPalette(grid, palette, options.dither);

    // Wells in order of use, most used first; unused colours get no well.
    std::vector<int> counts(palette.size(), 0);
    for (int pick : chosen)
        if (pick >= 0)
            ++counts[static_cast<size_t>(pick)];
    std::vector<size_t> order(palette.size());
    std::iota(order.begin(), order.end(), size_t{0});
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
        item.description = colour.candidate >= 0 ? options.library[static_cast<size_t>(colour.candidate)].name
                                                 : hexColourText(value);
        plan.palette.push_back(item);
        plan.counts.push_back(counts[p]);
        texts[p] = std::to_string(value);
    }
    for (size_t i = 0; i < n; ++i)
        if (chosen[i] >= 0)
            plan.cellColors[i] = texts[static_cast<size_t>(chosen[i])];
    return plan;
}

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
    if (wells.size() < static_cast<size_t>(kPaletteColorCount))
        wells.resize(kPaletteColorCount, LegendItem{kFalse16, "White", 16777215});
    for (size_t i = 0; i < wells.size(); ++i) {
        if (i < plan.palette.size())
            wells[i] = plan.palette[i];
        else
            wells[i].inLegend = kFalse16;
    }
}

std::vector<PaletteCandidate> paletteCandidates(const ColourLibrary& library) {
    std::vector<PaletteCandidate> candidates;
    candidates.reserve(library.colours.size());
    for (const LibraryColour& c : library.colours)
        candidates.push_back(
            {libraryColourDescription(library, c), static_cast<ColorValue>(libraryColourValue(c))});
    return candidates;
}

} // namespace tess
