// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table keyed by cell texts, for passes over every cell of a chart (counts,
// files, painting) that want something per distinct text: the key is the
// text's number, so a look-up is one multiply and a compare and never reads
// the text. Entries keep the order in which they were added.
#include <cstdint>
#include <utility>
#include <vector>

#include "model/CellText.h"

namespace tess {

template <class T> class CellTextMap {
  public:
    using Entry = std::pair<CellText, T>;

    // The value kept for text, made by make() when the text is new. make is
    // called with the text and may itself look texts up in this table.
    template <class Make> T& get(const CellText& text, Make&& make) {
        size_t i = slotOf(text.id());
        if (slots_[i] != 0)
            return entries_[slots_[i] - 1].second;
        T value = make(text);
        // make() may have added entries and moved the slots.
        i = slotOf(text.id());
        entries_.emplace_back(text, std::move(value));
        slots_[i] = static_cast<uint32_t>(entries_.size());
        if (2 * entries_.size() > slots_.size())
            grow();
        return entries_.back().second;
    }
    T& get(const CellText& text) {
        return get(text, [](const CellText&) { return T{}; });
    }

    // The value kept for text; nullptr when it has none.
    const T* find(const CellText& text) const {
        const uint32_t slot = slots_[slotOf(text.id())];
        return slot == 0 ? nullptr : &entries_[slot - 1].second;
    }

    // The texts and their values, in the order they were added (a value made
    // from other entries comes after them).
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

  private:
    // Fibonacci hashing: neighbouring numbers land far apart.
    size_t home(uint32_t id) const { return (id * 0x9E3779B9u) >> shift_; }
    // The slot holding id, or the free slot where it belongs.
    size_t slotOf(uint32_t id) const {
        const size_t mask = slots_.size() - 1;
        size_t i = home(id);
        while (slots_[i] != 0 && entries_[slots_[i] - 1].first.id() != id)
            i = (i + 1) & mask;
        return i;
    }
    void grow() {
        slots_.assign(2 * slots_.size(), 0);
        --shift_;
        const size_t mask = slots_.size() - 1;
        for (size_t k = 0; k < entries_.size(); ++k) {
            size_t i = home(entries_[k].first.id());
            while (slots_[i] != 0)
                i = (i + 1) & mask;
            slots_[i] = static_cast<uint32_t>(k + 1);
        }
    }

    // Entry number + 1 by hash; 0 marks a free slot. At most half full.
    std::vector<uint32_t> slots_ = std::vector<uint32_t>(64, 0);
    unsigned shift_ = 32 - 6;
    std::vector<Entry> entries_;
};

} // namespace tess
