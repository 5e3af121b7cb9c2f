// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DocumentFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

#include "chart/StitchNames.h"
#include "chart/StitchTable.h"
#include "codec/DocumentMeta.h"
#include "codec/PngWriter.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// ---- What the user reads when a file cannot be opened -----------------------

const char* const kNotAChart = "This file is not a Tessarine chart.";

[[noreturn]] void notAChart() {
    throw ProcessError(err::InvalidPropertyValue, kNotAChart);
}

const std::string kDamaged = "This chart is damaged and cannot be opened: ";

[[noreturn]] void damaged(const std::string& reason) {
    throw ProcessError(err::InvalidPropertyValue, kDamaged + reason + ".");
}

[[noreturn]] void tooLarge() {
    throw ProcessError(err::InvalidPropertyValue,
                       "This chart is larger than Tessarine can open: a chart has at most " +
                           std::to_string(kMaxDocumentSide) + " by " + std::to_string(kMaxDocumentSide) +
                           " cells and " + std::to_string(kMaxDocumentColors) + " colors.");
}

// ---- SQLite, held by handles that close themselves ---------------------------

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

class Stmt {
  public:
    Stmt(sqlite3* db, const char* sql, bool reading) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            if (reading)
                damaged("a table is missing or not as this version writes it");
            throw ProcessError(err::PathFileAccessError, sqlite3_errmsg(db));
        }
        s_.reset(s);
    }
    sqlite3_stmt* get() const { return s_.get(); }
    // True while rows come; false at the end. A read error is damage.
    bool step() {
        const int rc = sqlite3_step(s_.get());
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        damaged("the database cannot be read");
    }
    void run() {
        if (sqlite3_step(s_.get()) != SQLITE_DONE)
            throw ProcessError(err::PathFileAccessError, sqlite3_errmsg(sqlite3_db_handle(s_.get())));
        sqlite3_reset(s_.get());
        sqlite3_clear_bindings(s_.get());
    }
    void bind(int i, int64_t v) { sqlite3_bind_int64(s_.get(), i, v); }
    void bind(int i, double v) { sqlite3_bind_double(s_.get(), i, v); }
    void bind(int i, const std::string& v) {
        sqlite3_bind_text(s_.get(), i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const std::vector<uint8_t>& v) {
        sqlite3_bind_blob(s_.get(), i, v.empty() ? "" : static_cast<const void*>(v.data()),
                          static_cast<int>(v.size()), SQLITE_STATIC);
    }
    int64_t integer(int i) const { return sqlite3_column_int64(s_.get(), i); }
    double real(int i) const { return sqlite3_column_double(s_.get(), i); }
    std::string text(int i) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_.get(), i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_.get(), i))) : std::string();
    }
    std::vector<uint8_t> blob(int i) const {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_.get(), i));
        const int n = sqlite3_column_bytes(s_.get(), i);
        return p && n > 0 ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
    }
    std::pair<const uint8_t*, size_t> blobView(int i) const {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_.get(), i));
        const int n = sqlite3_column_bytes(s_.get(), i);
        return {p, p ? static_cast<size_t>(n) : 0};
    }

  private:
    std::unique_ptr<sqlite3_stmt, StmtFinalize> s_;
};

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "SQLite failed";
        sqlite3_free(message);
        throw ProcessError(err::PathFileAccessError, text);
    }
}

Db openMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        throw ProcessError(err::PathFileAccessError, "SQLite could not start");
    return db;
}

// The defences SQLite's own notes recommend for databases from elsewhere:
// no triggers, views or schema functions that could run on our reads, no
// extensions, no writes to the schema, and bounded sizes.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 64 << 20);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100000);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 100);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
    sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 3);
    sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, 25000);
    sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 8);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 50);
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 10);
    sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
}

// ---- The file's marks ----------------------------------------------------------

constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

int32_t headerInt(const uint8_t* bytes, size_t at) {
    return static_cast<int32_t>((uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]));
}

