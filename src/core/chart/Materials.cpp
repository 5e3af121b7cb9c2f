// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Materials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "chart/StitchNames.h"
#include "colour/LibraryCatalogue.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// 1000 / 25.4 ≈ 39.37 inches to the metre, so an 8 m skein is about 315 inches of six-strand
// thread.
constexpr double kInchesPerMetre = 1000.0 / 25.4;

// Grams as the counts show them: 640 beads at 200 per gram give "3.2".
std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The shortest text of a figure read from a side file: "200", "7.5".
std::string figureText(double v) {
    // %g drops trailing zeros, so 200.0 prints "200" and 7.5 prints "7.5".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Rounds a fractional need up to whole skeins or tubes: 0.66 gives 1 and 2.3 gives 3. A need of
// zero or less buys nothing.
long wholeUnits(double needed) {
    if (needed <= 0)
        return 0;
    // A share that is whole up to rounding noise needs no extra unit.
    return static_cast<long>(std::ceil(needed - 1e-9));
}

// Writes one counts line as a single-line JSON object. m is null for symbol lines, and for colour
// lines when the materials do not line up with the counts; then only key, item, description and
// count appear. The rules match toBuyText: library, code and name come only for a library colour,
// grams only with a beads-per-gram figure, and tubes only with a tube size.
void jsonLine(std::ostream& out, const CountLine& l, const MaterialLine* m) {
    out << "{\"key\": ";
    writeJsonString(out, l.key);
    out << ", \"item\": ";
    writeJsonString(out, l.item);
    out << ", \"description\": ";
    writeJsonString(out, l.description);
    out << ", \"count\": " << l.count;
    if (m) {
        if (!m->library.empty()) {
            out << ", \"library\": ";
            writeJsonString(out, m->library);
            out << ", \"code\": ";
            writeJsonString(out, m->code);
            out << ", \"name\": ";
            writeJsonString(out, m->name);
        }
        if (m->figure == MaterialLine::Figure::Skeins)
            out << ", \"skeins\": " << m->skeins;
        if (m->figure == MaterialLine::Figure::Beads) {
            if (m->beadsPerGram > 0)
                out << ", \"grams\": " << oneDecimal(m->grams)
                    << ", \"beadsPerGram\": " << figureText(m->beadsPerGram);
            if (m->tubeGrams > 0)
                out << ", \"tubes\": " << m->tubes << ", \"tubeGrams\": " << figureText(m->tubeGrams);
        }
    }
    out << '}';
}

} // namespace

// countsText uses this to choose between the plain table and the wider one.
bool ChartMaterials::anyFigure() const {
    return std::any_of(colours.begin(), colours.end(), [](const MaterialLine& m) {
        return !m.library.empty() || m.figure != MaterialLine::Figure::None;
    });
}

int chartFabricCount(const Chart& chart) {
    // A document is stitched on its own fabric: 28-count evenweave over two
    // threads gives 14 stitches to the inch.
    if (chart.isDocument() && chart.document.fabric.count > 0)
        return static_cast<int>(std::lround(chart.document.fabric.stitchesPerInch()));
    // squaresIndex 0..12 stands for 3..15 squares per inch (index 11 gives 14). Any other index,
    // such as one meaning none chosen, falls back to 14.
    const int index = chart.settings.squaresIndex;
    return index >= 0 && index <= 12 ? index + 3 : kDefaultFabricCount;
}

double threadPerStitchInches(int fabricCount) {
    // Two diagonals on the front and two straight legs on the back, each
    // one square of 1/count inch across.
    const double path = (2.0 * std::sqrt(2.0) + 2.0) / fabricCount;
    // At 14-count the path is (2 × 1.414 + 2) / 14 ≈ 0.345 in, and × 1.5 × 1.2 gives about 0.62 in
    // per stitch. fabricCount must be positive.
    return path * kTakeUp * kStartsAndEnds;
}

double skeinsForStitches(long stitches, int fabricCount, int strands) {
    // One skein gives 6 / strands lengths of working thread.
    const double perSkein = kSkeinMetres * kInchesPerMetre * kSkeinStrands / strands;
    // With 2 strands a skein gives 8 × 39.37 × 6 / 2 ≈ 945 in. So 1000 stitches at 14-count need
    // about 621 in, 0.66 of a skein, which wholeUnits turns into 1.
    return static_cast<double>(stitches) * threadPerStitchInches(fabricCount) / perSkein;
}

