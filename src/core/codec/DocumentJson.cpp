// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DocumentJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/StitchTable.h"
#include "codec/DocumentFile.h"
#include "codec/DocumentMeta.h"
#include "codec/JsonReader.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// ---- Writing -------------------------------------------------------------------

std::string hexColor(int64_t v) {
    // "#RRGGBB" is seven characters plus the terminating null, so eight bytes hold it exactly;
    // bits above the low 24 are masked off and never printed.
    char buf[8];
    // The low byte is printed first because a colour value keeps red there: 0x0080FF (red 255,
    // green 128) becomes "#FF8000", the inverse of hexToColor below.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(v & 0xFF), unsigned((v >> 8) & 0xFF),
                  unsigned((v >> 16) & 0xFF));
    return buf;
}

// A cell's colour text as JSON shows it: "#RRGGBB" for a colour value, any
// other text ("skip") as it stands.
std::string cellColorJson(const std::string& text) {
    // "skip" and any text that is not a valid colour value pass through unchanged; only validated
    // decimal text reaches std::stoll, so the conversion cannot throw or go out of range.
    if (text == "skip" || !validCellColorText(text))
        return text;
    // Example: "255" becomes "#FF0000".
    return hexColor(std::stoll(text));
}

// The shortest text that reads back as the same number.
template <class T> std::string numberJson(T v) {
    char buf[40];
    // to_chars without a format gives the shortest text that parses back to the same value for
    // floating types and plain decimal for integers; forty bytes hold any double or int64.
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string stringJson(const std::string& s) {
    std::ostringstream out;
    // writeJsonString supplies the quotes and escapes, so the result is already JSON and can be
    // given to Line::raw or written into a list as it stands.
    writeJsonString(out, s);
    return out.str();
}

// Writes "key": value pairs on one line: {"a": 1, "b": "x"}.
class Line {
  public:
    Line& str(const char* key, const std::string& v) { return raw(key, stringJson(v)); }
    Line& num(const char* key, int64_t v) { return raw(key, std::to_string(v)); }
    Line& flag(const char* key, bool v) { return raw(key, v ? "true" : "false"); }
    Line& raw(const char* key, const std::string& v) {
        // raw inserts the value unchanged, so it must already be JSON; the key is not escaped, so
        // only fixed literal keys belong here. The first pair opens the brace and every later pair
        // is preceded by a comma.
        text_ += (text_.empty() ? "{\"" : ", \"") + std::string(key) + "\": " + v;
        return *this;
    }
    // An object with no pairs closes as "{}", as a cell key entry with neither colour nor symbol
    // does.
    std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

  private:
    std::string text_;
};

// "  "name": [\n    item,\n    item\n  ]" with the items from each(i).
template <class F>
void list(std::ostream& out, const char* name, size_t n, F each, const char* indent = "  ") {
    out << indent << '"' << name << "\": [";
    for (size_t i = 0; i < n; ++i)
        out << (i ? "," : "") << '\n' << indent << "  " << each(i);
    // An empty list comes out as "name": [] on one line; otherwise each item sits on its own line
    // two spaces deeper than indent and the bracket closes back at indent. No separator follows,
    // so the caller writes the comma between sections.
    out << (n ? "\n" + std::string(indent) + "]" : "]");
}

std::string metaValueJson(const MetaField& f, const Chart& chart) {
    // Real has no body of its own: it breaks out to the shortest-text number after the switch,
    // while Integer is truncated to a whole number first.
    switch (f.kind) {
    case MetaKind::Text:
    case MetaKind::Choice:
        return stringJson(f.text(chart));
    case MetaKind::Flag:
        // Flags are held as numbers; any non-zero one is written true.
        return f.number(chart) != 0 ? "true" : "false";
    case MetaKind::Color:
        return stringJson(hexColor(int64_t(f.number(chart))));
    case MetaKind::Integer:
        return std::to_string(int64_t(f.number(chart)));
    case MetaKind::Real:
        break;
    }
    return numberJson(f.number(chart));
}

} // namespace