// The application id and user version live at fixed places in the database
// header (offsets 68 and 60), so a file is told apart before SQLite parses it.
DocumentVersion checkMarks(const uint8_t* bytes, size_t size) {
    if (size < 100 || !looksLikeDocument(bytes, size) || headerInt(bytes, 68) != kDocumentApplicationId)
        notAChart();
    const int32_t version = headerInt(bytes, 60);
    if (version <= 0)
        notAChart();
    const DocumentVersion v{version / 1000, version % 1000};
    if (v.major > kDocumentFormatMajor)
        throw ProcessError(err::InvalidPropertyValue,
                           "This chart was saved by a newer version of Tessarine (file format " +
                               std::to_string(v.major) + "." + std::to_string(v.minor) +
                               "). This version opens charts up to file format " +
                               std::to_string(kDocumentFormatMajor) + ".");
    return v;
}

// An SQLite database opened read-only on a copy of the file's bytes in memory.
// The bytes must outlive the handle.
Db openBytes(const uint8_t* bytes, size_t size) {
    checkMarks(bytes, size);
    Db db = openMemory();
    harden(db.get());
    // deserialize never writes through the pointer in read-only mode.
    auto* data = const_cast<unsigned char*>(bytes);
    if (sqlite3_deserialize(db.get(), "main", data, static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(size), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        damaged("the database cannot be read");
    // A truncated or scribbled-on file fails here, before any table is read.
    Stmt check(db.get(), "PRAGMA quick_check(1)", true);
    if (!check.step() || check.text(0) != "ok")
        damaged("the database does not pass SQLite's own check");
    return db;
}

// ---- Cells as runs -----------------------------------------------------------
//
// A row is two blobs, its colors and its symbols. Each is a list of runs: a
// count of cells and the id of what they hold (0: nothing), both as unsigned
// LEB128 numbers. The counts of a row add up to the chart's columns.

void putVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}

bool getVarint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const uint8_t b = *p++;
        v |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Gives each distinct cell text a small id, 1 upward, in the order met.
class TextIds {
  public:
    uint32_t idOf(const CellText& t) {
        if (t.empty())
            return 0;
        if (t.id() == lastText_)
            return lastId_;
        auto [it, added] = ids_.try_emplace(t.id(), static_cast<uint32_t>(texts_.size() + 1));
        if (added)
            texts_.push_back(t.str());
        lastText_ = t.id();
        lastId_ = it->second;
        return lastId_;
    }
    const std::vector<std::string>& texts() const { return texts_; }

  private:
    std::unordered_map<uint32_t, uint32_t> ids_;
    std::vector<std::string> texts_;
    uint32_t lastText_ = 0, lastId_ = 0;
};

template <class Get> void encodeRuns(std::vector<uint8_t>& out, int cols, Get id) {
    out.clear();
    int c = 1;
    while (c <= cols) {
        const uint32_t v = id(c);
        int n = 1;
        while (c + n <= cols && id(c + n) == v)
            ++n;
        putVarint(out, uint64_t(n));
        putVarint(out, v);
        c += n;
    }
}

// ---- The chart's words in the meta table -------------------------------------

class MetaWriter {
  public:
    explicit MetaWriter(sqlite3* db) : s_(db, "INSERT INTO meta (key, value) VALUES (?1, ?2)", false) {}
    void put(const char* key, const std::string& v) {
        s_.bind(1, std::string(key));
        s_.bind(2, v);
        s_.run();
    }
    void put(const char* key, int64_t v) {
        s_.bind(1, std::string(key));
        s_.bind(2, v);
        s_.run();
    }
    void put(const char* key, double v) {
        s_.bind(1, std::string(key));
        s_.bind(2, v);
        s_.run();
    }

  private:
    Stmt s_;
};

struct MetaValue {
    bool isText = false;
    std::string text;
    double number = 0;
};

class MetaReader {
  public:
    explicit MetaReader(sqlite3* db) {
        Stmt s(db, "SELECT key, value, typeof(value) FROM meta", true);
        while (s.step()) {
            MetaValue v;
            v.isText = s.text(2) == "text";
            if (v.isText)
                v.text = s.text(1);
            else
                v.number = s.real(1);
            values_[s.text(0)] = std::move(v);
        }
    }
    const MetaValue* find(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

  private:
    std::unordered_map<std::string, MetaValue> values_;
};

std::string boundedText(const Stmt& s, int i, const char* what) {
    std::string t = s.text(i);
    if (t.size() > kMaxDocumentTextBytes)
        damaged(std::string("a ") + what + " is too long");
    // Every text is UTF-8: the program shows it, and its JSON form carries it.
    if (!isValidUtf8(t))
        damaged(std::string("a ") + what + " is not UTF-8 text");
    return t;
}

// ---- Writing -----------------------------------------------------------------

const char* const kSchema = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
CREATE TABLE palette_colors (idx INTEGER PRIMARY KEY, rgb INTEGER NOT NULL, description TEXT NOT NULL,
  in_legend INTEGER NOT NULL, library TEXT NOT NULL, code TEXT NOT NULL, pattern_symbol TEXT NOT NULL);
CREATE TABLE palette_symbols (idx INTEGER PRIMARY KEY, symbol_key TEXT NOT NULL, description TEXT NOT NULL,
  span INTEGER NOT NULL, in_legend INTEGER NOT NULL);
CREATE TABLE cell_colors (id INTEGER PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE cell_symbols (id INTEGER PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE cell_rows (row INTEGER PRIMARY KEY, colors BLOB NOT NULL, symbols BLOB NOT NULL);
CREATE TABLE lines (idx INTEGER PRIMARY KEY, start_row INTEGER NOT NULL, start_col INTEGER NOT NULL,
  start_corner INTEGER NOT NULL, end_row INTEGER NOT NULL, end_col INTEGER NOT NULL,
  end_corner INTEGER NOT NULL, width INTEGER NOT NULL, rgb INTEGER NOT NULL);
CREATE TABLE notes (idx INTEGER PRIMARY KEY, text TEXT NOT NULL, x REAL NOT NULL, y REAL NOT NULL);
CREATE TABLE repeats (idx INTEGER PRIMARY KEY, first_row INTEGER NOT NULL, last_row INTEGER NOT NULL,
  first_col INTEGER NOT NULL, last_col INTEGER NOT NULL, times INTEGER NOT NULL);
CREATE TABLE stitches (idx INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, glyph TEXT NOT NULL,
  name TEXT NOT NULL, rs TEXT NOT NULL, ws TEXT NOT NULL, takes INTEGER NOT NULL, makes INTEGER NOT NULL);
CREATE TABLE thumbnail (id INTEGER PRIMARY KEY CHECK (id = 1), png BLOB NOT NULL);
)sql";

void writeMeta(sqlite3* db, const Chart& chart) {
    MetaWriter m(db);
    for (const MetaField& f : documentMetaFields()) {
        if (f.kind == MetaKind::Text || f.kind == MetaKind::Choice)
            m.put(f.key, f.text(chart));
        else if (f.kind == MetaKind::Real)
            m.put(f.key, f.number(chart));
        else
            m.put(f.key, static_cast<int64_t>(f.number(chart)));
    }
}

void writePalette(sqlite3* db, const Chart& chart) {
    Stmt c(db,
           "INSERT INTO palette_colors (idx, rgb, description, in_legend, library, code, pattern_symbol) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
           false);
    for (size_t i = 0; i < chart.paletteColors.size(); ++i) {
        const LegendItem& e = chart.paletteColors[i];
        c.bind(1, int64_t(i));
        c.bind(2, int64_t(e.color));
        c.bind(3, e.description);
        c.bind(4, int64_t(e.inLegend));
        c.bind(5, e.library);
        c.bind(6, e.code);
        c.bind(7, e.patternSymbol);
        c.run();
    }
    Stmt s(db,
           "INSERT INTO palette_symbols (idx, symbol_key, description, span, in_legend) "
           "VALUES (?1, ?2, ?3, ?4, ?5)",
           false);
    for (size_t i = 0; i < chart.paletteSymbols.size(); ++i) {
        const SymbolItem& e = chart.paletteSymbols[i];
        s.bind(1, int64_t(i));
        s.bind(2, e.symbolKey);
        s.bind(3, e.description);
        s.bind(4, int64_t(e.span));
        s.bind(5, int64_t(e.inLegend));
        s.run();
    }
}

void writeCells(sqlite3* db, const Chart& chart) {
    const CellGrid& g = chart.cells;
    const int rows = chart.document.rows, cols = chart.document.cols;
    TextIds colors, symbols;
    Stmt row(db, "INSERT INTO cell_rows (row, colors, symbols) VALUES (?1, ?2, ?3)", false);
    std::vector<uint8_t> colorRuns, symbolRuns;
    for (int r = 1; r <= rows; ++r) {
        encodeRuns(colorRuns, cols, [&](int c) { return colors.idOf(g(r, c).color); });
        encodeRuns(symbolRuns, cols, [&](int c) { return symbols.idOf(g(r, c).symbol); });
        row.bind(1, int64_t(r));
        row.bindBlob(2, colorRuns);
        row.bindBlob(3, symbolRuns);
        row.run();
    }
    auto dictionary = [db](const char* sql, const std::vector<std::string>& texts) {
        Stmt s(db, sql, false);
        for (size_t i = 0; i < texts.size(); ++i) {
            s.bind(1, int64_t(i + 1));
            s.bind(2, texts[i]);
            s.run();
        }
    };
    dictionary("INSERT INTO cell_colors (id, value) VALUES (?1, ?2)", colors.texts());
    dictionary("INSERT INTO cell_symbols (id, value) VALUES (?1, ?2)", symbols.texts());
}

void writeOverlays(sqlite3* db, const Chart& chart) {
    Stmt l(db,
           "INSERT INTO lines (idx, start_row, start_col, start_corner, end_row, end_col, end_corner, width, "
           "rgb) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
           false);
    for (size_t i = 1; i < chart.lines.size(); ++i) {
        const ChartLine& e = chart.lines[i];
        l.bind(1, int64_t(i));
        l.bind(2, int64_t(e.startRow));
        l.bind(3, int64_t(e.startCol));
        l.bind(4, int64_t(e.startCorner));
        l.bind(5, int64_t(e.endRow));
        l.bind(6, int64_t(e.endCol));
        l.bind(7, int64_t(e.endCorner));
        l.bind(8, int64_t(e.width));
        l.bind(9, int64_t(e.color));
        l.run();
    }
    Stmt n(db, "INSERT INTO notes (idx, text, x, y) VALUES (?1, ?2, ?3, ?4)", false);
    for (size_t i = 1; i < chart.notes.size(); ++i) {
        n.bind(1, int64_t(i));
        n.bind(2, chart.notes[i].text);
        n.bind(3, double(chart.notes[i].left));
        n.bind(4, double(chart.notes[i].top));
        n.run();
    }
    Stmt r(db,
           "INSERT INTO repeats (idx, first_row, last_row, first_col, last_col, times) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
           false);
    for (size_t i = 0; i < chart.document.repeats.size(); ++i) {
        const RepeatBox& b = chart.document.repeats[i];
        r.bind(1, int64_t(i + 1));
        r.bind(2, int64_t(b.firstRow));
        r.bind(3, int64_t(b.lastRow));
        r.bind(4, int64_t(b.firstCol));
        r.bind(5, int64_t(b.lastCol));
        r.bind(6, int64_t(b.times));
        r.run();
    }
    Stmt s(db,
           "INSERT INTO stitches (idx, key, glyph, name, rs, ws, takes, makes) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
           false);
    for (size_t i = 0; i < chart.document.stitches.size(); ++i) {
        const UserStitch& u = chart.document.stitches[i];
        s.bind(1, int64_t(i + 1));
        s.bind(2, u.key);
        s.bind(3, u.glyph);
        s.bind(4, u.name);
        s.bind(5, u.rs);
        s.bind(6, u.ws);
        s.bind(7, int64_t(u.takes));
        s.bind(8, int64_t(u.makes));
        s.run();
    }
}

// ---- Reading -------------------------------------------------------------------

void readMeta(sqlite3* db, Chart& chart) {
    const MetaReader m(db);
    for (const MetaField& f : documentMetaFields())
        if (f.required && !m.find(f.key))
            damaged("its size or kind is missing");
    for (const char* side : {"rows", "cols"}) {
        const MetaValue* v = m.find(side);
        if (!v->isText && v->number > kMaxDocumentSide)
            tooLarge();
    }
    // A key this version does not know is left alone: a newer minor version
    // may add some.
    for (const MetaField& f : documentMetaFields()) {
        const MetaValue* v = m.find(f.key);
        if (!v)
            continue;
        const std::string what = std::string("the value of ") + f.key;
        if (f.kind == MetaKind::Text || f.kind == MetaKind::Choice) {
            if (!v->isText)
                damaged(what + " is not a text");
            if (v->text.size() > kMaxDocumentTextBytes)
                damaged(what + " is too long");
            if (!isValidUtf8(v->text))
                damaged(what + " is not UTF-8 text");
            if (!metaAccepts(f, v->text))
                damaged(what + " is not " + metaExpectation(f));
            f.setText(chart, v->text);
        } else {
            if (v->isText || !metaAccepts(f, v->number))
                damaged(what +
                        (f.kind == MetaKind::Color ? " is not a color" : " is not " + metaExpectation(f)));
            f.setNumber(chart, v->number);
        }
    }
}

// Rows of a table numbered idx = first, first + 1, ...: a gap or a repeat is damage.
void requireNext(int64_t idx, int64_t& expected, const char* what) {
    if (idx != expected)
        damaged(std::string("the ") + what + " are not numbered one after another");
    ++expected;
}

void readPalette(sqlite3* db, Chart& chart) {
    Stmt c(db,
           "SELECT idx, rgb, description, in_legend, library, code, pattern_symbol FROM palette_colors "
           "ORDER BY idx",
           true);
    int64_t next = 0;
    while (c.step()) {
        requireNext(c.integer(0), next, "palette colors");
        if (next > kMaxDocumentColors)
            tooLarge();
        LegendItem e;
        const int64_t rgb = c.integer(1);
        if (rgb < 0 || rgb > 0xFFFFFF)
            damaged("a palette color is out of range");
        e.color = static_cast<ColorValue>(rgb);
        e.description = boundedText(c, 2, "color's description");
        e.inLegend = c.integer(3) ? kTrue16 : kFalse16;
        e.library = boundedText(c, 4, "library name");
        e.code = boundedText(c, 5, "color code");
        e.patternSymbol = boundedText(c, 6, "pattern symbol");
        chart.paletteColors.push_back(std::move(e));
    }
    Stmt s(db, "SELECT idx, symbol_key, description, span, in_legend FROM palette_symbols ORDER BY idx",
           true);
    next = 0;
    while (s.step()) {
        requireNext(s.integer(0), next, "palette symbols");
        if (next > kMaxDocumentSymbols)
            damaged("it has too many symbols");
        SymbolItem e;
        e.symbolKey = boundedText(s, 1, "symbol key");
        e.description = boundedText(s, 2, "symbol's description");
        const int64_t span = s.integer(3);
        if (span < 1 || span > kMaxStitchCells)
            damaged("a symbol's span is out of range");
        e.span = static_cast<int16_t>(span);
        e.inLegend = s.integer(4) ? kTrue16 : kFalse16;
        chart.paletteSymbols.push_back(std::move(e));
    }
}

void readStitchesAndRepeats(sqlite3* db, Chart& chart) {
    Stmt s(db, "SELECT idx, key, glyph, name, rs, ws, takes, makes FROM stitches ORDER BY idx", true);
    int64_t next = 1;
    while (s.step()) {
        requireNext(s.integer(0), next, "stitches");
        if (next > kMaxDocumentSymbols)
            damaged("it has too many stitches");
        UserStitch u;
        u.key = boundedText(s, 1, "stitch key");
        if (!validUserStitchKey(u.key))
            damaged("a stitch of its own has a key the program uses");
        u.glyph = boundedText(s, 2, "stitch glyph");
        u.name = boundedText(s, 3, "stitch name");
        u.rs = boundedText(s, 4, "stitch text");
        u.ws = boundedText(s, 5, "stitch text");
        const int64_t takes = s.integer(6), makes = s.integer(7);
        if (takes < 0 || takes > 9 || makes < 0 || makes > 9)
            damaged("a stitch takes or makes too many stitches");
        u.takes = int(takes);
        u.makes = int(makes);
        for (const UserStitch& other : chart.document.stitches)
            if (other.key == u.key)
                damaged("two stitches share a key");
        chart.document.stitches.push_back(std::move(u));
    }
    const DocumentSetup& d = chart.document;
    Stmt r(db, "SELECT idx, first_row, last_row, first_col, last_col, times FROM repeats ORDER BY idx", true);
    next = 1;
    while (r.step()) {
        requireNext(r.integer(0), next, "repeats");
        if (next > kMaxDocumentRepeats)
            damaged("it has too many repeats");
        auto range = [&](int i, int limit) {
            const int64_t a = r.integer(i), b = r.integer(i + 1);
            if (a == 0 && b == 0)
                return std::pair<int, int>{0, 0};
            if (a < 1 || b < a || b > limit)
                damaged("a repeat lies outside the chart");
            return std::pair<int, int>{int(a), int(b)};
        };
        RepeatBox b;
        std::tie(b.firstRow, b.lastRow) = range(1, d.rows);
        std::tie(b.firstCol, b.lastCol) = range(3, d.cols);
        const int64_t times = r.integer(5);
        if (times < 0 || times > 100000)
            damaged("a repeat's count is out of range");
        b.times = int(times);
        chart.document.repeats.push_back(b);
    }
}

std::vector<CellText> readDictionary(sqlite3* db, const char* sql, bool colors,
                                     const std::vector<UserStitch>& stitches) {
    std::vector<CellText> texts{CellText()};
    Stmt s(db, sql, true);
    int64_t next = 1;
    while (s.step()) {
        requireNext(s.integer(0), next, colors ? "cell colors" : "cell symbols");
        if (next > int64_t(kMaxDocumentSide) * kMaxDocumentSide + 1)
            damaged("it names more cell texts than it has cells");
        const std::string t = s.text(1);
        // Checked before it becomes a cell text: texts are kept for the
        // program's life, so nothing unchecked from a file is kept.
        if (colors ? !validCellColorText(t) : !validCellSymbolText(t, stitches))
            damaged(colors ? "a cell names a color that does not exist"
                           : "a cell names a symbol this chart does not define");
        texts.emplace_back(t);
    }
    return texts;
}

void decodeRuns(const uint8_t* p, size_t size, int cols, const std::vector<CellText>& texts, GridCell* row,
                CellText GridCell::*field, bool colors) {
    const uint8_t* end = p + size;
    int c = 1;
    while (p < end) {
        uint64_t n = 0, id = 0;
        if (!getVarint(p, end, n) || !getVarint(p, end, id) || n == 0)
            damaged("a row of cells cannot be read");
        if (n > uint64_t(cols - c + 1))
            damaged("a row holds more cells than the chart has columns");
        if (id >= texts.size())
            damaged(colors ? "a cell's color index is unknown" : "a cell's symbol index is unknown");
        const CellText& t = texts[id];
        for (uint64_t k = 0; k < n; ++k)
            (row[c++].*field) = t;
    }
    if (c != cols + 1)
        damaged("a row holds fewer cells than the chart has columns");
}

void readCells(sqlite3* db, Chart& chart) {
    const int rows = chart.document.rows, cols = chart.document.cols;
    const std::vector<CellText> colors =
        readDictionary(db, "SELECT id, value FROM cell_colors ORDER BY id", true, chart.document.stitches);
    const std::vector<CellText> symbols =
        readDictionary(db, "SELECT id, value FROM cell_symbols ORDER BY id", false, chart.document.stitches);
    chart.cells.allocate(rows, cols);
    Stmt s(db, "SELECT row, colors, symbols FROM cell_rows ORDER BY row", true);
    int64_t last = 0;
    while (s.step()) {
        const int64_t r = s.integer(0);
        if (r <= last || r > rows)
            damaged("a row of cells lies outside the chart");
        last = r;
        GridCell* row = &chart.cells(int(r), 0);
        const auto [cp, cn] = s.blobView(1);
        decodeRuns(cp, cn, cols, colors, row, &GridCell::color, true);
        const auto [sp, sn] = s.blobView(2);
        decodeRuns(sp, sn, cols, symbols, row, &GridCell::symbol, false);
    }
}

void readOverlays(sqlite3* db, Chart& chart) {
    const int rows = chart.document.rows, cols = chart.document.cols;
    chart.lines.assign(1, ChartLine{});
    Stmt l(
        db,
        "SELECT idx, start_row, start_col, start_corner, end_row, end_col, end_corner, width, rgb FROM lines "
        "ORDER BY idx",
        true);
    int64_t next = 1;
    while (l.step()) {
        requireNext(l.integer(0), next, "lines");
        if (next > kMaxDocumentLines)
            damaged("it has too many lines");
        auto in = [&](int i, int64_t lo, int64_t hi) {
            const int64_t v = l.integer(i);
            if (v < lo || v > hi)
                damaged("a line lies outside the chart");
            return static_cast<int32_t>(v);
        };
        ChartLine e;
        e.startRow = in(1, 1, rows);
        e.startCol = in(2, 1, cols);
        e.startCorner = in(3, 1, 4);
        e.endRow = in(4, 1, rows);
        e.endCol = in(5, 1, cols);
        e.endCorner = in(6, 1, 4);
        e.width = in(7, 0, 100);
        e.color = in(8, 0, 0xFFFFFF);
        chart.lines.push_back(e);
    }
    chart.notes.assign(1, ChartNote{});
    Stmt n(db, "SELECT idx, text, x, y FROM notes ORDER BY idx", true);
    next = 1;
    while (n.step()) {
        requireNext(n.integer(0), next, "notes");
        if (next > kMaxDocumentNotes)
            damaged("it has too many notes");
        ChartNote e;
        e.text = boundedText(n, 1, "note");
        const double x = n.real(2), y = n.real(3);
        constexpr double kFar = 1e9;
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kFar || std::abs(y) > kFar)
            damaged("a note lies outside the chart");
        e.left = static_cast<float>(x);
        e.top = static_cast<float>(y);
        chart.notes.push_back(std::move(e));
    }
}

} // namespace

bool validCellColorText(const std::string& t) {
    if (t == "skip")
        return true;
    if (t.empty() || t.size() > 8 || (t.size() > 1 && t[0] == '0'))
        return false;
    uint32_t v = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + uint32_t(ch - '0');
    }
    return v <= 0xFFFFFF;
}

