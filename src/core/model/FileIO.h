// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole files in and out: read with a size limit, and written so that a crash
// or a full disk never leaves half a file where the old one was.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Platform.h"

namespace tess {

// No chart this program can make comes near this size; a larger file is
// refused before it is read.
constexpr uint64_t kMaxProjectFileBytes = 64ull << 20;

// Whole files. The reader refuses anything but a regular file of at most
// maxBytes, without reading it (tess::ProcessError).
std::vector<uint8_t> readWholeFile(const std::string& path, uint64_t maxBytes = kMaxProjectFileBytes);

// Replaces the file at path only once the new one is complete on the disk:
// writes a temporary file beside it, syncs it, renames it over the target and
// syncs the folder. Saving over a file keeps its permission bits; saving
// through a symbolic link writes the file the link points to and leaves the
// link in place. Throws tess::ProcessError (61 disk full, 70 permission
// denied, 75 otherwise) with the old file untouched and no temporary file left.
void writeFileAtomically(DiskWriter& disk, const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace tess
