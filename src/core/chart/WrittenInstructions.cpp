// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/WrittenInstructions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "chart/RepeatBoxes.h"
#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "chart/SymbolTable.h"
#include "chart/UserStitches.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

constexpr std::string_view kBackground = "background";
constexpr std::string_view kDash = "\u2013"; // between the ends of a range of rows
constexpr int kUnknownRank = 1000;
constexpr int kUserRank = 900;

// One way of working a stitch as this chart writes it: a table entry on one
// side, a numbered symbol with its legend text, a document's own stitch, or a
// key nobody knows.
struct Form {
    std::string id;
    std::string text;
    std::string meaning;
    int rank = 0;
    int sub = 0;            // 0 right side, 1 wrong side
    bool countable = false; // k and p carry their count ("k3")
    bool asDrawn = false;   // a numbered or own symbol on a wrong-side row, given as drawn
    bool special = false;   // explained under "Special stitches"
    bool cableNeedle = false;
    int keyForm = -1; // the form the stitch key explains it by
    bool used = false;
};

// What a cell's symbol text means, worked out once for each distinct text.
struct SymbolInfo {
    bool done = false;
    const StitchEntry* entry = nullptr; // table entries, the blank cell and the numbered symbols
    const UserStitch* user = nullptr;
    int part = 0;
    bool unknown = false;    // no stitch has the key, or a one-cell stitch carries a part
    int forms[2] = {-2, -2}; // right side, wrong side; -2 not yet made, -1 none
};

// A stitch as the knitter meets it: one cell, or every cell of one cable.
struct Unit {
    int form;
    int colour;
    int takes;
    int makes;
    int col;   // the first cell's column
    int width; // cells
    bool operator==(const Unit&) const = default;
};

struct Run {
    int form;
    int colour;
    int count;
    int takes;
    int makes;
    bool operator==(const Run& o) const { return form == o.form && colour == o.colour && count == o.count; }
};

// A column repeat as it lies on the rows that share it: columns lo..hi are
// `times` copies of `width` columns.
struct Region {
    int lo = 0, hi = 0, width = 0, times = 0;
    int box = -1;                  // index into the chart's repeat boxes
    int firstRow = 0, lastRow = 0; // cell rows it applies to
};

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

std::string range(int a, int b) {
    return a == b ? std::to_string(a)
                  : std::to_string(std::min(a, b)) + std::string(kDash) + std::to_string(std::max(a, b));
}

