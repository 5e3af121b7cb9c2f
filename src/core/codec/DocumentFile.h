// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Tessarine document file (.tessarine): one SQLite database holding a
// chart of any size. docs/file-format.md describes its tables, so any SQLite
// tool can read a chart.
//
// A save builds the whole database in memory in one transaction and puts its
// bytes in place with writeFileAtomically: a crash or a full disk in the
// middle leaves the last saved file whole, and a closed chart is always one
// file in rollback-journal form. A read copies the file into memory and
// opens that copy read-only, so the file on the disk is never changed,
// locked or upgraded by opening it.
//
// Every file is untrusted. Whatever is wrong with it - not SQLite, not a
// chart, written by a newer version, damaged, truncated, larger than the
// limits, a cell naming a colour or symbol the chart does not have - the
// reader throws one tess::ProcessError whose description is a sentence for
// the user, and returns nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "model/Platform.h"

namespace tess {

// The file's own marks: PRAGMA application_id, and PRAGMA user_version as
// major * 1000 + minor. A reader opens every file of its major version or
// older; a newer major version is refused by name.
inline constexpr int32_t kDocumentApplicationId = 0x54455353; // "TESS"
inline constexpr int kDocumentFormatMajor = 1;
inline constexpr int kDocumentFormatMinor = 0;

// The largest document file read. A 1,000 x 1,000 chart of 256 colours is a
// few megabytes.
inline constexpr uint64_t kMaxDocumentFileBytes = 256ull << 20;

// The longest side of the thumbnail a save stores, in pixels.
inline constexpr int kDocumentThumbnailSide = 256;

// The most of each thing a document holds; a file with more is damaged. No
// chart a person draws comes near them: they bound what a hostile file makes
// the reader allocate.
inline constexpr size_t kMaxDocumentTextBytes = 32767; // any one text: as long as a note may be
inline constexpr int64_t kMaxDocumentSymbols = 10000;  // palette symbols; stitches of its own
inline constexpr int64_t kMaxDocumentLines = 1000000;
inline constexpr int64_t kMaxDocumentNotes = 100000;
inline constexpr int64_t kMaxDocumentRepeats = 10000;

// What a document's cell may hold. A colour: the decimal text of a colour
// value from 0 to 16777215 without a leading zero, or "skip". A symbol: a key
// of the stitch table, a part of a cable ("cable3leftleft_cell2", up to the
// cells it spans), or the key of one of the chart's own stitches.
bool validCellColorText(const std::string& text);
bool validCellSymbolText(const std::string& text, const std::vector<UserStitch>& stitches);
// A stitch of the chart's own has a key of 1 to 64 bytes that names no
// stitch of the table and holds no "_cell".
bool validUserStitchKey(const std::string& key);

// True when the bytes begin as an SQLite database does: what tells a
// document from a .kgd, whatever the file is called.
bool looksLikeDocument(const uint8_t* bytes, size_t size);

// The chart as a document file's bytes. The chart must be a document
// (format Document) within the limits, and the bytes must open again: a
// chart the reader would refuse (a repeat or line outside it, a cell text
// that names no colour or symbol) throws ProcessError "This chart cannot be
// saved: ..." with the reader's reason.
// thumbnailPng: the picture to store; empty makes one from the cells.
std::vector<uint8_t> encodeDocument(const Chart& chart, const std::vector<uint8_t>& thumbnailPng = {});

// The chart a document file holds: format Document, its cells allocated to
// rows x cols with every rectangle zero (the view lays them out).
Chart decodeDocument(const uint8_t* bytes, size_t size);

// The format version a file says it is written in, read before anything else.
struct DocumentVersion {
    int major = 0;
    int minor = 0;
};
DocumentVersion documentVersion(const uint8_t* bytes, size_t size);

// The PNG thumbnail stored in a document file; empty when it has none.
std::vector<uint8_t> documentThumbnail(const uint8_t* bytes, size_t size);

// A picture of the chart's cells fitting side x side pixels, each cell's
// colour at its place (knitting cells keep the gauge's shape), as a PNG.
std::vector<uint8_t> chartThumbnailPng(const Chart& chart, int side = kDocumentThumbnailSide);

// Whole files.
Chart readDocumentFile(const std::string& path);
void writeDocumentFile(DiskWriter& disk, const std::string& path, const Chart& chart,
                       const std::vector<uint8_t>& thumbnailPng = {});

// Why a chart cannot be a document ("" when it can): its size, its colours.
std::string documentLimitProblem(const Chart& chart);

} // namespace tess
