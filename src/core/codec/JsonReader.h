// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strict JSON reader (RFC 8259) that the caller walks value by value, so a
// chart of a million cells is read straight into the chart with no tree of a
// million values in between. Texts come back as UTF-8; a text that is not
// valid UTF-8, a lone surrogate, a number JSON does not allow, nesting deeper
// than kMaxJsonDepth or anything after the one top-level value is an error.
//
// Every error is a JsonError whose message says where: "line 3, column 14:
// expected ':' after the key".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tess {

inline constexpr int kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
  public:
    enum class Kind { Object, Array, String, Number, Bool, Null };

    // The text must outlive the reader.
    explicit JsonReader(std::string_view text) : s_(text) {}

    // What the next value is, without reading it.
    Kind peek();

    // An object: beginObject(), then nextMember(key) until it returns false
    // (it has read the closing brace); read each member's value in between.
    void beginObject();
    bool nextMember(std::string& key);
    // An array: beginArray(), then nextItem() until it returns false.
    void beginArray();
    bool nextItem();

    std::string readString();
    double readNumber();
    bool readBool();
    // Reads a null when one comes, and says so.
    bool readNull();
    // Reads and forgets one value of any kind.
    void skipValue();
    // After the top-level value: only white space may follow.
    void expectEnd();

    // "line L, column C" of the next character to read (columns count bytes).
    std::string where() const;
    [[noreturn]] void fail(const std::string& what) const;

  private:
    void space();
    char next(); // the next character after white space, not read; '\0' at the end
    void expect(char c, const char* what);
    void enter();
    void appendEscape(std::string& out);

    std::string_view s_;
    size_t i_ = 0;
    int depth_ = 0;
    // Per open object or array: whether a member or item has been read yet.
    uint64_t firstPending_ = 0;
};

} // namespace tess
