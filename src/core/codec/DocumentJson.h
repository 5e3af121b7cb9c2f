// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Tessarine document as JSON, so a chart can be looked at, changed and made
// by a script: the same meta keys, lists and cells as the file, in a text.
// docs/file-format.md describes the form.
//
// A JSON form names itself with "format": "tessarine-chart" and "version": N.
// A reader takes every version up to its own and refuses a newer one by name;
// within a version the keys are fixed, and an unknown key is an error, so a
// misspelt key is never ignored in silence.
#include <ostream>
#include <string>
#include <string_view>

#include "chart/Chart.h"

namespace tess {

inline constexpr const char* kDocumentJsonFormat = "tessarine-chart";
inline constexpr int kDocumentJsonVersion = 1;

// The largest JSON form read: a 1,000 x 1,000 chart with a long key is a few
// megabytes.
inline constexpr uint64_t kMaxDocumentJsonBytes = 256ull << 20;

// Writes the chart (a document) as JSON: everything its file holds but the
// thumbnail, which a save draws again.
void writeDocumentJson(const Chart& chart, std::ostream& out);

// The chart the JSON describes, checked as the file reader checks a file: a
// document that saves and opens again. Anything else throws one
// tess::ProcessError whose description is a sentence for the user: not JSON
// (with the line and column), not a chart, a newer version, or a value that
// is wrong or outside the limits (with where it is, "cells.rows[3][7]").
Chart readDocumentJson(std::string_view text);

} // namespace tess