bool validCellSymbolText(const std::string& t, const std::vector<UserStitch>& stitches) {
    for (const UserStitch& u : stitches)
        if (u.key == t)
            return true;
    int part = 0;
    const std::string bare = bareSymbolKey(t, &part);
    const StitchEntry* e = findStitch(bare);
    if (!e || bare.empty())
        return false;
    if (part == 0)
        return true;
    // A cable's or twist's parts: "_cell1" up to the cells it spans.
    return e->cells > 1 && part >= 1 && part <= e->cells && t == bare + "_cell" + std::to_string(part);
}

bool validUserStitchKey(const std::string& key) {
    // A user's stitch may not take the key of a stitch the program knows.
    return !key.empty() && key.size() <= 64 && !findStitch(bareSymbolKey(key)) &&
           key.find("_cell") == std::string::npos;
}

bool looksLikeDocument(const uint8_t* bytes, size_t size) {
    return size >= sizeof kSqliteHeader && std::memcmp(bytes, kSqliteHeader, sizeof kSqliteHeader) == 0;
}

std::string documentLimitProblem(const Chart& chart) {
    const DocumentSetup& d = chart.document;
    if (d.rows < 1 || d.cols < 1 || d.rows > kMaxDocumentSide || d.cols > kMaxDocumentSide)
        return "A chart has 1 to " + std::to_string(kMaxDocumentSide) + " rows and columns; this one has " +
               std::to_string(d.rows) + " rows and " + std::to_string(d.cols) + " columns.";
    if (chart.paletteColors.size() > size_t(kMaxDocumentColors))
        return "A chart has at most " + std::to_string(kMaxDocumentColors) + " colors; this one has " +
               std::to_string(chart.paletteColors.size()) + ".";
    if (chart.cells.rows() < d.rows || chart.cells.cols() < d.cols)
        return "The chart's cells are fewer than its size.";
    return "";
}

