// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tessarine-file commands for Tessarine documents:
//   load JSON OUT                   a document written from its JSON form
//   thumbnail IN OUT.png [--size N] the chart's picture, for file managers
// and the document's side of dump and roundtrip.
#include <ostream>
#include <string>
#include <vector>

#include "model/Platform.h"

namespace tess {

struct ChartFileBytes;

// Whether args (without the program name) start with load or thumbnail.
bool isDocumentCommand(const std::vector<std::string>& args);

// Runs one: 0, 1 when a file cannot be read or written (one line on err), 2
// for a usage error. OUT is written through disk, whole or not at all.
int runDocumentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       DiskWriter& disk);

// dump: the document as JSON on out. Throws tess::ProcessError.
void dumpDocument(const ChartFileBytes& file, std::ostream& out);
// roundtrip: the document read and written again, its stored thumbnail
// kept. Throws tess::ProcessError.
std::vector<uint8_t> documentWrittenAgain(const ChartFileBytes& file);

// The sides a thumbnail may be asked for, in pixels.
inline constexpr int kMinThumbnailSide = 16;
inline constexpr int kMaxThumbnailSide = 2048;

} // namespace tess
