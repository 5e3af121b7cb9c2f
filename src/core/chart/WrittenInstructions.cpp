// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/WrittenInstructions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "chart/SymbolTable.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

constexpr std::string_view kNoColourDescription = "no colour (cells left blank)";
constexpr int kUnknownRank = 1000;

// One way of working a stitch as this chart writes it: a table entry on one
// side, a numbered symbol with its legend text, or a key nobody knows.
struct Form {
    std::string id;
    std::string text;
    std::string meaning;
    int rank = 0;
    int sub = 0;            // 0 right side, 1 wrong side
    bool countable = false; // k and p carry their count ("k3")
    bool asDrawn = false;   // a numbered symbol on a wrong-side row
    int keyForm = -1;       // the form the stitch key explains it by
    bool used = false;
};

// A stitch as the knitter meets it: one cell, or every cell of one cable.
struct Unit {
    int form;
    int colour;
    int takes;
    int makes;
};

struct Run {
    int form;
    int colour;
    int count;
    int takes;
    int makes;
    bool operator==(const Run& o) const { return form == o.form && colour == o.colour && count == o.count; }
};

// "cable3leftleft_cell2" is "cable3leftleft", part 2; keys without a part are
// themselves, part 0.
std::string_view splitPart(std::string_view key, int& part) {
    part = 0;
    if (key.size() > 6 && key.substr(key.size() - 6, 5) == "_cell") {
        const char digit = key.back();
        if (digit >= '1' && digit <= '3') {
            part = digit - '0';
            return key.substr(0, key.size() - 6);
        }
    }
    return key;
}

std::string hexOf(const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return text;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(*v & 0xFF),
                  static_cast<unsigned>((*v >> 8) & 0xFF), static_cast<unsigned>((*v >> 16) & 0xFF));
    return buf;
}

// A legend text fit to stand in a list: one line, in double quotes, its own
// double quotes turned into single ones so nothing inside can end it.
std::string quoted(const std::string& legendText) {
    std::string text = oneLineDescription(legendText);
    std::replace(text.begin(), text.end(), '"', '\'');
    return '"' + text + '"';
}

std::string stitches(int n) {
    return std::to_string(n) + (n == 1 ? " st" : " sts");
}

class Writer {
  public:
    Writer(const Chart& chart, const InstructionOptions& options) : chart_(chart), options_(options) {}

    Instructions run() {
        Instructions out;
        if (!findArea())
            return out;
        findColours(out);
        const int rowCount = bottom_ - top_ + 1;
        out.rows.reserve(static_cast<size_t>(rowCount));
        std::vector<Unit> units;
        std::vector<Run> runs;
        std::vector<std::string> unitWarnings;
        for (int n = 1; n <= rowCount; ++n) {
            InstructionRow row;
            row.number = n;
            row.sheetRow = bottom_ + 1 - n;
            row.side = options_.inTheRound                            ? RowSide::Round
                       : ((n % 2 == 1) != options_.firstRowWrongSide) ? RowSide::RS
                                                                      : RowSide::WS;
            const bool ws = row.side == RowSide::WS;
            unitWarnings.clear();
            readRow(row.sheetRow, ws, units, unitWarnings);
            if (!ws) {
                std::reverse(units.begin(), units.end());
                std::reverse(unitWarnings.begin(), unitWarnings.end());
            }
            runs.clear();
            for (const Unit& u : units) {
                row.stitchesIn += u.takes;
                row.stitchesOut += u.makes;
                if (!runs.empty() && runs.back().form == u.form && runs.back().colour == u.colour) {
                    ++runs.back().count;
                    runs.back().takes += u.takes;
                    runs.back().makes += u.makes;
                } else {
                    runs.push_back({u.form, u.colour, 1, u.takes, u.makes});
                }
            }
            for (const Run& r : runs) {
                Form& f = forms_[static_cast<size_t>(r.form)];
                f.used = true;
                row.stitches.push_back({f.id, f.text, r.count, r.colour, r.takes, r.makes});
            }
            row.warnings = std::move(unitWarnings);
            unitWarnings = {};
            if (n > 1 && row.stitchesIn != out.rows.back().stitchesOut)
                row.warnings.push_back("takes " + stitches(row.stitchesIn) + "; the row below made " +
                                       std::to_string(out.rows.back().stitchesOut));
            row.line = rowLine(row, runs, out.colours);
            out.rows.push_back(std::move(row));
        }
        buildKey(out);
        return out;
    }

