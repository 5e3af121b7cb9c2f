// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/BinaryIO.h"

#include <algorithm>

#include "codec/Win1252.h"
#include "model/ProcessError.h"

namespace tess {

void BinaryWriter::str(const std::string& utf8) {
    std::string bytes = utf8ToWin1252(utf8, charactersLost_);
    if (bytes.size() > kMaxFileString) {
        bytes.resize(kMaxFileString);
        charactersLost_ = true;
    }
    i16(static_cast<int16_t>(bytes.size()));
    raw(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void BinaryWriter::reserve(size_t more) {
    if (buffer_.size() - size_ < more)
        buffer_.resize(size_ + more);
}

void BinaryWriter::grow(size_t n) {
    buffer_.resize(std::max(2 * buffer_.size(), size_ + n + 256));
}

void BinaryReader::pastEnd() {
    throw ProcessError(err::InputPastEndOfFile, "Input past end of file");
}

std::string BinaryReader::str() {
    return win1252ToUtf8(std::string(rawStr()));
}

} // namespace tess
