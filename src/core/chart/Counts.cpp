// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Counts.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "chart/SymbolTable.h"
#include "chart/UserStitches.h"
#include "colour/LibraryCatalogue.h"
#include "model/CellTextMap.h"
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

// What a cell's symbol text counts as: its bare key (by number in the list of
// bare keys seen) and which part of a cable it is. Worked out once per text.
struct SymbolText {
    int bare = -1; // -1 for the empty text
    int part = 0;
    bool cable = false;
};

// Symbol tallies by bare key, remembering the order in which keys were first
// counted.
struct SymbolTally {
    std::vector<std::string> keys;
    std::vector<long> counts;
    std::vector<int> order;

    SymbolText textOf(const CellText& text) {
        if (text.empty())
            return {};
        SymbolText s;
        const std::string bare = bareSymbolKey(text, &s.part);
        s.cable = isCableKey(bare);
        const auto known = std::find(keys.begin(), keys.end(), bare);
        s.bare = static_cast<int>(known - keys.begin());
        if (known == keys.end()) {
            keys.push_back(bare);
            counts.push_back(0);
        }
        return s;
    }
    void add(int bare) {
        if (counts[static_cast<size_t>(bare)]++ == 0)
            order.push_back(bare);
    }
    const long* countOf(std::string_view key) const {
        for (const int k : order)
            if (keys[static_cast<size_t>(k)] == key)
                return &counts[static_cast<size_t>(k)];
        return nullptr;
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
    // Cells hold their texts by number: the pass over them compares and looks
    // up numbers, and reads each distinct text once.
    const CellText skip("skip");
    CellTextMap<long> colours;
    CellTextMap<SymbolText> symbolTexts;
    SymbolTally symbols;
    auto symbolText = [&symbols](const CellText& text) { return symbols.textOf(text); };
    const CellGrid& cells = chart.cells;
    for (int r = 1; r <= cells.rows(); ++r) {
        SymbolText left;
        for (int c = 1; c <= cells.cols(); ++c) {
            const GridCell& cell = cells(r, c);
            const SymbolText here = symbolTexts.get(cell.symbol, symbolText);
            // A cable's later parts continue the part on their left: one cable, one count.
            const bool continues = here.cable && here.part >= 2 && c > 1 && left.bare == here.bare &&
                                   std::max(left.part, 1) == here.part - 1;
            left = here;
            if (cell.color == skip)
                continue;
            if (!cell.color.empty())
                ++colours.get(cell.color);
            if (here.bare >= 0 && !continues)
                symbols.add(here.bare);
        }
    }

    ChartCounts out;
    // Colours the palette shows come in slot order, the others as they turned up.
    std::vector<std::pair<int, size_t>> colourOrder;
    for (size_t k = 0; k < colours.size(); ++k) {
        const int slot = colourSlot(chart, colours.entries()[k].first);
        colourOrder.emplace_back(slot < 0 ? static_cast<int>(chart.paletteColors.size()) : slot, k);
    }
    std::stable_sort(colourOrder.begin(), colourOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slot, k] : colourOrder) {
        const auto& [text, count] = colours.entries()[k];
        const bool known = static_cast<size_t>(slot) < chart.paletteColors.size();
        CountLine line{CountLine::Kind::Colour, text, colourItem(text),
                       known ? describedOrNot(chart.paletteColors[static_cast<size_t>(slot)].description)
                             : std::string(kNoDescription),
                       count};
        out.colourTotal += line.count;
        out.colours.push_back(std::move(line));
    }

    for (const PaletteSymbol& p : kPaletteSymbols) {
        const long* count = symbols.countOf(p.key);
        if (!count)
            continue;
        const SymbolItem* entry = symbolEntry(chart, p);
        out.symbols.push_back({CountLine::Kind::Symbol, std::string(p.key), defaultStitchName(p.key),
                               entry ? describedOrNot(entry->description) : std::string(kNoDescription),
                               *count});
    }
    // Then the stitches only documents hold, in the stitch table's order, the
    // document's own stitches, and keys nobody knows.
    std::vector<std::pair<int, int>> rest;
    for (const int k : symbols.order) {
        const std::string& key = symbols.keys[static_cast<size_t>(k)];
        if (paletteSymbolByKey(key))
            continue;
        const StitchEntry* e = findStitch(key);
        const UserStitch* u = findUserStitch(chart.document.stitches, key);
        rest.emplace_back(e ? e->rank : u ? 10000 : 20000, k);
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, k] : rest) {
        const std::string& key = symbols.keys[static_cast<size_t>(k)];
        const UserStitch* u = findUserStitch(chart.document.stitches, key);
        std::string description(kNoDescription);
        for (const SymbolItem& item : chart.paletteSymbols)
            if (item.symbolKey == key || item.symbolKey == "image" + key)
                description = describedOrNot(item.description);
        out.symbols.push_back({CountLine::Kind::Symbol, key,
                               u ? oneLineDescription(u->name) : defaultStitchName(key), description,
                               symbols.counts[static_cast<size_t>(k)]});
    }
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
