// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/PatternSymbols.h"

#include <array>
#include <optional>
#include <unordered_set>

#include "model/TextUtil.h"

namespace tess {
namespace {

// A designed symbol: its code point and the name the set gives it.
struct Designed {
    char32_t code;
    const char* name;
};

// The order colours take them: solid shapes, their outlines, halves, shapes
// inside shapes, other silhouettes, then letters. Must match the font's source.
constexpr std::array<Designed, kDesignedPatternSymbols> kDesigned{{
    {0x25CF, "disc"},
    {0x25A0, "square"},
    {0x25B2, "triangle"},
    {0x2605, "star"},
    {0x2665, "heart"},
    {0x271A, "plus"},
    {0x25CB, "ring"},
    {0x25A1, "square.outline"},
    {0x25B3, "triangle.outline"},
    {0x2606, "star.outline"},
    {0x2661, "heart.outline"},
    {0x2719, "plus.outline"},
    {0x25D0, "circle.lefthalf"},
    {0x25E7, "square.lefthalf"},
    {0x25ED, "triangle.lefthalf"},
    {0x2BE8, "star.lefthalf"},
    {0x25C9, "circle.dot"},
    {0x25A3, "square.inner"},
    {0x25EC, "triangle.inner"},
    {0x2295, "circle.plus"},
    {0x229E, "square.plus"},
    {0x2B06, "arrow"},
    {0x2663, "club"},
    {0x29D7, "hourglass"},
    {0x263E, "crescent"},
    {0x26A1, "bolt"},
    {0x2234, "dots"},
    {0x2550, "doublebar"},
    {0x25AC, "widebar"},
    {0x2726, "sparkle"},
    {0x2731, "asterisk"},
    {0x2691, "flag"},
    {0x266A, "note"},
    {0x2302, "house"},
    {0x2714, "check"},
    {0x2640, "female"},
    {0x0023, "numbersign"},
    {0x29C9, "joinedsquares"},
    {0x23DA, "earth"},
    {0x25D4, "circle.quarter"},
    {0x25CD, "circle.stripes"},
    {0x26D4, "disc.bar"},
    {0x25A4, "square.stripes"},
    {0x22A0, "square.cross"},
    {0x25E9, "square.diagonalhalf"},
    {0x25F0, "square.quarter"},
    {0x25D9, "square.hole"},
    {0x29D6, "hourglass.outline"},
    {0x21E7, "arrow.outline"},
    {0x0041, "A"},
    {0x0043, "C"},
    {0x0044, "D"},
    {0x0045, "E"},
    {0x0048, "H"},
    {0x004B, "K"},
    {0x004C, "L"},
    {0x004E, "N"},
    {0x0050, "P"},
    {0x0053, "S"},
    {0x0054, "T"},
    {0x0059, "Y"},
    {0x03A3, "Sigma"},
    {0x03A9, "Omega"},
    {0x0025, "percent"},
}};

// The pairs: two of the first kPairParts designed shapes side by side, left
// one slowest, in the private use area.
constexpr int kPairParts = 14;
// Pair k, counting from 0, is the character U+E000 + k, so the pairs take consecutive code points
// in the order buildSet makes them.
constexpr char32_t kPairBase = 0xE000;

// Encodes one code point as UTF-8 by range: below 0x80 one byte, below 0x800 two, below 0x10000
// three, else four. For example, 0x25CF becomes E2 97 8F.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Builds the 64 designed symbols, then pairs until the set holds 256. The left part i is the outer
// loop and the right part j the inner, both over the first 14 designed shapes. 192 of the 196
// pairs fit: i runs 0..12 in full and i = 13 stops after j = 9. So the set runs from
// "pair.disc.disc" at U+E000 to "pair.square.lefthalf.star.outline" at U+E0BF.
std::vector<PatternSymbol> buildSet() {
    std::vector<PatternSymbol> set;
    set.reserve(kPatternSymbolCount);
    for (const Designed& d : kDesigned)
        set.push_back({d.code, utf8(d.code), d.name});
    for (int i = 0; i < kPairParts && int(set.size()) < kPatternSymbolCount; ++i)
        for (int j = 0; j < kPairParts && int(set.size()) < kPatternSymbolCount; ++j) {
            // The code comes from the set's size rather than from i and j, so the codes stay
            // consecutive.
            const char32_t code = kPairBase + char32_t(set.size() - kDesignedPatternSymbols);
            set.push_back(
                {code, utf8(code),
                 std::string("pair.") + kDesigned[size_t(i)].name + "." + kDesigned[size_t(j)].name});
        }
    return set;
}

// Built once, on first use, and C++ makes that first initialisation thread-safe. Every function
// here indexes this same vector, so symbol indices agree everywhere.
const std::vector<PatternSymbol>& theSet() {
    static const std::vector<PatternSymbol> set = buildSet();
    return set;
}

// Only empty text and "skip" mean no colour; any other text counts as a colour, even one that is
// no number.
bool isColourText(const std::string& text) {
    return !text.empty() && text != "skip";
}

// A cell's colour text as a colour value; text that is no number counts as
// black, as the painter fills it.
ColorValue valueOf(const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    return v ? static_cast<ColorValue>(*v) : 0;
}

} // namespace

std::span<const PatternSymbol> patternSymbols() {
    return theSet();
}

// Matches the exact UTF-8 text of one symbol, through a map built once; text with anything more or
// less matches nothing.
int findPatternSymbol(std::string_view text) {
    static const std::unordered_map<std::string, int> byText = [] {
        std::unordered_map<std::string, int> m;
        const auto& set = theSet();
        for (size_t k = 0; k < set.size(); ++k)
            m.emplace(set[k].text, int(k));
        return m;
    }();
    const auto it = byText.find(std::string(text));
    return it == byText.end() ? -1 : it->second;
}

// Any value other than Colors or Symbols reads as "both".
std::string_view cellDisplayWord(CellDisplay display) {
    switch (display) {
    case CellDisplay::Colors:
        return "colours";
    case CellDisplay::Symbols:
        return "symbols";
    case CellDisplay::Both:
        break;
    }
    return "both";
}

// For an unknown word it returns false and leaves out as it was.
bool parseCellDisplay(std::string_view word, CellDisplay& out) {
    if (word == "colours" || word == "colors")
        out = CellDisplay::Colors;
    else if (word == "symbols")
        out = CellDisplay::Symbols;
    else if (word == "both")
        out = CellDisplay::Both;
    else
        return false;
    return true;
}

bool marksColoursWithSymbols(const Chart& chart) {
    return chart.settings.gridKind != GridKind::Knitting;
}

std::vector<SymbolAssignment> assignPatternSymbols(const Chart& chart) {
    std::vector<SymbolAssignment> out;
    std::unordered_set<ColorValue> seen;
    std::vector<const LegendItem*> entries; // the deciding palette entry of each colour
    // Palette colours come first, de-duplicated by value. entries stays parallel to out, with null
    // for colours that only cells hold.
    for (const LegendItem& item : chart.paletteColors)
        if (seen.insert(item.color).second) {
            out.push_back({item.color});
            entries.push_back(&item);
        }
    const CellGrid& cells = chart.cells;
    if (cells.allocated()) {
        // Each distinct text is looked at once.
        std::unordered_set<uint32_t> texts;
        for (int r = 1; r <= cells.rows(); ++r)
            for (int c = 1; c <= cells.cols(); ++c) {
                const CellText& t = cells(r, c).color;
                // Each distinct text id is checked once; seen then merges different texts that
                // give the same colour value.
                if (t.empty() || !texts.insert(t.id()).second || !isColourText(t.str()))
                    continue;
                // Text that is no number becomes 0 and merges with black.
                const ColorValue v = valueOf(t.str());
                if (seen.insert(v).second) {
                    out.push_back({v});
                    entries.push_back(nullptr);
                }
            }
    }
    const int count = int(theSet().size());
    std::vector<bool> taken(size_t(count), false);
    // Choices are honoured first, in list order, so an earlier colour wins a contested symbol. A
    // choice naming no symbol of the set, or one already taken, is dropped, and that colour gets
    // an automatic symbol below.
    for (size_t k = 0; k < out.size(); ++k) {
        if (!entries[k] || entries[k]->patternSymbol.empty())
            continue;
        const int s = findPatternSymbol(entries[k]->patternSymbol);
        if (s >= 0 && !taken[size_t(s)]) {
            taken[size_t(s)] = true;
            out[k].symbol = s;
            out[k].chosen = true;
        }
    }
    // Automatic symbols are handed out in list order. next only moves forward because taken only
    // fills, so, say, with 0 and 2 chosen the others get 1, 3, 4 and so on. Once every symbol is
    // taken, the remaining colours keep -1.
    int next = 0;
    for (SymbolAssignment& a : out) {
        if (a.symbol >= 0)
            continue;
        while (next < count && taken[size_t(next)])
            ++next;
        if (next == count)
            break;
        a.symbol = next;
        taken[size_t(next)] = true;
    }
    return out;
}

std::vector<std::string> withSymbolChosen(const Chart& chart, int entry, int symbol) {
    std::vector<std::string> choices;
    for (const LegendItem& item : chart.paletteColors)
        choices.push_back(item.patternSymbol);
    // An entry outside the palette leaves every choice as it is.
    if (entry < 0 || entry >= int(choices.size()))
        return choices;
    // Every colour keeps what it shows now: the choice is pinned for all, so
    // colours added later, or a colour going back to automatic, move nobody.
    const SymbolTable table(chart);
    // Writes to every palette entry of that colour, so duplicate entries agree; -1 writes "",
    // which means automatic.
    auto setColour = [&](ColorValue c, int s) {
        for (size_t k = 0; k < choices.size(); ++k)
            if (chart.paletteColors[k].color == c)
                choices[k] = s >= 0 ? theSet()[size_t(s)].text : "";
    };
    for (const SymbolAssignment& a : table.assignments())
        setColour(a.color, a.symbol);
    const ColorValue colour = chart.paletteColors[size_t(entry)].color;
    // An out-of-range symbol makes the colour automatic, while every other colour is still pinned.
    if (symbol < 0 || symbol >= int(theSet().size())) {
        setColour(colour, -1);
        return choices;
    }
    // A swap: if A shows 3 and B shows 5, giving A 5 makes B 3. If A showed none, old is -1 and B
    // becomes automatic.
    const int old = table.symbolOf(colour);
    for (const SymbolAssignment& a : table.assignments())
        if (a.symbol == symbol && a.color != colour)
            setColour(a.color, old);
    setColour(colour, symbol);
    return choices;
}

// Colours in the assignment are unique, so no emplace here is ever dropped.
SymbolTable::SymbolTable(const Chart& chart) : list_(assignPatternSymbols(chart)) {
    for (const SymbolAssignment& a : list_)
        byColor_.emplace(a.color, a.symbol);
}

int SymbolTable::symbolOf(ColorValue color) const {
    const auto it = byColor_.find(color);
    return it == byColor_.end() ? -1 : it->second;
}

void ColourSymbols::refresh(const Chart& chart) {
    // Any change in the palette's length, order, colours or choices assigns again. A colour that
    // appears only in cells is caught by find instead.
    bool same = assigned_ && palette_.size() == chart.paletteColors.size();
    for (size_t k = 0; same && k < palette_.size(); ++k)
        same = palette_[k].first == chart.paletteColors[k].color &&
               palette_[k].second == chart.paletteColors[k].patternSymbol;
    if (!same)
        assign(chart);
}

void ColourSymbols::assign(const Chart& chart) {
    palette_.clear();
    for (const LegendItem& item : chart.paletteColors)
        palette_.emplace_back(item.color, item.patternSymbol);
    table_ = SymbolTable(chart);
    // Cached lookups belong to the old table, so they are dropped.
    byText_.clear();
    assigned_ = true;
}

const PatternSymbol* ColourSymbols::find(const Chart& chart, const CellText& color) {
    if (color.empty())
        return nullptr;
    if (!assigned_)
        assign(chart);
    // Results are cached per text id, -1 included, so each text is resolved only once between
    // assigns.
    auto it = byText_.find(color.id());
    if (it == byText_.end()) {
        if (!isColourText(color.str())) {
            it = byText_.emplace(color.id(), -1).first;
        } else {
            const ColorValue v = valueOf(color.str());
            // Assigns again to pick up a colour that only cells hold. This is skipped when the
            // table already has 256 colours: every symbol is then taken and the colour could only
            // get -1. A colour still unknown after that caches -1.
            if (table_.symbolOf(v) < 0 && table_.assignments().size() < size_t(kPatternSymbolCount))
                assign(chart);
            it = byText_.emplace(color.id(), table_.symbolOf(v)).first;
        }
    }
    return it->second < 0 ? nullptr : &theSet()[size_t(it->second)];
}

} // namespace tess