void writeDocumentJson(const Chart& chart, std::ostream& out) {
    // Sections go out in a fixed order with format and version first, so readDocumentJson can find
    // them in a shallow scan; each section's comma is written after it by the line that follows.
    out << "{\n  \"format\": \"" << kDocumentJsonFormat << "\",\n  \"version\": " << kDocumentJsonVersion
        << ",\n  \"meta\": {";
    bool first = true;
    for (const MetaField& f : documentMetaFields()) {
        // first keeps the comma off the first member only.
        out << (first ? "\n    \"" : ",\n    \"") << f.key << "\": " << metaValueJson(f, chart);
        first = false;
    }
    out << "\n  },\n";
    list(out, "palette_colors", chart.paletteColors.size(), [&](size_t i) {
        const LegendItem& e = chart.paletteColors[i];
        return Line()
            .str("color", hexColor(e.color))
            .str("description", e.description)
            .flag("in_legend", e.inLegend != 0)
            .str("library", e.library)
            .str("code", e.code)
            .str("pattern_symbol", e.patternSymbol)
            .done();
    });
    out << ",\n";
    list(out, "palette_symbols", chart.paletteSymbols.size(), [&](size_t i) {
        const SymbolItem& e = chart.paletteSymbols[i];
        return Line()
            .str("symbol_key", e.symbolKey)
            .str("description", e.description)
            .num("span", e.span)
            .flag("in_legend", e.inLegend != 0)
            .done();
    });
    out << ",\n";
    const DocumentSetup& d = chart.document;
    list(out, "stitches", d.stitches.size(), [&](size_t i) {
        const UserStitch& u = d.stitches[i];
        return Line()
            .str("key", u.key)
            .str("glyph", u.glyph)
            .str("name", u.name)
            .str("rs", u.rs)
            .str("ws", u.ws)
            .num("takes", u.takes)
            .num("makes", u.makes)
            .done();
    });
    out << ",\n";
    list(out, "repeats", d.repeats.size(), [&](size_t i) {
        const RepeatBox& b = d.repeats[i];
        return Line()
            .num("first_row", b.firstRow)
            .num("last_row", b.lastRow)
            .num("first_col", b.firstCol)
            .num("last_col", b.lastCol)
            .num("times", b.times)
            .done();
    });

    // The cells: a key of what cells hold, entry 0 the empty cell, and each
    // row as the key's numbers.
    // Keyed by the two texts' numbers: colour above, symbol below.
    std::unordered_map<uint64_t, size_t> index{{0, 0}};
    // Entry 0 of the key is the pair of empty texts and map key 0 points at it, so a cell whose
    // two text ids are both 0 is written as 0 without adding an entry.
    std::vector<std::pair<CellText, CellText>> key{{CellText(), CellText()}};
    std::vector<std::string> rows;
    // Only the overlap of the document's stated size and the allocated grid is written, so the
    // loops stay within both.
    const int rowCount = std::min(d.rows, chart.cells.rows()),
              colCount = std::min(d.cols, chart.cells.cols());
    for (int r = 1; r <= rowCount; ++r) {
        std::string row = "[";
        for (int c = 1; c <= colCount; ++c) {
            const GridCell& g = chart.cells(r, c);
            // try_emplace inserts only when the combined id is new, giving it the next key index;
            // a repeated pair reuses its index. Example: a row of cells A, empty, A with A unseen
            // adds key entry 1 and writes "[1,0,1]".
            const auto [it, added] =
                index.try_emplace(uint64_t(g.color.id()) << 32 | g.symbol.id(), key.size());
            if (added)
                key.emplace_back(g.color, g.symbol);
            row += (c > 1 ? "," : "") + std::to_string(it->second);
        }
        rows.push_back(row + "]");
    }
    out << ",\n  \"cells\": {\n";
    list(
        out, "key", key.size(),
        [&](size_t i) {
            Line l;
            // An empty colour or symbol is left out of its key entry rather than written, and the
            // reader's default of empty text stands for it.
            if (!key[i].first.empty())
                l.str("color", cellColorJson(key[i].first));
            if (!key[i].second.empty())
                l.str("symbol", key[i].second);
            return l.done();
        },
        "    ");
    out << ",\n";
    // Each row was built above as a complete JSON array, so it passes through unchanged.
    list(
        out, "rows", rows.size(), [&](size_t i) { return rows[i]; }, "    ");
    out << "\n  },\n";

    // Entry 0 of chart.lines is a placeholder (the loader puts a default one there), so the JSON
    // list holds entries 1 onward and is empty when the vector is.
    const size_t lines = chart.lines.empty() ? 0 : chart.lines.size() - 1;
    list(out, "lines", lines, [&](size_t i) {
        const ChartLine& l = chart.lines[i + 1];
        return Line()
            .num("start_row", l.startRow)
            .num("start_col", l.startCol)
            .num("start_corner", l.startCorner)
            .num("end_row", l.endRow)
            .num("end_col", l.endCol)
            .num("end_corner", l.endCorner)
            .num("width", l.width)
            .str("color", hexColor(l.color))
            .done();
    });
    out << ",\n";
    // Notes follow the same rule as lines: entry 0 is skipped and JSON item i is chart entry i +
    // 1.
    const size_t notes = chart.notes.empty() ? 0 : chart.notes.size() - 1;
    list(out, "notes", notes, [&](size_t i) {
        const ChartNote& n = chart.notes[i + 1];
        // left and top go through numberJson, so each float reads back exactly.
        return Line().str("text", n.text).raw("x", numberJson(n.left)).raw("y", numberJson(n.top)).done();
    });
    out << "\n}\n";
}

