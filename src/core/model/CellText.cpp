// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CellText.h"

#include <cstring>
#include <deque>
#include <ostream>
#include <vector>

namespace tess {
namespace {

// Cells are written by the hundred in a pen stroke and by the ten thousand
// when a file is read: the texts' table is open-addressed, and a text's hash
// reads its length and its first and last eight characters.
uint64_t hashText(std::string_view text) {
    const size_t n = text.size();
    uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + n - 8, 8);
    } else {
        for (size_t i = 0; i < n; ++i)
            head |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    }
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    uint64_t h = (head ^ (static_cast<uint64_t>(n) << 56)) * kMix;
    h = ((h ^ (h >> 29)) ^ tail) * kMix;
    return h ^ (h >> 32);
}

struct Texts {
    // The texts by number; a deque, so a text never moves once stored.
    std::deque<std::string> byNumber{std::string()};
    std::vector<const std::string*> lookup{&byNumber.front()};
    // Numbers by hash; 0 marks a free slot (the empty text is never looked up).
    std::vector<uint32_t> slots = std::vector<uint32_t>(1024, 0);
};

Texts& texts() {
    static Texts t;
    return t;
}

} // namespace

uint32_t CellText::intern(std::string_view text) {
    Texts& t = texts();
    size_t mask = t.slots.size() - 1;
    size_t i = hashText(text) & mask;
    for (; t.slots[i] != 0; i = (i + 1) & mask)
        if (*t.lookup[t.slots[i]] == text)
            return t.slots[i];
    const auto number = static_cast<uint32_t>(t.lookup.size());
    t.lookup.push_back(&t.byNumber.emplace_back(text));
    t.slots[i] = number;
    // At most half full, so probes stay short.
    if (2 * t.lookup.size() > t.slots.size()) {
        t.slots.assign(2 * t.slots.size(), 0);
        mask = t.slots.size() - 1;
        for (uint32_t k = 1; k < t.lookup.size(); ++k) {
            size_t j = hashText(*t.lookup[k]) & mask;
            while (t.slots[j] != 0)
                j = (j + 1) & mask;
            t.slots[j] = k;
        }
    }
    return number;
}

const std::string& CellText::textOf(uint32_t id) {
    return *texts().lookup[id];
}

std::ostream& operator<<(std::ostream& out, const CellText& text) {
    return out << text.str();
}

} // namespace tess