  private:
    // The rows and columns to write; false when there are none.
    bool findArea() {
        const CellGrid& cells = chart_.cells;
        if (cells.rows() < 1 || cells.cols() < 1)
            return false;
        if (options_.top > 0) {
            top_ = std::max(1, std::min(options_.top, options_.bottom));
            bottom_ = std::min(cells.rows(), std::max(options_.top, options_.bottom));
            left_ = std::max(1, std::min(options_.left, options_.right));
            right_ = std::min(cells.cols(), std::max(options_.left, options_.right));
            return top_ <= bottom_ && left_ <= right_;
        }
        if (options_.wholeSheet) {
            top_ = left_ = 1;
            bottom_ = cells.rows();
            right_ = cells.cols();
            return true;
        }
        top_ = cells.rows() + 1;
        left_ = cells.cols() + 1;
        bottom_ = right_ = 0;
        for (int r = 1; r <= cells.rows(); ++r)
            for (int c = 1; c <= cells.cols(); ++c) {
                const GridCell& cell = cells(r, c);
                if (cell.symbol.empty() && (cell.color.empty() || cell.color == "skip"))
                    continue;
                top_ = std::min(top_, r);
                bottom_ = std::max(bottom_, r);
                left_ = std::min(left_, c);
                right_ = std::max(right_, c);
            }
        return bottom_ > 0;
    }

    static const std::string& colourText(const GridCell& cell) {
        static const std::string none;
        return cell.color == "skip" ? none : cell.color.str();
    }