// 20 for 20.0, 22.5 for 22.5.
std::string number(double v) {
    char buf[32];
    if (std::abs(v - std::round(v)) < 1e-6)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string countOf(int n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

class Writer {
  public:
    Writer(const Chart& chart, const InstructionOptions& options)
        : chart_(chart), options_(options), cells_(chart.cells), document_(chart.isDocument()) {}

    Instructions run() {
        Instructions out;
        if (!findArea())
            return out;
        findColours(out);
        findRegions();
        const int rowCount = bottom_ - top_ + 1;
        out.rows.reserve(static_cast<size_t>(rowCount));
        for (int n = 0; n < rowCount; ++n) {
            const int r = bottom_ - n;
            InstructionRow row;
            row.number = numberOf(r);
            row.sheetRow = r;
            const bool odd = row.number % 2 != 0;
            row.side = options_.inTheRound                   ? RowSide::Round
                       : (odd != options_.firstRowWrongSide) ? RowSide::RS
                                                             : RowSide::WS;
            writeRow(row, out);
            out.rows.push_back(std::move(row));
        }
        group(out);
        buildKey(out);
        assemble(out);
        return out;
    }

  private:
    // ---- The area ----------------------------------------------------------

    // The rows and columns to write; false when there are none.
    bool findArea() {
        const CellGrid& cells = cells_;
        if (cells.rows() < 1 || cells.cols() < 1)
            return false;
        if (options_.top > 0) {
            selection_ = true;
            top_ = std::max(1, std::min(options_.top, options_.bottom));
            bottom_ = std::min(cells.rows(), std::max(options_.top, options_.bottom));
            left_ = std::max(1, std::min(options_.left, options_.right));
            right_ = std::min(cells.cols(), std::max(options_.left, options_.right));
            return top_ <= bottom_ && left_ <= right_;
        }
        if (options_.wholeSheet || document_) {
            whole_ = true;
            top_ = left_ = 1;
            bottom_ = cells.rows();
            right_ = cells.cols();
            return true;
        }
        top_ = cells.rows() + 1;
        left_ = cells.cols() + 1;
        bottom_ = right_ = 0;
        const CellText skip("skip");
        for (int r = 1; r <= cells.rows(); ++r) {
            const GridCell* row = &cells(r, 0);
            for (int c = 1; c <= cells.cols(); ++c) {
                const GridCell& cell = row[c];
                if (cell.symbol.empty() && (cell.color.empty() || cell.color == skip))
                    continue;
                top_ = std::min(top_, r);
                bottom_ = std::max(bottom_, r);
                left_ = std::min(left_, c);
                right_ = std::max(right_, c);
            }
        }
        return bottom_ > 0;
    }

    // A document's rows keep the chart's numbers; a sheet's count from 1 at
    // the bottom of what is written.
    int numberOf(int r) const { return document_ ? cells_.rows() - r + 1 : bottom_ - r + 1; }
    int chartRowNumber(int r) const { return cells_.rows() - r + 1; }
    int chartColNumber(int c) const { return cells_.cols() - c + 1; }

    std::string areaLine() const {
        const std::string what = document_ ? "chart" : "sheet";
        const std::string rows = range(chartRowNumber(bottom_), chartRowNumber(top_));
        const std::string cols = range(chartColNumber(right_), chartColNumber(left_));
        const bool oneRow = top_ == bottom_, oneCol = left_ == right_;
        std::string where =
            (oneRow ? "row " : "rows ") + rows + " and " + (oneCol ? "column " : "columns ") + cols;
        std::string line;
        if (selection_)
            line = "Written from the selection: " + what + ' ' + where;
        else if (whole_)
            line = "Written from the whole " + what + ": " + where;
        else
            line = "Written from the drawn area: sheet " + where;
        if (!document_)
            line += "; Row 1 is sheet row " + std::to_string(chartRowNumber(bottom_));
        line += '.';
        if (!selection_ && !whole_) {
            const int below = cells_.rows() - bottom_, above = top_ - 1;
            const int onRight = cells_.cols() - right_, onLeft = left_ - 1;
            std::vector<std::string> parts;
            auto pair = [](int a, const char* aWhere, int b, const char* bWhere, const char* one,
                           const char* many) -> std::string {
                if (a > 0 && b > 0)
                    return countOf(a, one, many) + ' ' + aWhere + " and " + std::to_string(b) + ' ' + bWhere;
                if (a > 0)
                    return countOf(a, one, many) + ' ' + aWhere;
                if (b > 0)
                    return countOf(b, one, many) + ' ' + bWhere;
                return {};
            };
            const std::string rowsOut = pair(below, "below it", above, "above it", "blank row", "blank rows");
            const std::string colsOut =
                pair(onRight, "on its right", onLeft, "on its left", "blank column", "blank columns");
            if (!rowsOut.empty() || !colsOut.empty())
                line += " Left out: " + rowsOut + (!rowsOut.empty() && !colsOut.empty() ? ", " : "") +
                        colsOut + '.';
        }
        return line;
    }

    std::string gaugeLine() const {
        double sts = 0, rows = 0;
        if (document_) {
            sts = chart_.document.stitchesPerInch;
            rows = chart_.document.rowsPerInch;
        } else {
            if (chart_.settings.stitchesIndex < 0 || chart_.settings.rowsIndex < 0)
                return {};
            sts = chart_.settings.stitchesIndex + 3;
            rows = chart_.settings.rowsIndex + 3;
        }
        if (!(sts > 0) || !(rows > 0))
            return {};
        return "Gauge: " + number(4 * sts) + " sts and " + number(4 * rows) +
               (options_.inTheRound ? " rnds" : " rows") + " = 4\" (10 cm).";
    }

    // ---- Colours -----------------------------------------------------------

    static inline const CellText kNone;

    static const CellText& colourText(const GridCell& cell) {
        static const CellText skip("skip");
        return cell.color == skip ? kNone : cell.color;
    }

    // MC is the colour most cells of the area carry, CC1, CC2... follow by use
    // (ties: the one met first from the bottom row up). Colourwork only where
    // some cell carries a colour; cells without one are then a colour too.
    void findColours(Instructions& out) {
        struct Seen {
            CellText value;
            long cells;
            int first;
        };
        std::vector<Seen> seen;
        // Where each colour text stands in `seen`, by the text's number.
        std::vector<int> at;
        bool any = false;
        int order = 0;
        const CellText skip("skip");
        for (int r = bottom_; r >= top_; --r) {
            const GridCell* row = &cells_(r, 0);
            for (int c = left_; c <= right_; ++c) {
                const CellText& value = row[c].color == skip ? kNone : row[c].color;
                const uint32_t id = value.id();
                any = any || id != 0;
                if (id >= at.size())
                    at.resize(id + 1, -1);
                if (at[id] < 0) {
                    at[id] = static_cast<int>(seen.size());
                    seen.push_back({value, 0, order++});
                }
                ++seen[static_cast<size_t>(at[id])].cells;
            }
        }
        if (!any)
            return;
        std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
            return a.cells != b.cells ? a.cells > b.cells : a.first < b.first;
        });
        for (size_t k = 0; k < seen.size(); ++k) {
            ColourLine line;
            line.name = k == 0 ? "MC" : "CC" + std::to_string(k);
            line.value = seen[k].value.str();
            line.hex = line.value.empty() ? std::string() : hexOf(line.value);
            line.description = colourDescription(line.value, line.hex);
            line.cells = seen[k].cells;
            out.colours.push_back(std::move(line));
            if (colourIndex_.size() <= seen[k].value.id())
                colourIndex_.resize(seen[k].value.id() + 1, -1);
            colourIndex_[seen[k].value.id()] = static_cast<int>(k);
        }
        colourwork_ = true;
    }

    std::string colourDescription(const std::string& value, const std::string& hex) const {
        if (value.empty())
            return std::string(kBackground);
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
        if (!colourwork_)
            return -1;
        const uint32_t id = colourText(cell).id();
        return id < colourIndex_.size() ? colourIndex_[id] : -1;
    }

    // ---- Symbols and their forms ------------------------------------------

    SymbolInfo& infoOf(const CellText& symbol) {
        const uint32_t id = symbol.id();
        if (id >= infos_.size())
            infos_.resize(id + 1);
        SymbolInfo& info = infos_[id];
        if (info.done)
            return info;
        info.done = true;
        const std::string& text = symbol.str();
        if (text.empty()) {
            info.entry = &blankStitch();
            return info;
        }
        if ((info.user = findUserStitch(chart_.document.stitches, text)))
            return info;
        const std::string bare = bareSymbolKey(text, &info.part);
        info.entry = findStitch(bare);
        // "dash_cell2": only stitches across cells have parts, and only as many as their cells.
        if (!info.entry || bare.empty() || (info.part > 0 && info.part > info.entry->cells) ||
            (info.part > 0 && info.entry->cells < 2)) {
            info.entry = nullptr;
            info.unknown = true;
        }
        return info;
    }

    int formOf(SymbolInfo& info, const CellText& symbol, bool ws) {
        int& known = info.forms[ws ? 1 : 0];
        if (known != -2)
            return known;
        if (info.unknown)
            known = unknownForm(symbol.str());
        else if (info.user)
            known = userForm(*info.user, ws);
        else if (info.entry->kind == StitchKind::Numbered)
            known = numberedForm(*info.entry, ws);
        else
            known = tableForm(*info.entry, ws);
        return known;
    }

    int tableForm(const StitchEntry& e, bool ws) {
        const StitchForm& f = ws ? e.ws : e.rs;
        if (f.id.empty())
            return -1;
        Form form;
        form.id = f.id;
        form.text = f.text;
        form.meaning = f.meaning;
        form.rank = e.rank;
        form.sub = ws ? 1 : 0;
        form.special = e.special;
        form.cableNeedle = e.cableNeedle;
        form.countable = f.id == "k" || f.id == "p";
        // The key starts with k and p, whichever symbols gave them.
        if (form.countable) {
            form.rank = 0;
            form.sub = f.id == "k" ? 0 : 1;
        }
        return addForm(std::move(form));
    }

    // A numbered symbol prints its legend text; two that read alike are told
    // apart by their numbers.
    int numberedForm(const StitchEntry& e, bool ws) {
        const int digit = e.key.back() - '0';
        const size_t k = static_cast<size_t>(digit - 1);
        if (numberedText_[0].empty())
            nameNumbered();
        if (!numberedRs_[k]) {
            Form rs;
            rs.id = rs.text = numberedText_[k];
            rs.meaning =
                "numbered symbol " + std::to_string(digit) + ": your own stitch, as the chart's legend says";
            rs.rank = e.rank;
            rs.special = true;
            numberedRs_[k] = addForm(std::move(rs)) + 1;
        }
        if (!ws)
            return numberedRs_[k] - 1;
        return asDrawnForm(numberedText_[k], e.rank, numberedRs_[k] - 1);
    }

    int asDrawnForm(const std::string& rsText, int rank, int keyForm) {
        Form f;
        f.id = f.text = rsText + ' ' + std::string(kAsDrawnText);
        f.rank = rank;
        f.sub = 1;
        f.asDrawn = true;
        f.special = true;
        f.keyForm = keyForm;
        return addForm(std::move(f));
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

    // A document's own stitch: its texts as the user wrote them; without a
    // wrong-side text it is given as drawn on wrong-side rows.
    int userForm(const UserStitch& u, bool ws) {
        const std::string rsText =
            oneLineDescription(u.rs).empty() ? quoted(u.name) : oneLineDescription(u.rs);
        const std::string counts = " (" + stitches(u.takes) + " in, " + stitches(u.makes) + " out)";
        Form rs;
        rs.id = rs.text = rsText;
        rs.meaning = oneLineDescription(u.name) + ": your own stitch" + counts;
        rs.rank = kUserRank;
        rs.special = true;
        const int rsForm = addForm(std::move(rs));
        if (!ws)
            return rsForm;
        const std::string wsText = oneLineDescription(u.ws);
        if (wsText.empty())
            return asDrawnForm(rsText, kUserRank, rsForm);
        Form f;
        f.id = f.text = wsText;
        f.meaning = oneLineDescription(u.name) + " from the wrong side" + counts;
        f.rank = kUserRank;
        f.sub = 1;
        f.special = true;
        return addForm(std::move(f));
    }

    int unknownForm(const std::string& key) {
        Form f;
        f.id = f.text = quoted(key);
        f.meaning = "a symbol this program does not know, worked as 1 st";
        f.rank = kUnknownRank;
        f.special = true;
        return addForm(std::move(f));
    }

    int addForm(Form form) {
        // k is the blank cell on one side and the purl symbol on the other: one stitch.
        for (size_t k = 0; k < forms_.size(); ++k)
            if (forms_[k].id == form.id && forms_[k].meaning == form.meaning &&
                forms_[k].asDrawn == form.asDrawn) {
                forms_[k].rank = std::min(forms_[k].rank, form.rank);
                forms_[k].sub = std::min(forms_[k].sub, form.sub);
                return static_cast<int>(k);
            }
        form.keyForm = form.keyForm < 0 ? static_cast<int>(forms_.size()) : form.keyForm;
        forms_.push_back(std::move(form));
        return static_cast<int>(forms_.size()) - 1;
    }

    // ---- One row -----------------------------------------------------------

    // The cells of one row as stitches, left to right.
    void readRow(int r, bool ws, std::vector<Unit>& units, std::vector<std::string>& warnings) {
        units.clear();
        const GridCell* row = &cells_(r, 0);
        for (int c = left_; c <= right_; ++c) {
            const GridCell& cell = row[c];
            SymbolInfo& info = infoOf(cell.symbol);
            const int colour = colourOf(cell);
            const int part = info.part;
            if (info.unknown) {
                warnings.push_back("unknown symbol " + quoted(cell.symbol.str()));
                units.push_back({formOf(info, cell.symbol, ws), colour, 1, 1, c, 1});
                continue;
            }
            if (info.user) {
                units.push_back(
                    {formOf(info, cell.symbol, ws), colour, info.user->takes, info.user->makes, c, 1});
                continue;
            }
            const StitchEntry& e = *info.entry;
            if (e.kind == StitchKind::NoStitch)
                continue;
            const int start = c;
            int width = 0;
            if (e.cells > 1) {
                // The cells of one cable follow each other part by part; a
                // bare key in a cell stands for its first part.
                const int first = std::max(part, 1);
                int last = first;
                width = 1;
                while (c + 1 <= right_ && width < e.cells) {
                    const SymbolInfo& next = infoOf(row[c + 1].symbol);
                    if (next.entry != &e || next.part != last + 1)
                        break;
                    ++c;
                    ++width;
                    ++last;
                }
                if (first != 1 || width != e.cells)
                    warnings.push_back(std::string(e.rs.text) + " is cut short: " + std::to_string(width) +
                                       " of its " + std::to_string(e.cells) + " cells");
            }
            // Looking up the cable's other cells may have moved the table of
            // symbols: the cell's own entry is looked up again.
            SymbolInfo& own = infoOf(cell.symbol);
            int form = formOf(own, cell.symbol, ws);
            if (form < 0) {
                warnings.push_back(std::string(e.rs.text) + " has no wrong-side form; worked as drawn");
                form = formOf(own, cell.symbol, false);
            }
            // A cable cut short takes and makes the cells it has.
            const bool cut = e.cells > 1 && width != e.cells;
            units.push_back(
                {form, colour, cut ? width : e.takes, cut ? width : e.makes, start, std::max(width, 1)});
        }
    }

    void writeRow(InstructionRow& row, Instructions& out) {
        const bool ws = row.side == RowSide::WS;
        readRow(row.sheetRow, ws, units_, row.warnings);
        // The warnings in the order the knitter meets their stitches.
        if (!ws)
            std::reverse(row.warnings.begin(), row.warnings.end());
        for (const Unit& u : units_) {
            row.stitchesIn += u.takes;
            row.stitchesOut += u.makes;
        }
        if (!out.rows.empty() && row.stitchesIn != out.rows.back().stitchesOut)
            row.warnings.push_back("takes " + stitches(row.stitchesIn) + "; the row below made " +
                                   std::to_string(out.rows.back().stitchesOut));
        std::string& body = row.body;
        // A row drawn like an earlier one of its side is written like it:
        // charts repeat their rows, and the search for repeats is the dear part.
        const size_t drawnLike = sameAsEarlier(ws, out);
        if (drawnLike != kNoRow) {
            const InstructionRow& earlier = out.rows[drawnLike];
            row.stitches = earlier.stitches;
            body = stitchText_[drawnLike];
        } else {
            stitchesOf(row, out, ws, body);
            // Kept for the rows drawn like this one.
            stitchText_.resize(out.rows.size() + 1);
            stitchText_.back() = body;
        }
        // A shaping row says what it changed; the others how many stitches
        // there are. A row that does not add up says neither.
        if (row.warnings.empty()) {
            const int change = row.stitchesOut - row.stitchesIn;
            if (change < 0)
                body += " (" + stitches(-change) + " dec'd)";
            else if (change > 0)
                body += " (" + stitches(change) + " inc'd)";
            else
                body += " (" + stitches(row.stitchesOut) + ')';
            decreased_ = decreased_ || change < 0;
            increased_ = increased_ || change > 0;
        }
        for (const std::string& w : row.warnings)
            body += " [warning: " + w + ']';
        row.line = rowLabel(row.number, row.side) + ": " + body;
    }

    static constexpr size_t kNoRow = SIZE_MAX;

    // The earlier row whose units are the same as this row's, on the same
    // side; kNoRow when there is none.
    size_t sameAsEarlier(bool ws, const Instructions& out) {
        uint64_t h = ws ? 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull;
        for (const Unit& u : units_) {
            const uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(u.form)) << 32) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(u.colour + 1)) << 16) ^
                               (static_cast<uint64_t>(u.col) << 40) ^ static_cast<uint64_t>(u.width) ^
                               (static_cast<uint64_t>(u.takes) << 8) ^ (static_cast<uint64_t>(u.makes) << 12);
            h = (h ^ v) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        // Column repeats apply by rows: a row under other boxes is written anew.
        h = (h ^ static_cast<uint64_t>(regionMask(out.rows.size()))) * 0x100000001B3ull;
        const size_t self = out.rows.size();
        const auto [at, fresh] = firstRowOf_.try_emplace(h, self);
        if (!fresh && rowUnits_[at->second] == units_)
            return at->second;
        rowUnits_.resize(self + 1);
        if (fresh)
            rowUnits_[self] = units_;
        return kNoRow;
    }

    // Which of the column repeats apply to the row being written, as bits.
    int regionMask(size_t rowIndex) const {
        const int r = bottom_ - static_cast<int>(rowIndex);
        int mask = 0;
        for (size_t k = 0; k < regions_.size() && k < 30; ++k)
            if (r >= regions_[k].firstRow && r <= regions_[k].lastRow)
                mask |= 1 << k;
        return mask;
    }

    // The row's stitches, runs and text, worked out from its units.
    void stitchesOf(InstructionRow& row, const Instructions& out, bool ws, std::string& body) {
        // The row's stitches as runs, in working order.
        order_.resize(units_.size());
        for (size_t k = 0; k < units_.size(); ++k)
            order_[k] = ws ? k : units_.size() - 1 - k;
        runs_.clear();
        appendRuns(0, units_.size(), runs_);
        row.stitches.reserve(runs_.size());
        for (const Run& r : runs_) {
            Form& f = forms_[static_cast<size_t>(r.form)];
            f.used = true;
            row.stitches.emplace_back(StitchRun{f.id, f.text, r.count, r.colour, r.takes, r.makes});
        }
        // A row in one colour names it once, up front.
        oneColour_ = !runs_.empty() && runs_.front().colour >= 0 &&
                     std::all_of(runs_.begin(), runs_.end(),
                                 [&](const Run& r) { return r.colour == runs_.front().colour; });
        if (oneColour_)
            body += "with " + out.colours[static_cast<size_t>(runs_.front().colour)].name + ", ";
        text_.clear();
        if (units_.empty())
            text_ = "no stitches";
        else if (!boxedBody(row, out, text_))
            autoBody(out, text_);
        body += text_;
    }

    // Units order_[from..to) as runs, appended.
    void appendRuns(size_t from, size_t to, std::vector<Run>& runs) const {
        for (size_t k = from; k < to; ++k) {
            const Unit& u = units_[order_[k]];
            if (!runs.empty() && k > from && runs.back().form == u.form && runs.back().colour == u.colour) {
                ++runs.back().count;
                runs.back().takes += u.takes;
                runs.back().makes += u.makes;
            } else {
                runs.push_back({u.form, u.colour, 1, u.takes, u.makes});
            }
        }
    }

    static void appendNumber(std::string& text, int n) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        text.append(digits, static_cast<size_t>(end - digits));
    }

    void runText(std::string& text, const Run& r, const std::vector<ColourLine>& colours) const {
        const Form& f = forms_[static_cast<size_t>(r.form)];
        const bool colour = r.colour >= 0 && !oneColour_;
        if (f.countable || r.count == 1) {
            text += f.text;
            if (f.countable)
                appendNumber(text, r.count);
            if (colour)
                text.append(1, ' ').append(colours[static_cast<size_t>(r.colour)].name);
            return;
        }
        text += '[';
        text += f.text;
        if (colour)
            text.append(1, ' ').append(colours[static_cast<size_t>(r.colour)].name);
        text += "] ";
        appendNumber(text, r.count);
        text += " times";
    }

    void runsText(std::string& text, const std::vector<Run>& runs, size_t from, size_t to,
                  const std::vector<ColourLine>& colours) const {
        for (size_t k = from; k < to; ++k) {
            if (!text.empty() && text.back() != '*' && text.back() != '[')
                text += ", ";
            runText(text, runs[k], colours);
        }
    }

    // The longest repeat of the row written once: "p1, *k2, p2; rep from * to
    // last 2 sts, k2".
    void autoBody(const Instructions& out, std::string& text) {
        const std::vector<Run>& runs = runs_;
        // Where the chart has boxes, rows outside them are written in full.
        const int n = chartHasColumnBoxes_ ? 0 : static_cast<int>(runs.size());
        int bestStart = 0, bestLength = 0, bestTimes = 0, bestSaved = 0;
        // Runs as one number each, so that comparing two is one comparison.
        codes_.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const Run& r = runs[static_cast<size_t>(k)];
            codes_[static_cast<size_t>(k)] = (static_cast<uint64_t>(r.form) << 40) ^
                                             (static_cast<uint64_t>(r.colour + 1) << 24) ^
                                             static_cast<uint64_t>(r.count);
        }
        // Only a length at which some run comes again can repeat: the
        // distances between equal runs, found by sorting the runs.
        // Each run is chained to the run before it with the same code,
        // through a small hash table of the last run of each code.
        lengths_.assign(static_cast<size_t>(n / 2) + 1, 0);
        size_t slots = 16;
        while (slots < 2 * static_cast<size_t>(n))
            slots *= 2;
        lastOf_.assign(slots, -1);
        previous_.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const uint64_t code = codes_[static_cast<size_t>(k)];
            size_t slot = static_cast<size_t>((code * 0x9E3779B97F4A7C15ull) >> 40) & (slots - 1);
            while (lastOf_[slot] >= 0 && codes_[static_cast<size_t>(lastOf_[slot])] != code)
                slot = (slot + 1) & (slots - 1);
            int& last = previous_[static_cast<size_t>(k)];
            last = lastOf_[slot];
            lastOf_[slot] = k;
            for (int j = last; j >= 0 && k - j <= n / 2; j = previous_[static_cast<size_t>(j)])
                if (k - j >= 2)
                    lengths_[static_cast<size_t>(k - j)] = 1;
        }
        // For each length, the longest stretch of runs that each equal the
        // run `length` further on: a stretch of m such runs from `start` is
        // 1 + m / length copies of the runs from `start`.
        const uint64_t* c = codes_.data();
        for (int length = 2; length * 2 <= n; ++length) {
            // No longer repeat can save more than the runs outside one copy.
            if (bestSaved >= n - length)
                break;
            if (!lengths_[static_cast<size_t>(length)])
                continue;
            // The first stretch giving the most copies wins.
            int streak = 0, most = 1, mostFrom = 0;
            auto close = [&](int end) {
                const int times = 1 + streak / length;
                if (times > most) {
                    most = times;
                    mostFrom = end - streak;
                }
                streak = 0;
            };
            for (int i = 0; i + length < n; ++i) {
                if (c[i] == c[i + length])
                    ++streak;
                else if (streak)
                    close(i);
            }
            close(n - length);
            const int saved = (most - 1) * length;
            if (most >= 2 && saved > bestSaved) {
                bestStart = mostFrom;
                bestLength = length;
                bestTimes = most;
                bestSaved = saved;
            }
        }
        const size_t all = runs.size();
        if (bestTimes < 2) {
            runsText(text, runs, 0, all, out.colours);
            return;
        }
        runsText(text, runs, 0, static_cast<size_t>(bestStart), out.colours);
        if (!text.empty())
            text += ", ";
        text += '*';
        runsText(text, runs, static_cast<size_t>(bestStart), static_cast<size_t>(bestStart + bestLength),
                 out.colours);
        const size_t tailFrom = static_cast<size_t>(bestStart + bestLength * bestTimes);
        int tailTakes = 0;
        for (size_t k = tailFrom; k < all; ++k)
            tailTakes += runs[k].takes;
        repTail(text, tailFrom < all, tailTakes);
        runsText(text, runs, tailFrom, all, out.colours);
        repeatWritten_ = true;
    }

    static void repTail(std::string& text, bool more, int tailTakes) {
        text += "; rep from *";
        if (more && tailTakes > 0)
            text += " to last " + std::string(tailTakes == 1 ? "st" : stitches(tailTakes));
        else
            text += " to end";
    }

    // ---- Repeat boxes ------------------------------------------------------

    // Where each box of columns lies on the written rows: the columns the box
    // marks, and as many copies of them on either side as every row it applies
    // to repeats cell for cell.
    void findRegions() {
        if (!document_)
            return;
        const std::vector<RepeatBox>& boxes = chart_.document.repeats;
        for (size_t k = 0; k < boxes.size(); ++k) {
            const RepeatBox& b = boxes[k];
            if (!repeatBoxFits(chart_, b))
                continue;
            if (b.hasRows()) {
                vertical_.push_back(static_cast<int>(k));
            }
            if (!b.hasCols())
                continue;
            chartHasColumnBoxes_ = true;
            Region g;
            g.box = static_cast<int>(k);
            g.firstRow = b.hasRows() ? std::max(b.firstRow, top_) : top_;
            g.lastRow = b.hasRows() ? std::min(b.lastRow, bottom_) : bottom_;
            if (g.firstRow > g.lastRow || b.firstCol < left_ || b.lastCol > right_)
                continue;
            g.width = b.lastCol - b.firstCol + 1;
            g.lo = b.firstCol;
            g.hi = b.lastCol;
            auto sameBlock = [&](int at) {
                for (int r = g.firstRow; r <= g.lastRow; ++r)
                    for (int j = 0; j < g.width; ++j) {
                        const GridCell& a = cells_(r, b.firstCol + j);
                        const GridCell& x = cells_(r, at + j);
                        if (!(a.symbol == x.symbol) || !(colourText(a) == colourText(x)))
                            return false;
                    }
                return true;
            };
            while (g.lo - g.width >= left_ && sameBlock(g.lo - g.width))
                g.lo -= g.width;
            while (g.hi + g.width <= right_ && sameBlock(g.hi + 1))
                g.hi += g.width;
            g.times = (g.hi - g.lo + 1) / g.width;
            regions_.push_back(g);
        }
        std::sort(regions_.begin(), regions_.end(),
                  [](const Region& a, const Region& b) { return a.lo < b.lo; });
    }

    // The row worked along its boxes: "k1, *k2, p2; rep from * to last st,
    // k1". False when no box applies, or a stitch straddles a copy's edge.
    bool boxedBody(const InstructionRow& row, const Instructions& out, std::string& text) {
        pieces_.clear();
        const int r = row.sheetRow;
        for (const Region& g : regions_)
            if (r >= g.firstRow && r <= g.lastRow)
                pieces_.push_back(&g);
        if (pieces_.empty())
            return false;
        // Every unit lies wholly inside one copy of a repeat, or outside it.
        for (const Unit& u : units_) {
            const int a = u.col, b = u.col + u.width - 1;
            for (const Region* g : pieces_) {
                if (b < g->lo || a > g->hi)
                    continue;
                if (a < g->lo || b > g->hi || (a - g->lo) / g->width != (b - g->lo) / g->width)
                    return false;
            }
        }
        auto regionOf = [&](const Unit& u) -> const Region* {
            for (const Region* g : pieces_)
                if (u.col >= g->lo && u.col <= g->hi)
                    return g;
            return nullptr;
        };
        // The row in working order, cut where it enters and leaves a repeat;
        // of each repeat, the units of the copy the row meets first.
        parts_.clear();
        const size_t n = units_.size();
        for (size_t k = 0; k < n;) {
            const Region* g = regionOf(units_[order_[k]]);
            size_t end = k;
            while (end < n && regionOf(units_[order_[end]]) == g)
                ++end;
            size_t copyTo = end;
            if (g) {
                const int copy = (units_[order_[k]].col - g->lo) / g->width;
                copyTo = k;
                while (copyTo < end && (units_[order_[copyTo]].col - g->lo) / g->width == copy)
                    ++copyTo;
            }
            parts_.push_back({k, end, copyTo, g});
            k = end;
        }
        std::vector<Run> block, stretch;
        bool star = false;
        auto flush = [&] {
            runsText(text, stretch, 0, stretch.size(), out.colours);
            stretch.clear();
        };
        for (const PartSpan& p : parts_) {
            block.clear();
            appendRuns(p.from, p.copyTo, block);
            // A repeat of one stitch in one color is no repeat worth writing:
            // it joins the stitches beside it.
            const bool plain = !p.region || block.empty() ||
                               (block.size() == 1 && forms_[static_cast<size_t>(block[0].form)].countable);
            if (plain) {
                const size_t before = stretch.size();
                appendRuns(p.from, p.to, stretch);
                // Runs of the same stitch on both sides of the cut are one.
                if (before > 0 && stretch.size() > before &&
                    stretch[before - 1].form == stretch[before].form &&
                    stretch[before - 1].colour == stretch[before].colour) {
                    stretch[before - 1].count += stretch[before].count;
                    stretch[before - 1].takes += stretch[before].takes;
                    stretch[before - 1].makes += stretch[before].makes;
                    stretch.erase(stretch.begin() + static_cast<std::ptrdiff_t>(before));
                }
                continue;
            }
            flush();
            repeatWritten_ = true;
            if (!star) {
                star = true;
                // The cast-on gives the multiple of the first repeat the rows work.
                if (leadBox_ < 0)
                    leadBox_ = p.region->box;
                if (!text.empty())
                    text += ", ";
                text += '*';
                runsText(text, block, 0, block.size(), out.colours);
                // Everything after the repeat, in stitches the row takes.
                int tail = 0;
                for (size_t j = p.to; j < n; ++j)
                    tail += units_[order_[j]].takes;
                repTail(text, p.to < n, tail);
            } else if (p.region->times > 1) {
                if (!text.empty())
                    text += ", ";
                text += '[';
                runsText(text, block, 0, block.size(), out.colours);
                text += "] " + std::to_string(p.region->times) + " times";
            } else {
                runsText(text, block, 0, block.size(), out.colours);
            }
        }
        flush();
        return true;
    }

    // ---- Labels and groups -------------------------------------------------

    std::string rowLabel(int number, RowSide side) const {
        switch (side) {
        case RowSide::Round:
            return "Rnd " + std::to_string(number);
        case RowSide::RS:
            return "Row " + std::to_string(number) + " (RS)";
        case RowSide::WS:
            break;
        }
        return "Row " + std::to_string(number) + " (WS)";
    }

    // Rows that read alike are written once: every wrong-side row when they
    // all do ("All WS rows"), rows in a run ("Rows 3–6"), and rows of one side
    // with other rows between ("Rows 2–8 (WS)"). Groups stay inside the rows
    // of each repeat box, so "Rep Rows" can follow them.
    void group(Instructions& out) {
        const std::vector<InstructionRow>& rows = out.rows;
        const size_t n = rows.size();
        std::vector<int> segment(n, 0);
        {
            // Rows of one segment lie between the same box edges.
            std::vector<int> edges;
            for (int k : vertical_) {
                const RepeatBox& b = chart_.document.repeats[static_cast<size_t>(k)];
                edges.push_back(b.firstRow);
                edges.push_back(b.lastRow + 1);
            }
            for (size_t i = 0; i < n; ++i) {
                int s = 0;
                for (int e : edges)
                    s = s * 2 + (rows[i].sheetRow >= e ? 1 : 0);
                segment[i] = s;
            }
        }
        auto alike = [&](size_t a, size_t b) {
            return rows[a].warnings.empty() && rows[b].warnings.empty() && rows[a].body == rows[b].body;
        };
        std::vector<bool> done(n, false);
        // Every wrong-side row alike, and unlike the right-side rows.
        std::vector<size_t> wsRows;
        for (size_t i = 0; i < n; ++i)
            if (rows[i].side == RowSide::WS)
                wsRows.push_back(i);
        bool allWs = wsRows.size() >= 2;
        for (size_t i = 1; allWs && i < wsRows.size(); ++i)
            allWs = alike(wsRows[0], wsRows[i]);
        if (allWs) {
            bool rsDiffer = false;
            for (size_t i = 0; i < n; ++i)
                rsDiffer = rsDiffer || (rows[i].side == RowSide::RS && !alike(i, wsRows[0]));
            allWs = rsDiffer;
        }
        for (size_t i = 0; i < n; ++i) {
            if (done[i])
                continue;
            RowGroup g;
            if (allWs && rows[i].side == RowSide::WS) {
                g.label = "All WS rows";
                for (size_t w : wsRows) {
                    g.rows.push_back(rows[w].number);
                    done[w] = true;
                }
                g.text = rows[i].body;
                out.groups.push_back(std::move(g));
                continue;
            }
            // A run of rows alike.
            size_t j = i;
            while (j + 1 < n && !done[j + 1] && segment[j + 1] == segment[i] && alike(i, j + 1))
                ++j;
            if (j > i) {
                const bool round = rows[i].side == RowSide::Round;
                g.label = std::string(round ? "Rnds " : "Rows ") + range(rows[i].number, rows[j].number);
                for (size_t k = i; k <= j; ++k) {
                    g.rows.push_back(rows[k].number);
                    done[k] = true;
                }
                g.text = rows[i].body;
                out.groups.push_back(std::move(g));
                continue;
            }
            // Rows of one side alike, every other row.
            size_t last = i;
            if (rows[i].side != RowSide::Round)
                while (last + 2 < n && !done[last + 2] && segment[last + 2] == segment[i] &&
                       alike(i, last + 2))
                    last += 2;
            g.label = last > i ? "Rows " + range(rows[i].number, rows[last].number) +
                                     (rows[i].side == RowSide::RS ? " (RS)" : " (WS)")
                               : rowLabel(rows[i].number, rows[i].side);
            for (size_t k = i; k <= last; k += 2) {
                g.rows.push_back(rows[k].number);
                done[k] = true;
            }
            g.text = rows[i].body;
            g.warning = !rows[i].warnings.empty();
            out.groups.push_back(std::move(g));
        }
    }

    // ---- The key -----------------------------------------------------------

    void buildKey(Instructions& out) {
        std::vector<int> shown;
        bool asDrawn = false;
        for (const Form& f : forms_) {
            if (!f.used)
                continue;
            asDrawn = asDrawn || f.asDrawn;
            cableNeedle_ = cableNeedle_ || f.cableNeedle;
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
            (f.special ? out.special : out.abbreviations).push_back({f.text, f.id, f.meaning});
        }
        if (asDrawn) {
            const KeyLine line{std::string(kAsDrawnText), std::string(kAsDrawnText),
                               std::string(kAsDrawnMeaning)};
            out.key.push_back(line);
            out.special.push_back(line);
        }
        // The words the text uses beside the stitches.
        auto word = [&](const char* abbr, const char* meaning) {
            out.abbreviations.push_back({abbr, abbr, meaning});
        };
        const bool round = options_.inTheRound;
        if (round && castOnHere())
            word("beg", "beginning");
        if (colourwork_ && out.colours.size() > 1)
            word("CC", "contrast color");
        if (cableNeedle_)
            word("cn", "cable needle");
        if (decreased_)
            word("dec'd", "decreased");
        if (increased_)
            word("inc'd", "increased");
        if (colourwork_)
            word("MC", "main color");
        if (forPattern())
            word("patt", "pattern");
        if (round && castOnHere())
            word("pm", "place marker");
        if (repeatWritten_ || !vertical_.empty())
            word("rep", "repeat");
        if (round)
            word("rnd(s)", "round(s)");
        if (!round)
            word("RS", "right side");
        word("st(s)", "stitch(es)");
        if (!round)
            word("WS", "wrong side");
        auto lower = [](const std::string& s) {
            std::string l = s;
            for (char& c : l)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return l;
        };
        std::stable_sort(out.abbreviations.begin(), out.abbreviations.end(),
                         [&](const KeyLine& a, const KeyLine& b) { return lower(a.abbr) < lower(b.abbr); });
    }

    bool forPattern() const {
        for (int k : vertical_)
            if (chart_.document.repeats[static_cast<size_t>(k)].times == 0)
                return true;
        return false;
    }

    bool castOnHere() const { return !document_ || numberOf(bottom_) == 1; }

    // ---- The whole text ----------------------------------------------------

    void assemble(Instructions& out) {
        if (out.rows.empty())
            return;
        std::vector<TextLine>& lines = out.lines;
        auto add = [&](std::string text, bool warning = false) {
            lines.push_back({std::move(text), warning});
        };
        add(areaLine());
        const std::string gauge = gaugeLine();
        if (!gauge.empty())
            add(gauge);
        add({});

        // The cast-on, and what one repeat of the first row's boxes takes.
        const InstructionRow& first = out.rows.front();
        const int castOn = first.stitchesIn;
        columnRepeats(out);
        std::string multiple;
        const RepeatLine* lead = nullptr;
        for (const RepeatLine& r : out.repeats)
            if (r.columns && r.box == leadBox_ && r.stitches > 0)
                lead = &r;
        if (lead)
            multiple = " (multiple of " + stitches(lead->stitches) +
                       (lead->plus ? " plus " + std::to_string(lead->plus) : std::string()) + ')';
        if (castOnHere())
            add("Cast on " + stitches(castOn) + multiple + '.');
        else
            add("Begin on " + rowLabel(first.number, first.side) + " with " + stitches(castOn) + multiple +
                '.');
        if (options_.inTheRound && castOnHere())
            add("Join to work in the round, being careful not to twist; pm for beg of rnd.");
        if (options_.inTheRound && lead && lead->plus != 0)
            add("[warning: " + stitches(castOn) + " is not a multiple of the " +
                    std::to_string(lead->stitches) +
                    "-st repeat, so the repeat does not close around the round]",
                true);

        // Rows, and after the rows of each box of rows the line that repeats them.
        std::vector<RepeatLine> rowRepeats = rowRepeatLines(out);
        std::vector<bool> said(rowRepeats.size(), false);
        for (size_t g = 0; g < out.groups.size(); ++g) {
            const RowGroup& group = out.groups[g];
            add(group.label + ": " + group.text, group.warning);
            // A repeat line stands after the last line that starts at or
            // before its last row.
            const int nextStart = g + 1 < out.groups.size() ? out.groups[g + 1].rows.front() : INT32_MAX;
            for (size_t k = 0; k < rowRepeats.size(); ++k)
                if (!said[k] && group.rows.front() <= rowRepeats[k].lastRow &&
                    nextStart > rowRepeats[k].lastRow) {
                    said[k] = true;
                    add(rowRepeats[k].line, rowRepeats[k].line.find("[warning") != std::string::npos);
                }
        }
        for (RepeatLine& r : rowRepeats)
            out.repeats.push_back(std::move(r));

        if (!out.special.empty()) {
            add({});
            add("Special stitches");
            for (const KeyLine& k : out.special)
                add(k.abbr + ": " + k.meaning);
        }
        add({});
        add("Abbreviations");
        for (const KeyLine& k : out.abbreviations)
            add(k.abbr + ": " + k.meaning);
        if (!out.colours.empty()) {
            add({});
            add("Colors");
            for (const ColourLine& c : out.colours)
                add(c.name + ": " + c.description +
                    (c.hex.empty() || c.hex == c.description ? "" : " (" + c.hex + ')'));
        }
    }

    // Each box of columns as the first row it covers works it.
    void columnRepeats(Instructions& out) const {
        for (const Region& g : regions_) {
            const RepeatBox& b = chart_.document.repeats[static_cast<size_t>(g.box)];
            RepeatLine line;
            line.columns = true;
            line.box = g.box;
            line.firstCol = chartColNumber(b.lastCol);
            line.lastCol = chartColNumber(b.firstCol);
            line.times = g.times;
            line.firstRow = numberOf(g.lastRow);
            line.lastRow = numberOf(g.firstRow);
            // Stitches of one copy on the first row it covers, and of the rest of that row.
            const InstructionRow* row = nullptr;
            for (const InstructionRow& r : out.rows)
                if (r.sheetRow == g.lastRow)
                    row = &r;
            if (row) {
                int inCopy = 0;
                const GridCell* cells = &cells_(row->sheetRow, 0);
                for (int c = b.firstCol; c <= b.lastCol; ++c) {
                    const GridCell& cell = cells[c];
                    SymbolInfo& info = const_cast<Writer*>(this)->infoOf(cell.symbol);
                    int part = info.part;
                    if (info.user)
                        inCopy += info.user->takes;
                    else if (info.unknown)
                        inCopy += 1;
                    else if (info.entry->kind != StitchKind::NoStitch && (info.entry->cells < 2 || part <= 1))
                        inCopy += info.entry->takes;
                }
                line.stitches = inCopy;
                line.plus = row->stitchesIn - inCopy * g.times;
            }
            out.repeats.push_back(line);
        }
    }

    std::vector<RepeatLine> rowRepeatLines(const Instructions& out) const {
        std::vector<RepeatLine> lines;
        const bool round = options_.inTheRound;
        for (int k : vertical_) {
            const RepeatBox& b = chart_.document.repeats[static_cast<size_t>(k)];
            if (b.firstRow < top_ || b.lastRow > bottom_ || b.times == 1)
                continue;
            RepeatLine line;
            line.box = k;
            line.firstRow = numberOf(b.lastRow);
            line.lastRow = numberOf(b.firstRow);
            line.times = b.times;
            bool seen = false;
            for (const RepeatLine& other : lines)
                seen = seen || (other.firstRow == line.firstRow && other.lastRow == line.lastRow);
            if (seen)
                continue;
            line.line =
                std::string("Rep ") + (round ? "Rnds " : "Rows ") + range(line.firstRow, line.lastRow);
            if (b.times == 0)
                line.line += " for patt";
            else if (b.times == 2)
                line.line += " once more";
            else
                line.line += ' ' + std::to_string(b.times - 1) + " times more";
            // The first row of the repeat takes what its last row made.
            const InstructionRow* firstRow = nullptr;
            const InstructionRow* lastRow = nullptr;
            for (const InstructionRow& r : out.rows) {
                if (r.number == line.firstRow)
                    firstRow = &r;
                if (r.number == line.lastRow)
                    lastRow = &r;
            }
            if (firstRow && lastRow && firstRow->stitchesIn != lastRow->stitchesOut)
                line.line += " [warning: " + rowLabel(firstRow->number, firstRow->side) + " takes " +
                             stitches(firstRow->stitchesIn) + "; " +
                             rowLabel(lastRow->number, lastRow->side) + " makes " +
                             std::to_string(lastRow->stitchesOut) + "]";
            lines.push_back(std::move(line));
        }
        return lines;
    }

    const Chart& chart_;
    const InstructionOptions& options_;
    const CellGrid& cells_;
    const bool document_;
    bool selection_ = false, whole_ = false;
    int top_ = 0, left_ = 0, bottom_ = 0, right_ = 0;
    bool colourwork_ = false;
    std::vector<int> colourIndex_;  // by colour text id
    std::vector<SymbolInfo> infos_; // by symbol text id
    std::vector<Form> forms_;
    std::array<int, 9> numberedRs_{};
    std::array<std::string, 9> numberedText_{};
    std::vector<Region> regions_;
    std::vector<int> vertical_; // boxes with rows
    bool chartHasColumnBoxes_ = false;
    int leadBox_ = -1; // the first box a row works as "*...; rep from *"
    std::vector<const Region*> pieces_;
    struct PartSpan {
        size_t from, to, copyTo;
        const Region* region;
    };
    std::vector<PartSpan> parts_;
    std::string text_;
    // Each written row's units (kept only for the first row drawn so), the
    // first row of each hash of units, side and boxes, and each row's text.
    std::vector<std::vector<Unit>> rowUnits_;
    std::unordered_map<uint64_t, size_t> firstRowOf_;
    std::vector<std::string> stitchText_;
    std::vector<Unit> units_;
    std::vector<size_t> order_;
    std::vector<Run> runs_;
    std::vector<uint64_t> codes_;
    std::vector<int> lastOf_, previous_;
    std::vector<char> lengths_;
    bool oneColour_ = false;
    bool repeatWritten_ = false;
    bool decreased_ = false;
    bool increased_ = false;
    bool cableNeedle_ = false;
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