std::vector<uint8_t> encodeDocument(const Chart& chart, const std::vector<uint8_t>& thumbnailPng) {
    if (!chart.isDocument())
        throw ProcessError(err::InvalidPropertyValue, "Only a Tessarine chart is saved in this form.");
    if (const std::string problem = documentLimitProblem(chart); !problem.empty())
        throw ProcessError(err::InvalidPropertyValue, problem);
    Db db = openMemory();
    sqlite3* h = db.get();
    exec(h, "PRAGMA journal_mode = DELETE");
    exec(h, ("PRAGMA application_id = " + std::to_string(kDocumentApplicationId)).c_str());
    exec(h, ("PRAGMA user_version = " + std::to_string(kDocumentFormatMajor * 1000 + kDocumentFormatMinor))
                .c_str());
    exec(h, "BEGIN");
    exec(h, kSchema);
    writeMeta(h, chart);
    writePalette(h, chart);
    writeCells(h, chart);
    writeOverlays(h, chart);
    {
        Stmt t(h, "INSERT INTO thumbnail (id, png) VALUES (1, ?1)", false);
        const std::vector<uint8_t> png = thumbnailPng.empty() ? chartThumbnailPng(chart) : thumbnailPng;
        t.bindBlob(1, png);
        t.run();
    }
    exec(h, "COMMIT");
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(h, "main", &size, 0);
    if (!bytes)
        throw ProcessError(err::PathFileAccessError, "Out of memory");
    std::vector<uint8_t> out(bytes, bytes + size);
    sqlite3_free(bytes);
    // A file its own reader refuses would lose the chart at the next open (a
    // repeat or a line left outside the chart, a cell text that names no
    // colour or symbol): such a chart is not saved, and the old file stays.
    try {
        (void)decodeDocument(out.data(), out.size());
    } catch (const ProcessError& e) {
        std::string reason = e.description();
        if (reason.rfind(kDamaged, 0) == 0)
            reason.erase(0, kDamaged.size());
        throw ProcessError(err::InvalidPropertyValue, "This chart cannot be saved: " + reason);
    }
    return out;
}