namespace {

// ---- Reading -------------------------------------------------------------------

[[noreturn]] void refuse(const std::string& sentence) {
    // Every refusal, whatever its cause, is one ProcessError with the same code; only the sentence
    // tells them apart.
    throw ProcessError(err::InvalidPropertyValue, sentence);
}

// What a cell key entry says, checked once the chart's stitches are known.
struct KeyEntry {
    std::string color; // the cell's colour text: decimal or "skip"
    // Judged in placeCells against the stitch table and the chart's own stitches, since "stitches"
    // may come after "cells" in the JSON.
    std::string symbol;
};

class Loader {
  public:
    explicit Loader(std::string_view text) : j_(text) {}

    Chart load() {
        // The placeholders at index 0 of lines and notes match what writeDocumentJson skips, so
        // JSON item i lands at index i + 1.
        chart_.format = ChartFormat::Document;
        chart_.lines.assign(1, ChartLine{});
        chart_.notes.assign(1, ChartNote{});
        // Members may come in any order; each reader only collects and checks its own values, and
        // everything that depends on another part is judged after the whole object is read.
        object("the chart", [&](const std::string& key, const std::string& at) {
            if (key == "format" || key == "version")
                j_.skipValue(); // read before anything else
            else if (key == "meta")
                readMeta(at);
            else if (key == "palette_colors")
                readPaletteColors(at);
            else if (key == "palette_symbols")
                readPaletteSymbols(at);
            else if (key == "stitches")
                readStitches(at);
            else if (key == "repeats")
                readRepeats(at);
            else if (key == "cells")
                readCells(at);
            else if (key == "lines")
                readLines(at);
            else if (key == "notes")
                readNotes(at);
            else
                return false;
            return true;
        });
        // A required meta field that never appeared is refused here, since readMeta only sees the
        // fields that are present.
        for (const MetaField& f : documentMetaFields())
            if (f.required && !metaSeen_.count(f.key))
                wrong("meta", std::string("needs \"") + f.key + "\"");
        // The order matters: repeats and lines need the rows and columns the meta gave, placeCells
        // needs every stitch to judge symbols, and paletteFromCells needs the placed cells.
        checkRepeatsAndLines();
        placeCells();
        // A given "palette_colors", even an empty list, is kept as it is; only its absence derives
        // one from the cells.
        if (!paletteGiven_)
            paletteFromCells();
        return std::move(chart_);
    }

  private:
    [[noreturn]] void wrong(const std::string& at, const std::string& what) const {
        // Example: wrong("repeats[2]", "is given twice") throws "This chart cannot be loaded:
        // repeats[2] is given twice."
        refuse("This chart cannot be loaded: " + at + " " + what + ".");
    }

    // ---- Values, each checked where it stands.