void jsonKeyLines(std::ostream& out, const std::vector<KeyLine>& lines) {
    out << '[';
    for (size_t k = 0; k < lines.size(); ++k) {
        out << (k ? ",\n    " : "\n    ") << "{\"abbr\": ";
        writeJsonString(out, lines[k].id);
        out << ", \"meaning\": ";
        writeJsonString(out, lines[k].meaning);
        out << '}';
    }
    out << (lines.empty() ? "]" : "\n  ]");
}

} // namespace

InstructionOptions defaultInstructionOptions(const Chart& chart) {
    InstructionOptions o;
    o.inTheRound = chart.isDocument() && chart.document.inTheRound;
    return o;
}

bool areaFromChartNumbers(const Chart& chart, int colFrom, int colTo, int rowFrom, int rowTo,
                          InstructionOptions& options) {
    const int rows = chart.cells.rows(), cols = chart.cells.cols();
    const int rLow = std::max(1, std::min(rowFrom, rowTo)), rHigh = std::min(rows, std::max(rowFrom, rowTo));
    const int cLow = std::max(1, std::min(colFrom, colTo)), cHigh = std::min(cols, std::max(colFrom, colTo));
    if (rLow > rHigh || cLow > cHigh)
        return false;
    // Row n counts from the bottom, column n from the right.
    options.top = rows - rHigh + 1;
    options.bottom = rows - rLow + 1;
    options.left = cols - cHigh + 1;
    options.right = cols - cLow + 1;
    return true;
}