DocumentVersion documentVersion(const uint8_t* bytes, size_t size) {
    if (size < 100 || !looksLikeDocument(bytes, size) || headerInt(bytes, 68) != kDocumentApplicationId)
        notAChart();
    const int32_t v = headerInt(bytes, 60);
    return {v / 1000, v % 1000};
}

Chart decodeDocument(const uint8_t* bytes, size_t size) {
    Db db = openBytes(bytes, size);
    Chart chart;
    chart.format = ChartFormat::Document;
    readMeta(db.get(), chart);
    readPalette(db.get(), chart);
    readStitchesAndRepeats(db.get(), chart);
    readCells(db.get(), chart);
    readOverlays(db.get(), chart);
    return chart;
}

std::vector<uint8_t> documentThumbnail(const uint8_t* bytes, size_t size) {
    Db db = openBytes(bytes, size);
    Stmt t(db.get(), "SELECT png FROM thumbnail WHERE id = 1", true);
    if (!t.step())
        return {};
    std::vector<uint8_t> png = t.blob(0);
    int w = 0, h = 0;
    if (!pngSize(png.data(), png.size(), w, h))
        damaged("its thumbnail is not a picture");
    return png;
}

std::vector<uint8_t> chartThumbnailPng(const Chart& chart, int side) {
    const int rows = chart.cells.rows(), cols = chart.cells.cols();
    if (rows < 1 || cols < 1 || side < 1)
        return {};
    // A cell's shape: knitting cells are a stitch wide and a row high.
    double cellW = 1, cellH = 1;
    if (chart.settings.gridKind == GridKind::Knitting && chart.document.stitchesPerInch > 0 &&
        chart.document.rowsPerInch > 0) {
        cellW = 1 / chart.document.stitchesPerInch;
        cellH = 1 / chart.document.rowsPerInch;
    }
    const double w = cols * cellW, h = rows * cellH;
    const double scale = side / std::max(w, h);
    const int width = std::max(1, int(std::lround(w * scale)));
    const int height = std::max(1, int(std::lround(h * scale)));
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3, 255);
    for (int y = 0; y < height; ++y) {
        const int r = std::min(rows, 1 + int((y + 0.5) * rows / height));
        for (int x = 0; x < width; ++x) {
            const int c = std::min(cols, 1 + int((x + 0.5) * cols / width));
            const std::string& text = chart.cells(r, c).color;
            if (text.empty() || text == "skip")
                continue;
            uint32_t v = 0;
            for (char ch : text)
                v = ch >= '0' && ch <= '9' ? v * 10 + uint32_t(ch - '0') : v;
            uint8_t* px = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            px[0] = uint8_t(v & 0xFF);
            px[1] = uint8_t((v >> 8) & 0xFF);
            px[2] = uint8_t((v >> 16) & 0xFF);
        }
    }
    return encodePngRgb(width, height, rgb);
}

Chart readDocumentFile(const std::string& path) {
    const std::vector<uint8_t> bytes = readWholeFile(path, kMaxDocumentFileBytes);
    return decodeDocument(bytes.data(), bytes.size());
}

void writeDocumentFile(DiskWriter& disk, const std::string& path, const Chart& chart,
                       const std::vector<uint8_t>& thumbnailPng) {
    writeFileAtomically(disk, path, encodeDocument(chart, thumbnailPng));
}

} // namespace tess