    int64_t integer(const std::string& at, int64_t lo, int64_t hi) {
        const std::string expected =
            "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        // The kind is checked before reading, so a wrong type gets the same sentence as a value
        // out of range.
        if (j_.peek() != JsonReader::Kind::Number)
            wrong(at, expected);
        const double v = j_.readNumber();
        // The number arrives as a double: 2.5 is refused for not being whole, 3.0 passes as 3. The
        // bounds are compared as doubles, so a huge value is refused before the cast below.
        if (v != std::floor(v) || v < double(lo) || v > double(hi))
            wrong(at, expected);
        return int64_t(v);
    }
    double number(const std::string& at, double lo, double hi) {
        if (j_.peek() != JsonReader::Kind::Number)
            wrong(at, "must be a number");
        const double v = j_.readNumber();
        // Unlike integer, fractions are accepted; only the range is checked.
        if (v < lo || v > hi)
            wrong(at, "must be a number from " + numberJson(lo) + " to " + numberJson(hi));
        return v;
    }
    bool flag(const std::string& at) {
        if (j_.peek() != JsonReader::Kind::Bool)
            wrong(at, "must be true or false");
        return j_.readBool();
    }
    std::string text(const std::string& at) {
        if (j_.peek() != JsonReader::Kind::String)
            wrong(at, "must be a text in double quotes");
        std::string t = j_.readString();
        // Every text in the file passes through this cap, which bounds what one string makes the
        // loader hold.
        if (t.size() > kMaxDocumentTextBytes)
            wrong(at, "is longer than " + std::to_string(kMaxDocumentTextBytes) + " bytes");
        return t;
    }
    ColorValue color(const std::string& at) { return hexToColor(at, text(at)); }
    // What a cell's "color" says as the cell holds it: a colour value's
    // decimal text, "skip", or "" for none.
    std::string cellColor(const std::string& at) {
        const std::string t = text(at);
        // Example: "#FF0000" is stored as "255", the decimal form a cell holds; empty text and
        // "skip" are kept as they stand.
        return t.empty() || t == "skip" ? t : std::to_string(hexToColor(at, t));
    }
    ColorValue hexToColor(const std::string& at, const std::string& t) {
        ColorValue v = 0;
        // Exactly "#" and six hex digits, in either case: from_chars must consume all six, so
        // "#12345G" is refused, and any text not seven characters long never reaches it.
        if (t.size() != 7 || t[0] != '#' ||
            std::from_chars(t.data() + 1, t.data() + 7, v, 16).ptr != t.data() + 7)
            wrong(at, "must be a color written \"#RRGGBB\", not \"" + t + "\"");
        // "#RRGGBB" has red first; a colour value has red in its low byte.
        return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
    }

    // An object whose members member(key, where) reads; it answers false for
    // a key it does not know. A key given twice is an error too.
    template <class F> void object(const std::string& at, F member) {
        if (j_.peek() != JsonReader::Kind::Object)
            wrong(at, "must be an object in braces");
        j_.beginObject();
        std::set<std::string> seen;
        std::string key;
        while (j_.nextMember(key)) {
            // Top-level keys are named bare ("cells"), nested ones by their path
            // ("cells.key[3].color"), which is what every message quotes.
            const std::string where = at == "the chart" ? key : at + "." + key;
            // A duplicate is refused before its value is read; the set covers this object only, so
            // the same key in sibling objects is fine.
            if (!seen.insert(key).second)
                wrong(where, "is given twice");
            // A member that answers true has consumed its value; one that answers false ends the
            // load here, so its value never needs skipping.
            if (!member(key, where))
                wrong(where, "is not a key this version knows");
        }
    }
    // A list of at most most items, each read by item(where).
    template <class F> void array(const std::string& at, size_t most, F item) {
        if (j_.peek() != JsonReader::Kind::Array)
            wrong(at, "must be a list in brackets");
        j_.beginArray();
        size_t n = 0;
        while (j_.nextItem()) {
            // The limit is checked before an item is read, so at most most items are parsed: with
            // most 2, the third is refused unread.
            if (n == most)
                wrong(at, "has more than " + std::to_string(most) + " entries");
            // Item paths count from 0, as in the JSON: "repeats[0]".
            item(at + "[" + std::to_string(n) + "]");
            ++n;
        }
    }

    // ---- The parts of a chart.

