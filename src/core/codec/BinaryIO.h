// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian blocks of the program's binary files: Int16, Int32, Single and
// strings as a 16-bit byte count followed by Windows-1252 text.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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
    // Writes bytes as they are: a block encoded once and written many times.
    void raw(const uint8_t* data, size_t size) {
        if (size != 0)
            std::memcpy(room(size), data, size);
    }
    // Marks text written through raw() as having lost characters.
    void noteCharactersLost() { charactersLost_ = true; }
    // Some text written so far lost characters: outside Windows-1252, or cut.
    bool charactersLost() const { return charactersLost_; }
    // Makes room for this many more bytes at once.
    void reserve(size_t more);
    size_t size() const { return size_; }
    // The bytes written so far.
    std::vector<uint8_t>& bytes() {
        buffer_.resize(size_);
        return buffer_;
    }

  private:
    // A chart's cells are tens of thousands of values: each is stored straight
    // into the buffer, which grows by doubling and is cut to size at the end.
    uint8_t* room(size_t n) {
        if (buffer_.size() - size_ < n)
            grow(n);
        uint8_t* at = buffer_.data() + size_;
        size_ += n;
        return at;
    }
    void grow(size_t n);
    void le(uint32_t v, int n) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        std::memcpy(room(static_cast<size_t>(n)), b, static_cast<size_t>(n));
    }
    std::vector<uint8_t> buffer_;
    size_t size_ = 0;
    bool charactersLost_ = false;
};

// Reads blocks from memory; every read checks the bytes that remain and throws
// tess::ProcessError 62 ("Input past end of file") when they run out.
class BinaryReader {
  public:
    BinaryReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    int16_t i16() { return static_cast<int16_t>(le(2)); }
    int32_t i32() { return static_cast<int32_t>(le(4)); }
    float single() {
        const uint32_t bits = le(4);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // A string; its byte count is read as unsigned 16-bit.
    std::string str();
    // A string's bytes as the file holds them (Windows-1252), without decoding.
    std::string_view rawStr() {
        const size_t n = static_cast<uint16_t>(i16());
        if (remaining() < n)
            pastEnd();
        const std::string_view bytes(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return bytes;
    }
    size_t remaining() const { return static_cast<size_t>(end_ - p_); }

  private:
    // Inline: a chart's cells are read as tens of thousands of values.
    uint32_t le(int n) {
        if (remaining() < static_cast<size_t>(n))
            pastEnd();
        uint32_t v = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8;
        if (n == 4)
            v |= static_cast<uint32_t>(p_[2]) << 16 | static_cast<uint32_t>(p_[3]) << 24;
        p_ += n;
        return v;
    }
    [[noreturn]] static void pastEnd();
    const uint8_t* p_;
    const uint8_t* end_;
};

} // namespace tess
