// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace tess {
namespace {

// Builds the 256-entry table once, on the first call, for the reflected CRC-32 that PNG chunks
// carry; each entry is its byte's remainder after eight shift-and-xor steps.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The running value is inverted before and after the loop, so passing an earlier result as crc
// continues the checksum over more bytes; with n 0 and crc 0 the result is 0.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    const auto& t = crcTable();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG stores every integer big-endian: 13 goes out as 00 00 00 0D.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// A chunk is length, type, data and CRC; start is taken after the length is written because the
// CRC covers only the type and data. type must point at four bytes, and no terminator is read.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

std::vector<uint8_t> encodePngRgb(int width, int height, const std::vector<uint8_t>& rgb) {
    // The size test is done in size_t so width * height * 3 cannot overflow int; bytes past that
    // size are ignored.
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3)
        return {};
    // The raw scanlines: a filter byte (0, none) before each row.
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgb.data() + rowBytes * size_t(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // A zlib stream of stored blocks, at most 65535 bytes each.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // Each stored block starts with its final flag, then LEN and its ones' complement, both
    // little-endian; 70000 raw bytes give blocks of 65535 and 4465, and only the second is flagged
    // last.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    // The Adler-32 of the uncompressed bytes, big-endian, ends the zlib stream; taking the modulus
    // after each byte keeps a and b small enough not to overflow.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter choice, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// Only the first 24 bytes are read: the signature, then the first chunk's length and type at 8 and
// 12, then width at 16 and height at 20. The chunk's CRC is not checked.
bool pngSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    auto get32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
               (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
    };
    const uint32_t w = get32(16), h = get32(20);
    // The limit of 1 << 20 on each side also keeps the conversion to int in range.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace tess