    void readMeta(const std::string& at) {
        object(at, [&](const std::string& key, const std::string& where) {
            const MetaField* f = findMetaField(key);
            // An unknown meta key answers false, so object reports it as a key this version does
            // not know.
            if (!f)
                return false;
            // Recorded by the field's own key so load can check the required ones afterwards.
            metaSeen_.insert(f->key);
            switch (f->kind) {
            case MetaKind::Text:
            case MetaKind::Choice: {
                const std::string v = text(where);
                if (!metaAccepts(*f, v))
                    wrong(where, "must be " + metaExpectation(*f));
                f->setText(chart_, v);
                return true;
            }
            case MetaKind::Flag:
                f->setNumber(chart_, flag(where) ? 1 : 0);
                return true;
            case MetaKind::Color:
                f->setNumber(chart_, color(where));
                return true;
            case MetaKind::Integer:
            case MetaKind::Real:
                break;
            }
            // A value that is not a number is not read; NaN goes to metaAccepts in its place,
            // which judges Integer and Real fields alike.
            const double v = j_.peek() == JsonReader::Kind::Number ? j_.readNumber() : NAN;
            if (!metaAccepts(*f, v))
                wrong(where, "must be " + metaExpectation(*f));
            f->setNumber(chart_, v);
            return true;
        });
    }

    void readPaletteColors(const std::string& at) {
        // Set before the list is read, so even an empty list counts as a given palette.
        paletteGiven_ = true;
        array(at, size_t(kMaxDocumentColors), [&](const std::string& item) {
            LegendItem e;
            // in_legend defaults to true when the entry leaves it out.
            e.inLegend = kTrue16;
            bool hasColor = false;
            object(item, [&](const std::string& key, const std::string& where) {
                if (key == "color")
                    e.color = color(where), hasColor = true;
                else if (key == "description")
                    e.description = text(where);
                else if (key == "in_legend")
                    e.inLegend = flag(where) ? kTrue16 : kFalse16;
                else if (key == "library")
                    e.library = text(where);
                else if (key == "code")
                    e.code = text(where);
                else if (key == "pattern_symbol")
                    e.patternSymbol = text(where);
                else
                    return false;
                return true;
            });
            // color is the one required member; every other keeps its default.
            if (!hasColor)
                wrong(item, "needs a \"color\"");
            chart_.paletteColors.push_back(std::move(e));
        });
    }

    void readPaletteSymbols(const std::string& at) {
        // Palette symbols are capped at kMaxDocumentSymbols; span, when given, lies from 1 to
        // kMaxStitchCells, and no member is required.
        array(at, size_t(kMaxDocumentSymbols), [&](const std::string& item) {
            SymbolItem e;
            e.inLegend = kTrue16;
            object(item, [&](const std::string& key, const std::string& where) {
                if (key == "symbol_key")
                    e.symbolKey = text(where);
                else if (key == "description")
                    e.description = text(where);
                else if (key == "span")
                    e.span = int16_t(integer(where, 1, kMaxStitchCells));
                else if (key == "in_legend")
                    e.inLegend = flag(where) ? kTrue16 : kFalse16;
                else
                    return false;
                return true;
            });
            chart_.paletteSymbols.push_back(std::move(e));
        });
    }

    void readStitches(const std::string& at) {
        std::vector<UserStitch>& stitches = chart_.document.stitches;
        array(at, size_t(kMaxDocumentSymbols), [&](const std::string& item) {
            UserStitch u;
            object(item, [&](const std::string& key, const std::string& where) {
                if (key == "key")
                    u.key = text(where);
                else if (key == "glyph")
                    u.glyph = text(where);
                else if (key == "name")
                    u.name = text(where);
                else if (key == "rs")
                    u.rs = text(where);
                else if (key == "ws")
                    u.ws = text(where);
                else if (key == "takes")
                    u.takes = int(integer(where, 0, 9));
                else if (key == "makes")
                    u.makes = int(integer(where, 0, 9));
                else
                    return false;
                return true;
            });
            // Checked after the whole object is read, so a missing "key" is judged as the empty
            // key, which the 1-to-64-byte rule refuses.
            if (!validUserStitchKey(u.key))
                wrong(item + ".key",
                      "must be 1 to 64 bytes, name no stitch the program knows and hold no \"_cell\"");
            // Each new key is compared with every stitch read before it, so keys stay unique and
            // the later of two equal keys is the one named.
            for (const UserStitch& other : stitches)
                if (other.key == u.key)
                    wrong(item + ".key", "\"" + u.key + "\" is the key of another stitch");
            stitches.push_back(std::move(u));
        });
    }

