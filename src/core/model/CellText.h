// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell's colour or symbol text. A chart repeats a handful of texts over
// thousands of cells, so each distinct text is stored once, for the life of
// the program, and a cell holds its number: copying, comparing and hashing a
// cell's text cost one integer, and a cell record stays small. The file, the
// undo history and every reader still see the text itself.
//
// Texts are added from one thread at a time (the program has one).
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tess {

class CellText {
  public:
    CellText() = default;
    CellText(std::string_view text) : id_(text.empty() ? 0 : intern(text)) {}
    CellText(const std::string& text) : CellText(std::string_view(text)) {}
    CellText(const char* text) : CellText(std::string_view(text)) {}

    const std::string& str() const { return textOf(id_); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return id_ == 0; }
    void clear() { id_ = 0; }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    // Equal texts have equal numbers; 0 is the empty text.
    uint32_t id() const { return id_; }

    friend bool operator==(const CellText& a, const CellText& b) { return a.id_ == b.id_; }
    friend bool operator==(const CellText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const CellText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CellText& a, const char* b) { return a.str() == b; }

    friend std::string operator+(const CellText& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(std::string_view a, const CellText& b) { return std::string(a) + b.str(); }
    friend std::string operator+(const CellText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const CellText& b) { return a + b.str(); }
    friend std::string operator+(const CellText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const CellText& b) { return a + b.str(); }

  private:
    static uint32_t intern(std::string_view text);
    static const std::string& textOf(uint32_t id);

    uint32_t id_ = 0;
};

std::ostream& operator<<(std::ostream& out, const CellText& text);

} // namespace tess
