// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery copy of the open project, kept in <data folder>/recovery while
// the project has unsaved changes, so a crash or a power cut loses at most the
// last minute of work.
//   unsaved.kgd        the project, in the project file format
//   unsaved.tessarine  or a Tessarine document, in the document format
//   unsaved.origin     where it belongs: folder, file name and save state
// Both are written atomically, the origin first; the copy's presence at
// start-up means the program did not close normally.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Platform.h"

namespace tess {

struct RecoveryOrigin {
    std::string fileFolder;
    std::string fileName;
    std::string saveState; // "new" for a project never saved, else ""
};

class RecoveryStore {
  public:
    explicit RecoveryStore(Platform& platform) : platform_(platform) {}

    // The data folder the recovery folder lives in; nothing is kept before it is set.
    void setDataFolder(const std::string& dataFolder) { dataFolder_ = dataFolder; }
    std::string folder() const;
    std::string copyPath() const;
    std::string documentCopyPath() const;
    std::string originPath() const;

    // Writes the copy and its origin, creating the folder when needed: a
    // project file's bytes, or a document's (document set). A copy of the
    // other kind goes. Throws tess::ProcessError; an older copy then stays as
    // it was.
    void write(const std::vector<uint8_t>& projectBytes, const RecoveryOrigin& origin, bool document = false);
    // A copy is waiting.
    bool present() const;
    // The waiting copy's path, the document's if there is one.
    std::string presentCopyPath() const;
    // The origin beside the copy; nothing when it is missing or damaged.
    std::optional<RecoveryOrigin> readOrigin() const;
    // Removes the copy and its origin; missing files are no failure.
    void remove();
    // Renames a copy that cannot be read out of the way, with its origin, and
    // returns its new path ("" when even that failed).
    std::string setAside();

  private:
    Platform& platform_;
    std::string dataFolder_;
};

// The origin's text form: each field as its byte count, ":" and its bytes,
// then a line break. Paths may hold any byte, line breaks included.
std::string encodeRecoveryOrigin(const RecoveryOrigin& origin);
std::optional<RecoveryOrigin> decodeRecoveryOrigin(const std::string& text);

} // namespace tess