    void readRepeats(const std::string& at) {
        array(at, size_t(kMaxDocumentRepeats), [&](const std::string& item) {
            RepeatBox b;
            object(item, [&](const std::string& key, const std::string& where) {
                // The four bounds share one range, 0 to kMaxDocumentSide; whether they fit the
                // chart waits for checkRepeatsAndLines, which knows its size.
                int* field = key == "first_row"   ? &b.firstRow
                             : key == "last_row"  ? &b.lastRow
                             : key == "first_col" ? &b.firstCol
                             : key == "last_col"  ? &b.lastCol
                                                  : nullptr;
                if (field)
                    *field = int(integer(where, 0, kMaxDocumentSide));
                else if (key == "times")
                    b.times = int(integer(where, 0, 100000));
                else
                    return false;
                return true;
            });
            chart_.document.repeats.push_back(b);
        });
    }

    void readCells(const std::string& at) {
        object(at, [&](const std::string& key, const std::string& where) {
            if (key == "key") {
                // One entry per distinct cell content plus the empty entry 0 is the most a
                // full-size chart can need, hence side x side + 1.
                array(where, size_t(kMaxDocumentSide) * kMaxDocumentSide + 1, [&](const std::string& item) {
                    KeyEntry e;
                    object(item, [&](const std::string& k, const std::string& w) {
                        if (k == "color") {
                            e.color = cellColor(w);
                        } else if (k == "symbol") {
                            e.symbol = text(w);
                        } else {
                            return false;
                        }
                        return true;
                    });
                    key_.push_back(std::move(e));
                });
                return true;
            }
            if (key == "rows") {
                // Set as soon as "rows" appears, so an empty list is still checked against the
                // chart's row count later.
                rowsGiven_ = true;
                array(where, size_t(kMaxDocumentSide), [&](const std::string& row) {
                    std::vector<uint32_t> cells;
                    // Indexes are only bounded here; whether each names a key entry is checked in
                    // placeCells, since "key" may follow "rows".
                    array(row, size_t(kMaxDocumentSide), [&](const std::string& cell) {
                        cells.push_back(
                            uint32_t(integer(cell, 0, kMaxDocumentSide * int64_t(kMaxDocumentSide))));
                    });
                    rows_.push_back(std::move(cells));
                });
                return true;
            }
            return false;
        });
    }

    void readLines(const std::string& at) {
        array(at, size_t(kMaxDocumentLines), [&](const std::string& item) {
            ChartLine l;
            // A line without "width" gets width 1.
            l.width = 1;
            int given = 0;
            object(item, [&](const std::string& key, const std::string& where) {
                // Pointers to members let the six end fields share one reading path.
                static const std::pair<const char*, int32_t ChartLine::*> ends[] = {
                    {"start_row", &ChartLine::startRow},       {"start_col", &ChartLine::startCol},
                    {"start_corner", &ChartLine::startCorner}, {"end_row", &ChartLine::endRow},
                    {"end_col", &ChartLine::endCol},           {"end_corner", &ChartLine::endCorner}};
                for (const auto& [name, field] : ends)
                    if (key == name) {
                        const bool corner = key.find("corner") != std::string::npos;
                        // Corners lie from 1 to 4, rows and columns from 1 to kMaxDocumentSide.
                        l.*field = int32_t(integer(where, 1, corner ? 4 : kMaxDocumentSide));
                        ++given;
                        return true;
                    }
                if (key == "width")
                    l.width = int32_t(integer(where, 0, 100));
                else if (key == "color")
                    l.color = color(where);
                else
                    return false;
                return true;
            });
            // Since object refuses a repeated key, six ends counted means each of the six was
            // given exactly once.
            if (given != 6)
                wrong(item, "needs start_row, start_col, start_corner, end_row, end_col and end_corner");
            chart_.lines.push_back(l);
        });
    }

