// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/BinaryIO.h"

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
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

uint32_t BinaryReader::le(int n) {
    if (remaining() < static_cast<size_t>(n))
        throw ProcessError(err::InputPastEndOfFile, "Input past end of file");
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        v |= static_cast<uint32_t>(p_[k]) << (8 * k);
    p_ += n;
    return v;
}

int16_t BinaryReader::i16() {
    return static_cast<int16_t>(le(2));
}
int32_t BinaryReader::i32() {
    return static_cast<int32_t>(le(4));
}

float BinaryReader::single() {
    const uint32_t bits = le(4);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

std::string BinaryReader::str() {
    const size_t n = static_cast<uint16_t>(i16());
    if (remaining() < n)
        throw ProcessError(err::InputPastEndOfFile, "Input past end of file");
    std::string bytes(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return win1252ToUtf8(bytes);
}

} // namespace tess