ChartMaterials materialsFor(const Chart& chart, const ChartCounts& counts, LibraryCatalogue& libraries,
                            const MaterialOptions& options) {
    ChartMaterials out;
    // A fabric count of 0 or less takes the chart's own. Strands are clamped to 1..6, so
    // skeinsForStitches never divides by zero or asks for more strands than a skein has.
    out.fabricCount = options.fabricCount > 0 ? options.fabricCount : chartFabricCount(chart);
    out.strands = std::clamp(options.strands, 1, kSkeinStrands);
    const GridKind kind = chart.settings.gridKind;
    for (const CountLine& l : counts.colours) {
        MaterialLine m;
        // The library colour is looked up by the line's description text; with no match, library,
        // code and name stay empty.
        const std::optional<NamedColour> named = libraries.colourNamedBy(l.description);
        const ColourLibrary* lib = named ? &named->library->library : nullptr;
        if (named) {
            m.library = lib->name;
            m.code = named->colour().code;
            m.name = named->colour().name;
        }
        const bool beads = lib && lib->kind == LibraryKind::Bead;
        // Bead-library colours get bead figures on square and brick charts, never on knitting
        // charts. Other colours get skeins only on square charts, so a thread colour on a brick
        // chart keeps Figure::None.
        if (beads && kind != GridKind::Knitting) {
            m.figure = MaterialLine::Figure::Beads;
            m.beadsPerGram = lib->beadsPerGram;
            m.tubeGrams = lib->tubeGrams;
            if (m.beadsPerGram > 0) {
                // 640 beads at 200 per gram give 3.2 g; with 7.5 g tubes, 3.2 / 7.5 ≈ 0.43 rounds
                // up to 1 tube. Without a beads-per-gram figure, grams and tubes stay 0.
                m.grams = static_cast<double>(l.count) / m.beadsPerGram;
                if (m.tubeGrams > 0)
                    m.tubes = wholeUnits(m.grams / m.tubeGrams);
            }
        } else if (kind == GridKind::Squares) {
            m.figure = MaterialLine::Figure::Skeins;
            m.skeinsNeeded = skeinsForStitches(l.count, out.fabricCount, out.strands);
            m.skeins = wholeUnits(m.skeinsNeeded);
        }
        // Every counts line gets one entry, even when nothing is known, so index k here matches
        // counts.colours[k].
        out.colours.push_back(std::move(m));
    }
    return out;
}

std::string toBuyText(const MaterialLine& m) {
    switch (m.figure) {
    case MaterialLine::Figure::Skeins:
        return std::to_string(m.skeins) + (m.skeins == 1 ? " skein" : " skeins");
    case MaterialLine::Figure::Beads: {
        // Without beads per gram there is no weight to show, even when the tube size is known.
        if (m.beadsPerGram <= 0)
            return "";
        std::string text = oneDecimal(m.grams) + " g (" + figureText(m.beadsPerGram) + " beads per gram)";
        if (m.tubeGrams > 0)
            text += ", " + std::to_string(m.tubes) + (m.tubes == 1 ? " tube" : " tubes") + " of " +
                    figureText(m.tubeGrams) + " g";
        return text;
    }
    case MaterialLine::Figure::None:
        break;
    }
    return "";
}

std::string countsText(const ChartCounts& counts, const ChartMaterials& materials) {
    // Falls back to the plain counts when no colour adds anything, or when the sizes differ and
    // the two lists would not line up by index.
    if (!materials.anyFigure() || materials.colours.size() != counts.colours.size())
        return countsText(counts);
    std::string text = "Kind\tItem\tDescription\tCount\tLibrary\tCode\tName\tTo buy\n";
    bool skeins = false;
    for (size_t k = 0; k < counts.colours.size(); ++k) {
        const CountLine& l = counts.colours[k];
        const MaterialLine& m = materials.colours[k];
        // The fabric and strands footnote appears only when some line's figure depends on them.
        skeins = skeins || m.figure == MaterialLine::Figure::Skeins;
        text += "Color\t" + oneLineDescription(l.item) + '\t' + l.description + '\t' +
                std::to_string(l.count) + '\t' + oneLineDescription(m.library) + '\t' +
                oneLineDescription(m.code) + '\t' + oneLineDescription(m.name) + '\t' + toBuyText(m) + '\n';
    }
    // The total lines leave Item and Description empty so the count stays in the fourth column.
    text += "Color total\t\t\t" + std::to_string(counts.colourTotal) + '\n';
    for (const CountLine& l : counts.symbols)
        text += "Symbol\t" + oneLineDescription(l.item) + '\t' + l.description + '\t' +
                std::to_string(l.count) + '\n';
    text += "Symbol total\t\t\t" + std::to_string(counts.symbolTotal) + '\n';
    if (skeins)
        text += "Skeins for " + std::to_string(materials.fabricCount) + "-count fabric, " +
                std::to_string(materials.strands) + (materials.strands == 1 ? " strand" : " strands") +
                ", 8 m skeins of 6 strands\n";
    return text;
}

void writeCountsJson(const ChartCounts& counts, const ChartMaterials& materials, std::ostream& out) {
    // A size mismatch writes the colour lines without material fields instead of falling back to
    // another writer.
    const bool withMaterials = materials.colours.size() == counts.colours.size();
    out << "{\n  \"colours\": [";
    bool skeins = false;
    for (size_t k = 0; k < counts.colours.size(); ++k) {
        const MaterialLine* m = withMaterials ? &materials.colours[k] : nullptr;
        skeins = skeins || (m && m->figure == MaterialLine::Figure::Skeins);
        // A comma goes before every element but the first. An empty array closes as "[]" on the
        // same line.
        out << (k ? ",\n    " : "\n    ");
        jsonLine(out, counts.colours[k], m);
    }
    out << (counts.colours.empty() ? "]" : "\n  ]");
    out << ",\n  \"colourTotal\": " << counts.colourTotal << ",\n  \"symbols\": [";
    for (size_t k = 0; k < counts.symbols.size(); ++k) {
        out << (k ? ",\n    " : "\n    ");
        jsonLine(out, counts.symbols[k], nullptr);
    }
    out << (counts.symbols.empty() ? "]" : "\n  ]");
    out << ",\n  \"symbolTotal\": " << counts.symbolTotal;
    // The fabric count and strands are written only when some colour line has skeins.
    if (skeins)
        out << ",\n  \"fabricCount\": " << materials.fabricCount << ",\n  \"strands\": " << materials.strands;
    out << "\n}\n";
}

} // namespace tess