    void readNotes(const std::string& at) {
        array(at, size_t(kMaxDocumentNotes), [&](const std::string& item) {
            ChartNote n;
            object(item, [&](const std::string& key, const std::string& where) {
                // Positions are bounded at a billion either way, well inside what a float holds.
                constexpr double kFar = 1e9;
                if (key == "text")
                    n.text = text(where);
                else if (key == "x")
                    n.left = float(number(where, -kFar, kFar));
                else if (key == "y")
                    n.top = float(number(where, -kFar, kFar));
                else
                    return false;
                return true;
            });
            chart_.notes.push_back(std::move(n));
        });
    }

    // ---- What can only be checked once the chart's size is known.

    void checkRepeatsAndLines() {
        const DocumentSetup& d = chart_.document;
        for (size_t i = 0; i < d.repeats.size(); ++i) {
            const RepeatBox& b = d.repeats[i];
            // Both ends 0 is accepted as a pair; otherwise the range starts at 1, does not run
            // backwards and ends within the limit. Example: rows 3 to 5 in a 4-row chart are
            // refused.
            const auto inside = [](int a, int z, int limit) {
                return (a == 0 && z == 0) || (a >= 1 && z >= a && z <= limit);
            };
            if (!inside(b.firstRow, b.lastRow, d.rows) || !inside(b.firstCol, b.lastCol, d.cols))
                wrong("repeats[" + std::to_string(i) + "]", "lies outside the chart's " +
                                                                std::to_string(d.rows) + " rows and " +
                                                                std::to_string(d.cols) + " columns");
        }
        // Starting at 1 skips the placeholder, and the message subtracts 1 so it names the JSON
        // item; lower bounds were already held to 1 by readLines.
        for (size_t i = 1; i < chart_.lines.size(); ++i) {
            const ChartLine& l = chart_.lines[i];
            if (l.startRow > d.rows || l.endRow > d.rows || l.startCol > d.cols || l.endCol > d.cols)
                wrong("lines[" + std::to_string(i - 1) + "]", "lies outside the chart's " +
                                                                  std::to_string(d.rows) + " rows and " +
                                                                  std::to_string(d.cols) + " columns");
        }
    }

    void placeCells() {
        const int rows = chart_.document.rows, cols = chart_.document.cols;
        // The grid is allocated at the meta's size whether or not rows were given; without rows
        // every cell keeps its default.
        chart_.cells.allocate(rows, cols);
        if (!rowsGiven_)
            return;
        // The row count is checked before any cell is written, and each row's length below, so a
        // ragged list is refused rather than padded.
        if (rows_.size() != size_t(rows))
            wrong("cells.rows",
                  "has " + std::to_string(rows_.size()) + " rows; the chart has " + std::to_string(rows));
        // Each key entry is checked before it becomes a cell text: texts are
        // kept for the program's life.
        std::vector<std::pair<CellText, CellText>> texts;
        texts.reserve(key_.size());
        for (size_t k = 0; k < key_.size(); ++k) {
            const KeyEntry& e = key_[k];
            // Colours need no check here: cellColor already turned every non-empty text other than
            // "skip" into a decimal value from a parsed hex colour.
            if (!e.symbol.empty() && !validCellSymbolText(e.symbol, chart_.document.stitches))
                wrong("cells.key[" + std::to_string(k) + "].symbol",
                      "\"" + e.symbol + "\" is no symbol of the stitch table or of the chart's own stitches");
            texts.emplace_back(CellText(e.color), CellText(e.symbol));
        }
        for (int r = 1; r <= rows; ++r) {
            const std::vector<uint32_t>& row = rows_[size_t(r - 1)];
            const std::string at = "cells.rows[" + std::to_string(r - 1) + "]";
            if (row.size() != size_t(cols))
                wrong(at, "has " + std::to_string(row.size()) + " cells; the chart has " +
                              std::to_string(cols) + " columns");
            for (int c = 1; c <= cols; ++c) {
                const uint32_t k = row[size_t(c - 1)];
                // Example: with three key entries, a cell of 3 is refused as "is 3, past the end
                // of cells.key".
                if (k >= texts.size())
                    wrong(at + "[" + std::to_string(c - 1) + "]",
                          "is " + std::to_string(k) + ", past the end of cells.key");
                chart_.cells(r, c).color = texts[k].first;
                chart_.cells(r, c).symbol = texts[k].second;
            }
        }
    }

