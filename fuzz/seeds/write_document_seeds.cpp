// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the document reader's and the JSON loader's fuzz
// targets (committed in fuzz/corpus/fuzz_document_reader and
// fuzz/corpus/fuzz_document_json), built in code:
//   write_document_seeds READER_DIR JSON_DIR
// The documents are written with 512-byte pages and a thumbnail of a few
// pixels, so each is a few kilobytes and the fuzzer's mutations land in the
// tables rather than in empty pages or a picture.
#include <sqlite3.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "codec/DocumentFile.h"
#include "codec/DocumentJson.h"

using namespace tess;

namespace {

using Bytes = std::vector<uint8_t>;

Chart smallChart() {
    Chart c;
    c.format = ChartFormat::Document;
    c.settings.gridKind = GridKind::Knitting;
    c.projectInfo = {"Seed", "Fuzz", "Jan 02, 2024", "", "Two\r\nlines", "Tessarine", "1.0"};
    c.document.rows = 3;
    c.document.cols = 4;
    c.document.inTheRound = true;
    c.document.repeats = {RepeatBox{1, 2, 0, 0, 3}, RepeatBox{0, 0, 2, 4, 0}};
    c.document.stitches = {UserStitch{"user1", "Q", "Twisted knit", "k1 tbl", "p1 tbl", 1, 1}};
    c.paletteColors = {LegendItem{kTrue16, "Red", 255, "DMC", "321", ""},
                       LegendItem{kFalse16, "White \xC3\xA9", 16777215, "", "", "heart"}};
    c.paletteSymbols = {SymbolItem{1, kTrue16, "Purl", "imagedash"},
                        SymbolItem{2, kFalse16, "Cable", "imagecable2leftleft"}};
    c.cells.allocate(3, 4);
    c.cells(1, 1).color = c.cells(1, 2).color = "255";
    c.cells(2, 4).color = "16777215";
    c.cells(3, 3).color = "skip";
    c.cells(1, 3).symbol = "dash";
    c.cells(2, 1).symbol = "cable2leftleft_cell1";
    c.cells(2, 2).symbol = "cable2leftleft_cell2";
    c.cells(3, 4).symbol = "user1";
    c.lines = {ChartLine{}, ChartLine{1, 1, 1, 3, 4, 3, 2, 0}};
    c.notes = {ChartNote{}, ChartNote{"Start here", 12.5f, -30}};
    return c;
}

int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The document's bytes again, with SQL run on it first, copied table by table
// into a database of 512-byte pages (an in-memory database cannot change its
// page size by VACUUM).
Bytes rewritten(const Bytes& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    exec(db, "PRAGMA page_size = 512");
    exec(db, "ATTACH ':memory:' AS src");
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(file.size()));
    std::copy(file.begin(), file.end(), copy);
    sqlite3_deserialize(db, "src", copy, sqlite3_int64(file.size()), sqlite3_int64(file.size()),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    bool ok = exec(db, std::string("PRAGMA application_id = ") + std::to_string(kDocumentApplicationId)) ==
                  SQLITE_OK &&
              exec(db, "PRAGMA user_version = " +
                           std::to_string(kDocumentFormatMajor * 1000 + kDocumentFormatMinor)) == SQLITE_OK;
    std::vector<std::pair<std::string, std::string>> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM src.sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    for (const auto& [name, create] : tables)
        ok = ok && exec(db, create) == SQLITE_OK &&
             exec(db, "INSERT INTO main." + name + " SELECT * FROM src." + name) == SQLITE_OK;
    ok = ok && exec(db, sql) == SQLITE_OK;
    Bytes out;
    sqlite3_int64 n = 0;
    unsigned char* bytes = ok ? sqlite3_serialize(db, "main", &n, 0) : nullptr;
    if (bytes)
        out.assign(bytes, bytes + n);
    sqlite3_free(bytes);
    sqlite3_close(db);
    return out;
}

bool write(const std::string& dir, const char* name, const Bytes& bytes) {
    if (bytes.empty())
        return false;
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

Bytes jsonOf(const Chart& chart) {
    std::ostringstream out;
    writeDocumentJson(chart, out);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_document_seeds READER_DIR JSON_DIR\n");
        return 2;
    }
    const std::string readerDir = argv[1], jsonDir = argv[2];
    const Chart small = smallChart();
    const Bytes file = encodeDocument(small, chartThumbnailPng(small, 4));
    Chart one;
    one.format = ChartFormat::Document;
    one.document.rows = one.document.cols = 1;
    one.cells.allocate(1, 1);
    one.lines.assign(1, ChartLine{});
    one.notes.assign(1, ChartNote{});
    const Bytes compact = rewritten(file, "");
    // Damaged inside a sound database: a row of cells that runs past the columns.
    const Bytes damaged = rewritten(file, "UPDATE cell_rows SET colors = x'0501' WHERE row = 2");
    const Bytes truncated(compact.begin(), compact.begin() + std::ptrdiff_t(compact.size() * 2 / 3));
    const std::string minimal = R"({"format": "tessarine-chart", "version": 1,
 "meta": {"kind": "squares", "rows": 2, "cols": 3},
 "cells": {"key": [{}, {"color": "#CC0000"}, {"symbol": "dash"}], "rows": [[1, 0, 2], [0, 1, 1]]}})";
    const bool ok =
        write(readerDir, "small.tessarine", compact) &&
        write(readerDir, "one.tessarine", rewritten(encodeDocument(one, chartThumbnailPng(one, 2)), "")) &&
        write(readerDir, "damaged.tessarine", damaged) &&
        write(readerDir, "truncated.tessarine", truncated) && write(jsonDir, "small.json", jsonOf(small)) &&
        write(jsonDir, "minimal.json", Bytes(minimal.begin(), minimal.end()));
    if (!ok)
        std::fprintf(stderr, "write_document_seeds: cannot write the seeds\n");
    return ok ? 0 : 1;
}