Instructions writeInstructions(const Chart& chart, const InstructionOptions& options) {
    return Writer(chart, options).run();
}

std::string instructionsText(const Instructions& in) {
    size_t size = 0;
    for (const TextLine& l : in.lines)
        size += l.text.size() + 1;
    std::string text;
    text.reserve(size);
    for (const TextLine& l : in.lines) {
        text += l.text;
        text += '\n';
    }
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
    out << (in.rows.empty() ? "],\n" : "\n  ],\n") << "  \"groups\": [";
    for (size_t k = 0; k < in.groups.size(); ++k) {
        const RowGroup& g = in.groups[k];
        out << (k ? ",\n    " : "\n    ") << "{\"label\": ";
        writeJsonString(out, g.label);
        out << ", \"rows\": [";
        for (size_t j = 0; j < g.rows.size(); ++j)
            out << (j ? ", " : "") << g.rows[j];
        out << "], \"text\": ";
        writeJsonString(out, g.text);
        out << '}';
    }
    out << (in.groups.empty() ? "],\n" : "\n  ],\n") << "  \"repeats\": [";
    for (size_t k = 0; k < in.repeats.size(); ++k) {
        const RepeatLine& r = in.repeats[k];
        out << (k ? ",\n    " : "\n    ");
        if (r.columns)
            out << "{\"columns\": [" << r.firstCol << ", " << r.lastCol << "], \"rows\": [" << r.firstRow
                << ", " << r.lastRow << "], \"multiple\": " << r.stitches << ", \"plus\": " << r.plus
                << ", \"times\": " << r.times << '}';
        else {
            out << "{\"rows\": [" << r.firstRow << ", " << r.lastRow << "], \"times\": " << r.times
                << ", \"text\": ";
            writeJsonString(out, r.line);
            out << '}';
        }
    }
    out << (in.repeats.empty() ? "],\n" : "\n  ],\n") << "  \"key\": ";
    jsonKeyLines(out, in.key);
    out << ",\n  \"special\": ";
    jsonKeyLines(out, in.special);
    out << ",\n  \"colours\": [";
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

std::string writtenInstructions(const Chart& chart) {
    return writtenInstructions(chart, defaultInstructionOptions(chart));
}

} // namespace tess
