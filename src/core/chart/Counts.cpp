// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Counts.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "chart/StitchNames.h"
#include "chart/SymbolTable.h"
#include "colour/LibraryCatalogue.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// A description that is only a hex code (how the import names a colour no
// library gave) says nothing the item does not: the row shows one code.
std::string describedOrNot(const std::string& description) {
    std::string text = oneLineDescription(description);
    return text.empty() || isHexColourCode(text) ? std::string(kNoDescription) : text;
}

// "#RRGGBB" for a colour number; the text itself for anything else.
std::string colourItem(const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return text;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(*v & 0xFF),
                  static_cast<unsigned>((*v >> 8) & 0xFF), static_cast<unsigned>((*v >> 16) & 0xFF));
    return buf;
}

// The palette slot showing this colour (the first with a description, else the
// first at all), or -1.
int colourSlot(const Chart& chart, const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    if (!v)
        return -1;
    int first = -1;
    for (size_t k = 0; k < chart.paletteColors.size(); ++k) {
        if (chart.paletteColors[k].color != *v)
            continue;
        if (!oneLineDescription(chart.paletteColors[k].description).empty())
            return static_cast<int>(k);
        if (first < 0)
            first = static_cast<int>(k);
    }
    return first;
}

const SymbolItem* symbolEntry(const Chart& chart, const PaletteSymbol& p) {
    for (const SymbolItem& item : chart.paletteSymbols)
        if (item.symbolKey == p.legendKey)
            return &item;
    const auto index = static_cast<size_t>(p.index);
    return index < chart.paletteSymbols.size() ? &chart.paletteSymbols[index] : nullptr;
}

const PaletteSymbol* paletteSymbolByKey(const std::string& key) {
    for (const PaletteSymbol& p : kPaletteSymbols)
        if (p.key == key)
            return &p;
    return nullptr;
}

// Tallies keyed by text, remembering the order in which keys first turned up.
struct Tally {
    std::map<std::string, long> counts;
    std::vector<std::string> order;
    void add(const std::string& key) {
        auto [it, fresh] = counts.try_emplace(key, 0);
        if (fresh)
            order.push_back(key);
        ++it->second;
    }
};

void jsonLines(std::ostream& out, const std::vector<CountLine>& lines) {
    out << '[';
    for (size_t k = 0; k < lines.size(); ++k) {
        const CountLine& l = lines[k];
        out << (k ? ",\n    " : "\n    ") << "{\"key\": ";
        writeJsonString(out, l.key);
        out << ", \"item\": ";
        writeJsonString(out, l.item);
        out << ", \"description\": ";
        writeJsonString(out, l.description);
        out << ", \"count\": " << l.count << '}';
    }
    out << (lines.empty() ? "]" : "\n  ]");
}

} // namespace

ChartCounts countChart(const Chart& chart) {
    Tally colours;
    Tally symbols;
    const CellGrid& cells = chart.cells;
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c) {
            const GridCell& cell = cells(r, c);
            if (cell.color == "skip")
                continue;
            if (!cell.color.empty())
                colours.add(cell.color);
            if (!cell.symbol.empty() && !continuesCableOnLeft(cells, r, c))
                symbols.add(bareSymbolKey(cell.symbol));
        }

    ChartCounts out;
    // Colours the palette shows come in slot order, the others as they turned up.
    std::vector<std::pair<int, std::string>> colourOrder;
    for (const std::string& key : colours.order) {
        const int slot = colourSlot(chart, key);
        colourOrder.emplace_back(slot < 0 ? static_cast<int>(chart.paletteColors.size()) : slot, key);
    }
    std::stable_sort(colourOrder.begin(), colourOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slot, key] : colourOrder) {
        const bool known = static_cast<size_t>(slot) < chart.paletteColors.size();
        CountLine line{CountLine::Kind::Colour, key, colourItem(key),
                       known ? describedOrNot(chart.paletteColors[static_cast<size_t>(slot)].description)
                             : std::string(kNoDescription),
                       colours.counts[key]};
        out.colourTotal += line.count;
        out.colours.push_back(std::move(line));
    }

    for (const PaletteSymbol& p : kPaletteSymbols) {
        const auto found = symbols.counts.find(std::string(p.key));
        if (found == symbols.counts.end())
            continue;
        const SymbolItem* entry = symbolEntry(chart, p);
        out.symbols.push_back({CountLine::Kind::Symbol, found->first, defaultStitchName(p.key),
                               entry ? describedOrNot(entry->description) : std::string(kNoDescription),
                               found->second});
    }
    for (const std::string& key : symbols.order)
        if (!paletteSymbolByKey(key))
            out.symbols.push_back(
                {CountLine::Kind::Symbol, key, key, std::string(kNoDescription), symbols.counts[key]});
    for (const CountLine& l : out.symbols)
        out.symbolTotal += l.count;
    return out;
}

std::string countsText(const ChartCounts& counts) {
    std::string text = "Kind\tItem\tDescription\tCount\n";
    auto add = [&text](const char* kind, const CountLine& l) {
        text += kind;
        // Keys read from a file may hold anything; one line per entry whatever they hold.
        text +=
            '\t' + oneLineDescription(l.item) + '\t' + l.description + '\t' + std::to_string(l.count) + '\n';
    };
    for (const CountLine& l : counts.colours)
        add("Color", l);
    text += "Color total\t\t\t" + std::to_string(counts.colourTotal) + '\n';
    for (const CountLine& l : counts.symbols)
        add("Symbol", l);
    text += "Symbol total\t\t\t" + std::to_string(counts.symbolTotal) + '\n';
    return text;
}

void writeCountsJson(const ChartCounts& counts, std::ostream& out) {
    out << "{\n  \"colours\": ";
    jsonLines(out, counts.colours);
    out << ",\n  \"colourTotal\": " << counts.colourTotal << ",\n  \"symbols\": ";
    jsonLines(out, counts.symbols);
    out << ",\n  \"symbolTotal\": " << counts.symbolTotal << "\n}\n";
}

} // namespace tess
