// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian blocks of the program's binary files: Int16, Int32, Single and
// strings as a 16-bit byte count followed by Windows-1252 text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tess {

// Longest text a file string can carry.
constexpr size_t kMaxFileString = 32767;

class BinaryWriter {
  public:
    void i16(int16_t v) { le(static_cast<uint16_t>(v), 2); }
    void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }
    void single(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        le(bits, 4);
    }
    // Writes UTF-8 text as Windows-1252, cut to the longest a file string holds.
    void str(const std::string& utf8);
    // Some text written so far lost characters: outside Windows-1252, or cut.
    bool charactersLost() const { return charactersLost_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    void le(uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    std::vector<uint8_t> bytes_;
    bool charactersLost_ = false;
};

// Reads blocks from memory; every read checks the bytes that remain and throws
// tess::ProcessError 62 ("Input past end of file") when they run out.
class BinaryReader {
  public:
    BinaryReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    int16_t i16();
    int32_t i32();
    float single();
    // A string; its byte count is read as unsigned 16-bit.
    std::string str();
    size_t remaining() const { return static_cast<size_t>(end_ - p_); }

  private:
    uint32_t le(int n);
    const uint8_t* p_;
    const uint8_t* end_;
};

} // namespace tess
