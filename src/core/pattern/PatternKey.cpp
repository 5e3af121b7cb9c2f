// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternKey.h"

#include <cmath>
#include <optional>

#include "chart/Counts.h"
#include "chart/Materials.h"
#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "colour/LibraryCatalogue.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// The palette entry that decides a colour: its first.
const LegendItem* paletteEntry(const Chart& chart, ColorValue value) {
    for (const LegendItem& item : chart.paletteColors)
        if (item.color == value)
            return &item;
    return nullptr;
}

MaterialOptions materialOptions(const Chart& chart) {
    MaterialOptions o;
    if (chart.isDocument()) {
        o.fabricCount = std::max(1, static_cast<int>(std::lround(chart.document.fabric.stitchesPerInch())));
        o.strands = chart.document.fabric.strands;
    }
    return o;
}

// The library colour a document's palette entry names by library and code.
const LibraryColour* namedByCode(LibraryCatalogue* libraries, const LegendItem& item,
                                 const LoadedLibrary** lib) {
    if (!libraries || item.library.empty() || item.code.empty())
        return nullptr;
    const LoadedLibrary* found = libraries->find(item.library);
    if (!found)
        return nullptr;
    for (const LibraryColour& c : found->library.colours)
        if (c.code == item.code) {
            *lib = found;
            return &c;
        }
    return nullptr;
}

void addColourRows(const Chart& chart, const ChartCounts& counts, const SymbolTable& symbols,
                   LibraryCatalogue* libraries, std::vector<KeyRow>& rows) {
    ChartMaterials materials;
    if (libraries)
        materials = materialsFor(chart, counts, *libraries, materialOptions(chart));
    for (size_t k = 0; k < counts.colours.size(); ++k) {
        const CountLine& line = counts.colours[k];
        KeyRow row;
        row.kind = KeyRow::Kind::Colour;
        const std::optional<long> value = parseInteger(line.key);
        row.hasColor = value.has_value();
        row.color = value ? static_cast<ColorValue>(*value) : 0;
        row.count = line.count;
        const int s = row.hasColor ? symbols.symbolOf(row.color) : -1;
        if (s >= 0 && marksColoursWithSymbols(chart))
            row.symbol = patternSymbols()[size_t(s)].text;
        std::string library, code, name;
        const MaterialLine* m = k < materials.colours.size() ? &materials.colours[k] : nullptr;
        if (m && !m->library.empty()) {
            library = m->library;
            code = m->code;
            name = m->name;
        }
        const LegendItem* entry = row.hasColor ? paletteEntry(chart, row.color) : nullptr;
        if (entry && !entry->library.empty() && !entry->code.empty()) {
            library = entry->library;
            code = entry->code;
            const LoadedLibrary* lib = nullptr;
            if (const LibraryColour* c = namedByCode(libraries, *entry, &lib))
                name = c->name;
        }
        row.code = library.empty() ? code : code.empty() ? library : library + " " + code;
        if (name.empty() && line.description != kNoDescription)
            name = line.description;
        if (name.empty())
            name = line.item; // "#RRGGBB"
        row.name = oneLineDescription(name);
        if (m)
            row.toBuy = toBuyText(*m);
        rows.push_back(std::move(row));
    }
}

void addStitchRows(const Chart& chart, const CellRange& area, const ChartCounts& counts, bool inTheRound,
                   std::vector<KeyRow>& rows) {
    auto stitchRow = [&](const std::string& key, const StitchEntry* e, const std::string& name, long count) {
        KeyRow row;
        row.kind = KeyRow::Kind::Stitch;
        row.stitchKey = key;
        row.count = count;
        if (e) {
            row.stitchSpan = e->kind == StitchKind::Cable ? (key.find("cable3") == 0 ? 3 : 2) : 1;
            row.code = std::string(e->rs.text);
            if (!inTheRound && e->ws.text != e->rs.text)
                row.code += " / " + std::string(e->ws.text);
            row.name = name;
            if (!e->rs.meaning.empty() && e->rs.meaning != name)
                row.name += ": " + std::string(e->rs.meaning);
        } else {
            row.name = name;
        }
        for (const UserStitch& u : chart.document.stitches)
            if (u.key == key) {
                row.code = u.rs;
                if (!inTheRound && !u.ws.empty() && u.ws != u.rs)
                    row.code += " / " + u.ws;
                if (!u.name.empty())
                    row.name = u.name;
            }
        rows.push_back(std::move(row));
    };
    // The blank cell is a stitch too: knit on the right side.
    long blank = 0;
    for (int r = area.top; r <= area.bottom; ++r)
        for (int c = area.left; c <= area.right; ++c)
            if (chart.cells(r, c).symbol.empty() && chart.cells(r, c).color != "skip")
                ++blank;
    if (blank > 0)
        stitchRow("", &blankStitch(), "Blank square", blank);
    for (const CountLine& line : counts.symbols) {
        const std::string name = line.description != kNoDescription ? line.description : line.item;
        stitchRow(line.key, findStitch(line.key), name, line.count);
    }
}

} // namespace

std::vector<KeyRow> patternKeyRows(const Chart& chart, const CellRange& area, const SymbolTable& symbols,
                                   LibraryCatalogue* libraries, bool inTheRound) {
    const ChartCounts counts = countChart(chart);
    std::vector<KeyRow> rows;
    addColourRows(chart, counts, symbols, libraries, rows);
    if (chart.settings.gridKind == GridKind::Knitting && !area.empty())
        addStitchRows(chart, area, counts, inTheRound, rows);
    return rows;
}

} // namespace tess