    // A chart written without a palette gets the colours its cells use, in
    // the order they first appear, so its legend lists them.
    void paletteFromCells() {
        std::set<std::string> seen;
        const CellGrid& g = chart_.cells;
        for (int r = 1; r <= chart_.document.rows; ++r)
            for (int c = 1; c <= chart_.document.cols; ++c) {
                const std::string& t = g(r, c).color;
                // Empty and "skip" cells add nothing, and the set keeps only each colour's first
                // appearance in row-major order.
                if (t.empty() || t == "skip" || !seen.insert(t).second)
                    continue;
                // The cap is checked before adding, so at most kMaxDocumentColors are derived.
                if (chart_.paletteColors.size() == size_t(kMaxDocumentColors))
                    wrong("cells", "use more than " + std::to_string(kMaxDocumentColors) +
                                       " colors, more than a palette holds");
                // stol cannot fail here: the text was written by cellColor from a parsed hex
                // colour.
                chart_.paletteColors.push_back(LegendItem{kTrue16, "", ColorValue(std::stol(t))});
            }
    }

    // One reader walks the text once; every read method advances it.
    JsonReader j_;
    Chart chart_;
    // Keys of the meta fields given, for the required-field check in load.
    std::set<std::string> metaSeen_;
    // Whether "palette_colors" appeared at all, which decides whether paletteFromCells runs.
    bool paletteGiven_ = false;
    // Whether "cells.rows" appeared; without it placeCells leaves the grid at its defaults.
    bool rowsGiven_ = false;
    // Key entries and raw rows are collected while reading and joined in placeCells once the size
    // and the stitches are known.
    std::vector<KeyEntry> key_;
    std::vector<std::vector<uint32_t>> rows_;
};

} // namespace

Chart readDocumentJson(std::string_view text) {
    // First the syntax, so a broken text is called what it is, then the
    // form's name and version, before any value is judged.
    try {
        // This first pass only skips through the text, so a syntax error anywhere is reported as
        // JSON before any content is judged.
        JsonReader j(text);
        j.skipValue();
        j.expectEnd();
    } catch (const JsonError& e) {
        refuse(std::string("This is not valid JSON: ") + e.what() + ".");
    }
    const std::string notOurs = "This JSON is not a Tessarine chart: it needs \"format\": \"" +
                                std::string(kDocumentJsonFormat) + "\" and a \"version\".";
    // A fresh reader starts over; this pass looks only at the top-level format and version and
    // skips every other value.
    JsonReader j(text);
    if (j.peek() != JsonReader::Kind::Object)
        refuse(notOurs);
    std::string format;
    double version = 0;
    j.beginObject();
    std::string key;
    while (j.nextMember(key)) {
        // A format or version of the wrong type is skipped, counts as missing and gets the same
        // not-a-chart sentence.
        if (key == "format" && j.peek() == JsonReader::Kind::String)
            format = j.readString();
        else if (key == "version" && j.peek() == JsonReader::Kind::Number)
            version = j.readNumber();
        else
            j.skipValue();
    }
    // The version must be a whole number of at least 1: 0 or 1.5 are refused as not a chart, while
    // a larger whole number gets its own message below.
    if (format != kDocumentJsonFormat || version < 1 || version != std::floor(version))
        refuse(notOurs);
    if (version > kDocumentJsonVersion)
        refuse("This chart was written by a newer version of Tessarine (JSON form " + numberJson(version) +
               "). This version reads JSON forms up to " + std::to_string(kDocumentJsonVersion) + ".");

    // Loader reads the text a third time from the start; the syntax is already known sound, so its
    // failures are ProcessErrors naming the place.
    Chart chart = Loader(text).load();
    // Limits on the chart as a whole come after loading, once its size and colours are known.
    if (const std::string problem = documentLimitProblem(chart); !problem.empty())
        refuse("This chart cannot be loaded: " + problem);
    // What is loaded must save and open again; the file's own rules have the
    // last word on that (the checks above name the place in the JSON first).
    try {
        (void)encodeDocument(chart);
    } catch (const ProcessError& e) {
        // The encoding is a trial whose bytes are discarded; its refusal's description is
        // appended, so the user reads the file format's own reason.
        refuse("This chart cannot be loaded. " + e.description());
    }
    return chart;
}

} // namespace tess