    // MC is the colour most cells of the area carry, CC1, CC2... follow by use
    // (ties: the one met first from the bottom row up). Colourwork only where
    // some cell carries a colour; cells without one are then a colour too.
    void findColours(Instructions& out) {
        struct Seen {
            std::string value;
            long cells;
            int first;
        };
        std::vector<Seen> seen;
        bool any = false;
        int order = 0;
        for (int r = bottom_; r >= top_; --r)
            for (int c = left_; c <= right_; ++c) {
                const std::string& value = colourText(chart_.cells(r, c));
                any = any || !value.empty();
                auto it =
                    std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.value == value; });
                if (it == seen.end())
                    seen.push_back({value, 1, order++});
                else
                    ++it->cells;
            }
        if (!any)
            return;
        std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
            return a.cells != b.cells ? a.cells > b.cells : a.first < b.first;
        });
        for (size_t k = 0; k < seen.size(); ++k) {
            ColourLine line;
            line.name = k == 0 ? "MC" : "CC" + std::to_string(k);
            line.value = seen[k].value;
            line.hex = seen[k].value.empty() ? std::string() : hexOf(seen[k].value);
            line.description = colourDescription(seen[k].value, line.hex);
            line.cells = seen[k].cells;
            out.colours.push_back(std::move(line));
        }
        colourValues_.clear();
        for (const ColourLine& l : out.colours)
            colourValues_.push_back(l.value);
    }

    std::string colourDescription(const std::string& value, const std::string& hex) const {
        if (value.empty())
            return std::string(kNoColourDescription);
        const std::optional<long> v = parseInteger(value);
        if (v)
            for (const LegendItem& item : chart_.paletteColors)
                if (item.color == *v) {
                    std::string text = oneLineDescription(item.description);
                    if (!text.empty())
                        return text;
                }
        return hex;
    }

    int colourOf(const GridCell& cell) const {
        if (colourValues_.empty())
            return -1;
        const std::string& value = colourText(cell);
        for (size_t k = 0; k < colourValues_.size(); ++k)
            if (colourValues_[k] == value)
                return static_cast<int>(k);
        return -1;
    }

    // The cells of one sheet row as stitches, left to right.
    void readRow(int r, bool ws, std::vector<Unit>& units, std::vector<std::string>& warnings) {
        units.clear();
        const CellGrid& cells = chart_.cells;
        for (int c = left_; c <= right_; ++c) {
            const GridCell& cell = cells(r, c);
            int part = 0;
            const std::string_view bare = splitPart(cell.symbol, part);
            const StitchEntry* e = lookup(bare);
            if (e && part > 0 && e->kind != StitchKind::Cable)
                e = nullptr; // "dash_cell2": only cables have parts
            if (!e) {
                warnings.push_back("unknown symbol " + quoted(cell.symbol));
                units.push_back({unknownForm(cell.symbol), colourOf(cell), 1, 1});
                continue;
            }
            if (e->kind == StitchKind::NoStitch)
                continue;
            int width = 1;
            if (e->kind == StitchKind::Cable) {
                // The cells of one cable follow each other part by part.
                const int first = std::max(part, 1);
                int last = first;
                while (c + 1 <= right_ && width < e->takes) {
                    int nextPart = 0;
                    if (splitPart(cells(r, c + 1).symbol, nextPart) != bare || nextPart != last + 1)
                        break;
                    ++c;
                    ++width;
                    ++last;
                }
                if (first != 1 || width != e->takes)
                    warnings.push_back(std::string(e->rs.text) + " is cut short: " + std::to_string(width) +
                                       " of its " + std::to_string(e->takes) + " cells");
            } else {
                width = 0; // single cells take and make what the table says
            }
            const int form = formOf(*e, ws);
            if (form < 0)
                warnings.push_back(std::string(e->rs.text) + " has no wrong-side form; worked as drawn");
            units.push_back({form < 0 ? formOf(*e, false) : form, colourOf(cell), width ? width : e->takes,
                             width ? width : e->makes});
        }
    }

    const StitchEntry* lookup(std::string_view bare) {
        if (bare.empty())
            return &blankStitch();
        if (lastEntry_ && bare == lastKey_)
            return lastEntry_;
        lastEntry_ = findStitch(bare);
        lastKey_ = lastEntry_ ? lastEntry_->key : std::string_view();
        return lastEntry_;
    }

    // The form of a table entry on one side, made once; -1 for a side the
    // stitch has no sound form for.
    int formOf(const StitchEntry& e, bool ws) {
        if (e.kind == StitchKind::Numbered)
            return numberedForm(e, ws);
        const auto slot = static_cast<size_t>(&e - stitchTableBegin());
        if (slot >= kSlots)
            return -1;
        int& known = (ws ? wsForms_ : rsForms_)[slot];
        if (known == 0) {
            const StitchForm& f = ws ? e.ws : e.rs;
            if (f.id.empty()) {
                known = -1;
            } else {
                Form form;
                form.id = f.id;
                form.text = f.text;
                form.meaning = f.meaning;
                form.rank = e.rank;
                form.sub = ws ? 1 : 0;
                form.countable = f.id == "k" || f.id == "p";
                // The key starts with k and p, whichever symbols gave them.
                if (form.countable) {
                    form.rank = 0;
                    form.sub = f.id == "k" ? 0 : 1;
                }
                known = addForm(std::move(form)) + 1;
            }
        }
        return known < 0 ? -1 : known - 1;
    }

    // A numbered symbol prints its legend text; two that read alike are told
    // apart by their numbers.
    int numberedForm(const StitchEntry& e, bool ws) {
        const int digit = e.key.back() - '0';
        const size_t k = static_cast<size_t>(digit - 1);
        int& known = (ws ? numberedWs_ : numberedRs_)[k];
        if (known)
            return known - 1;
        if (numberedText_[0].empty())
            nameNumbered();
        Form rs;
        rs.id = rs.text = numberedText_[k];
        rs.meaning =
            "numbered symbol " + std::to_string(digit) + ": your own stitch, as the chart's legend says";
        rs.rank = e.rank;
        if (!numberedRs_[k])
            numberedRs_[k] = addForm(std::move(rs)) + 1;
        if (!ws)
            return numberedRs_[k] - 1;
        Form f;
        f.id = f.text = numberedText_[k] + ' ' + std::string(kAsDrawnText);
        f.rank = e.rank;
        f.sub = 1;
        f.asDrawn = true;
        f.keyForm = numberedRs_[k] - 1;
        known = addForm(std::move(f)) + 1;
        return known - 1;
    }

    void nameNumbered() {
        std::array<std::string, 9> plain;
        for (size_t k = 0; k < 9; ++k) {
            std::string text;
            const PaletteSymbol& p = kPaletteSymbols[kPaletteSymbols.size() - 9 + k];
            for (const SymbolItem& item : chart_.paletteSymbols)
                if (item.symbolKey == p.legendKey) {
                    text = oneLineDescription(item.description);
                    break;
                }
            plain[k] = quoted(text.empty() ? "symbol " + std::to_string(k + 1) : text);
        }
        for (size_t k = 0; k < 9; ++k) {
            numberedText_[k] = plain[k];
            for (size_t j = 0; j < 9; ++j)
                if (j != k && plain[j] == plain[k]) {
                    numberedText_[k] += " (" + std::to_string(k + 1) + ')';
                    break;
                }
        }
    }

    int unknownForm(const std::string& key) {
        const std::string text = quoted(key);
        for (size_t k = 0; k < forms_.size(); ++k)
            if (forms_[k].rank == kUnknownRank && forms_[k].text == text)
                return static_cast<int>(k);
        Form f;
        f.id = f.text = text;
        f.meaning = "a symbol this program does not know, worked as 1 st";
        f.rank = kUnknownRank;
        return addForm(std::move(f));
    }

    int addForm(Form form) {
        // k is the blank cell on one side and the purl symbol on the other: one stitch.
        for (size_t k = 0; k < forms_.size(); ++k)
            if (forms_[k].id == form.id && forms_[k].meaning == form.meaning && !form.asDrawn) {
                forms_[k].rank = std::min(forms_[k].rank, form.rank);
                forms_[k].sub = std::min(forms_[k].sub, form.sub);
                return static_cast<int>(k);
            }
        form.keyForm = form.keyForm < 0 ? static_cast<int>(forms_.size()) : form.keyForm;
        forms_.push_back(std::move(form));
        return static_cast<int>(forms_.size()) - 1;
    }

    std::string runText(const Run& r, const std::vector<ColourLine>& colours) const {
        const Form& f = forms_[static_cast<size_t>(r.form)];
        std::string colour;
        if (r.colour >= 0 && !oneColour_)
            colour = ' ' + colours[static_cast<size_t>(r.colour)].name;
        if (f.countable)
            return f.text + std::to_string(r.count) + colour;
        if (r.count == 1)
            return f.text + colour;
        return '[' + f.text + colour + "] " + std::to_string(r.count) + " times";
    }

    // The runs joined, the longest repeat written once: "p1, *k2, p2; rep from
    // * to last 2 sts, k2".
    std::string body(const std::vector<Run>& runs, const std::vector<ColourLine>& colours) {
        const int n = static_cast<int>(runs.size());
        int bestStart = 0, bestLength = 0, bestTimes = 0, bestSaved = 0;
        // matches[i]: how many runs from i on equal the run `length` further on.
        matches_.assign(static_cast<size_t>(n) + 1, 0);
        for (int length = 2; length * 2 <= n; ++length) {
            matches_[static_cast<size_t>(n - length)] = 0;
            for (int i = n - length - 1; i >= 0; --i)
                matches_[static_cast<size_t>(i)] =
                    runs[static_cast<size_t>(i)] == runs[static_cast<size_t>(i + length)]
                        ? matches_[static_cast<size_t>(i) + 1] + 1
                        : 0;
            for (int start = 0; start + 2 * length <= n; ++start) {
                const int times = 1 + matches_[static_cast<size_t>(start)] / length;
                const int saved = (times - 1) * length;
                if (times >= 2 && saved > bestSaved) {
                    bestStart = start;
                    bestLength = length;
                    bestTimes = times;
                    bestSaved = saved;
                }
            }
        }
        std::string text;
        auto add = [&](int from, int to) {
            for (int k = from; k < to; ++k) {
                if (!text.empty() && text.back() != '*')
                    text += ", ";
                text += runText(runs[static_cast<size_t>(k)], colours);
            }
        };
        if (bestTimes < 2) {
            add(0, n);
            return text;
        }
        add(0, bestStart);
        if (!text.empty())
            text += ", ";
        text += '*';
        add(bestStart, bestStart + bestLength);
        text += "; rep from *";
        const int tailFrom = bestStart + bestLength * bestTimes;
        int tailTakes = 0;
        for (int k = tailFrom; k < n; ++k)
            tailTakes += runs[static_cast<size_t>(k)].takes;
        if (tailFrom == n) {
            text += " to end";
        } else {
            text += tailTakes > 0 ? " to last " + std::string(tailTakes == 1 ? "st" : stitches(tailTakes))
                                  : std::string(" to end");
            add(tailFrom, n);
        }
        return text;
    }

    std::string rowLine(const InstructionRow& row, const std::vector<Run>& runs,
                        const std::vector<ColourLine>& colours) {
        std::string line = row.side == RowSide::Round ? "Round " + std::to_string(row.number) + ": "
                                                      : "Row " + std::to_string(row.number) +
                                                            (row.side == RowSide::RS ? " (RS): " : " (WS): ");
        // A row in one colour names it once, up front.
        oneColour_ = !runs.empty() && runs.front().colour >= 0 &&
                     std::all_of(runs.begin(), runs.end(),
                                 [&](const Run& r) { return r.colour == runs.front().colour; });
        if (oneColour_)
            line += "with " + colours[static_cast<size_t>(runs.front().colour)].name + ", ";
        line += runs.empty() ? std::string("no stitches") : body(runs, colours);
        line += " (" + stitches(row.stitchesOut) + ')';
        for (const std::string& w : row.warnings)
            line += " [warning: " + w + ']';
        return line;
    }

    void buildKey(Instructions& out) {
        std::vector<int> shown;
        bool asDrawn = false;
        for (const Form& f : forms_) {
            if (!f.used)
                continue;
            asDrawn = asDrawn || f.asDrawn;
            if (std::find(shown.begin(), shown.end(), f.keyForm) == shown.end())
                shown.push_back(f.keyForm);
        }
        std::sort(shown.begin(), shown.end(), [this](int a, int b) {
            const Form& x = forms_[static_cast<size_t>(a)];
            const Form& y = forms_[static_cast<size_t>(b)];
            if (x.rank != y.rank)
                return x.rank < y.rank;
            if (x.sub != y.sub)
                return x.sub < y.sub;
            return x.text < y.text;
        });
        // k and p are both the blank cell's and the purl symbol's forms; list each once.
        std::vector<std::string> ids;
        for (int k : shown) {
            const Form& f = forms_[static_cast<size_t>(k)];
            if (std::find(ids.begin(), ids.end(), f.id) != ids.end())
                continue;
            ids.push_back(f.id);
            out.key.push_back({f.text, f.id, f.meaning});
        }
        if (asDrawn)
            out.key.push_back(
                {std::string(kAsDrawnText), std::string(kAsDrawnText), std::string(kAsDrawnMeaning)});
    }

    static constexpr size_t kSlots = 17;

    const Chart& chart_;
    const InstructionOptions& options_;
    int top_ = 0, left_ = 0, bottom_ = 0, right_ = 0;
    std::vector<std::string> colourValues_;
    std::vector<Form> forms_;
    std::array<int, kSlots> rsForms_{};
    std::array<int, kSlots> wsForms_{};
    std::array<int, 9> numberedRs_{};
    std::array<int, 9> numberedWs_{};
    std::array<std::string, 9> numberedText_{};
    std::vector<int> matches_;
    bool oneColour_ = false;
    const StitchEntry* lastEntry_ = nullptr;
    std::string_view lastKey_;
};

const char* sideName(RowSide side) {
    switch (side) {
    case RowSide::RS:
        return "RS";
    case RowSide::WS:
        return "WS";
    case RowSide::Round:
        break;
    }
    return "round";
}

} // namespace

Instructions writeInstructions(const Chart& chart, const InstructionOptions& options) {
    return Writer(chart, options).run();
}

std::string instructionsText(const Instructions& in) {
    if (in.rows.empty())
        return {};
    std::string text = "Cast on " + stitches(in.rows.front().stitchesIn) + ".\n";
    for (const InstructionRow& row : in.rows)
        text += row.line + '\n';
    text += "\nStitch key\n";
    for (const KeyLine& k : in.key)
        text += k.abbr + ": " + k.meaning + '\n';
    for (const ColourLine& c : in.colours)
        text += c.name + ": " + c.description +
                (c.hex.empty() || c.hex == c.description ? "" : " (" + c.hex + ')') + '\n';
    return text;
}

void writeInstructionsJson(const Instructions& in, std::ostream& out) {
    out << "{\n  \"rows\": [";
    for (size_t r = 0; r < in.rows.size(); ++r) {
        const InstructionRow& row = in.rows[r];
        out << (r ? ",\n    " : "\n    ") << "{\"row\": " << row.number << ", \"side\": \""
            << sideName(row.side) << "\", \"stitches\": [";
        for (size_t k = 0; k < row.stitches.size(); ++k) {
            const StitchRun& s = row.stitches[k];
            out << (k ? ", " : "") << "{\"abbr\": ";
            writeJsonString(out, s.abbr);
            out << ", \"count\": " << s.count;
            if (s.colour >= 0) {
                out << ", \"colour\": ";
                writeJsonString(out, in.colours[static_cast<size_t>(s.colour)].name);
            }
            out << '}';
        }
        out << "], \"stitchesIn\": " << row.stitchesIn << ", \"stitchesOut\": " << row.stitchesOut
            << ", \"warnings\": [";
        for (size_t k = 0; k < row.warnings.size(); ++k) {
            out << (k ? ", " : "");
            writeJsonString(out, row.warnings[k]);
        }
        out << "]}";
    }
    out << (in.rows.empty() ? "],\n" : "\n  ],\n") << "  \"key\": [";
    for (size_t k = 0; k < in.key.size(); ++k) {
        out << (k ? ",\n    " : "\n    ") << "{\"abbr\": ";
        writeJsonString(out, in.key[k].id);
        out << ", \"meaning\": ";
        writeJsonString(out, in.key[k].meaning);
        out << '}';
    }
    out << (in.key.empty() ? "],\n" : "\n  ],\n") << "  \"colours\": [";
    for (size_t k = 0; k < in.colours.size(); ++k) {
        const ColourLine& c = in.colours[k];
        out << (k ? ",\n    " : "\n    ") << "{\"name\": ";
        writeJsonString(out, c.name);
        out << ", \"colour\": ";
        writeJsonString(out, c.value);
        out << ", \"hex\": ";
        writeJsonString(out, c.hex);
        out << ", \"description\": ";
        writeJsonString(out, c.description);
        out << ", \"cells\": " << c.cells << '}';
    }
    out << (in.colours.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

std::string writtenInstructions(const Chart& chart, const InstructionOptions& options) {
    return instructionsText(writeInstructions(chart, options));
}

} // namespace tess
