// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/JsonReader.h"

#include <charconv>
#include <cmath>

#include "model/TextUtil.h"

namespace tess {
namespace {

// Only the ASCII digits 0 to 9 count, so a sign, a dot or a non-ASCII digit is never a digit here.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hexadecimal digit, and four() inside appendEscape turns
// that into an error.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Encodes one code point in one to four bytes. For example, 0xE9 is below 0x800, so it becomes
// 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 | its low six bits). Callers pass at most 0x10FFFF,
// so the four-byte branch fits.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Rescans the text from its start up to i_. Only '\n' starts a new line, so in CRLF text the '\r'
// counts as one more column.
std::string JsonReader::where() const {
    size_t line = 1, column = 1;
    for (size_t k = 0; k < i_ && k < s_.size(); ++k) {
        if (s_[k] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void JsonReader::fail(const std::string& what) const {
    throw JsonError(where() + ": " + what);
}

void JsonReader::space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
        ++i_;
}

char JsonReader::next() {
    space();
    return i_ < s_.size() ? s_[i_] : '\0';
}

// When the text has run out, the message says so instead of naming a wrong character; i_ moves
// only on success, since fail throws.
void JsonReader::expect(char c, const char* what) {
    if (next() != c)
        fail(i_ < s_.size() ? std::string("expected ") + what : std::string("the text ends before ") + what);
    ++i_;
}

// The kind is chosen from the first character alone: a 't' or an 'n' only promises a literal,
// which readBool or readNull then checks in full.
JsonReader::Kind JsonReader::peek() {
    const char c = next();
    switch (c) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Bool;
    case 'n':
        return Kind::Null;
    default:
        if (c == '-' || isDigit(c))
            return Kind::Number;
        fail(i_ < s_.size() ? "expected a value" : "the text ends where a value belongs");
    }
}

// Each open level owns one bit of firstPending_, at the position of depth_ before it grows. The
// limit keeps depth_ below 64, so the shift stays inside the word. A set bit means no member or
// item has been read yet.
void JsonReader::enter() {
    if (depth_ >= kMaxJsonDepth)
        fail("nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    firstPending_ |= uint64_t(1) << depth_;
    ++depth_;
}

// The depth is checked at the opening bracket, so the error points at it.
void JsonReader::beginObject() {
    if (next() == '{')
        enter();
    expect('{', "an object");
}

void JsonReader::beginArray() {
    if (next() == '[')
        enter();
    expect('[', "a list");
}

// Needs an object opened by beginObject. For {"a":1} the first call sees the level's bit, reads
// the key a and returns true, and the caller then reads 1. The second call finds '}' with the bit
// clear, consumes it, lowers depth_ and returns false. A trailing comma fails at the missing key.
bool JsonReader::nextMember(std::string& key) {
    const uint64_t bit = uint64_t(1) << (depth_ - 1);
    const bool first = (firstPending_ & bit) != 0;
    firstPending_ &= ~bit;
    const char c = next();
    if (c == '}' && first) {
        ++i_;
        --depth_;
        return false;
    }
    if (!first) {
        if (c == '}') {
            ++i_;
            --depth_;
            return false;
        }
        expect(',', "',' or '}'");
    }
    if (next() != '"')
        fail("expected a key in double quotes");
    key = readString();
    expect(':', "':' after the key");
    return true;
}

// Uses the same bit scheme as nextMember. A ']' closes the array at any point; in [1,] the ',' is
// accepted and the caller's read of the value fails at the ']'.
bool JsonReader::nextItem() {
    const uint64_t bit = uint64_t(1) << (depth_ - 1);
    const bool first = (firstPending_ & bit) != 0;
    firstPending_ &= ~bit;
    if (next() == ']') {
        ++i_;
        --depth_;
        return false;
    }
    if (!first)
        expect(',', "',' or ']'");
    return true;
}

// Called with i_ just past the backslash. The one-letter escapes append their character and
// return, while 'u' falls out of the switch into the hexadecimal decoding below.
void JsonReader::appendEscape(std::string& out) {
    if (i_ >= s_.size())
        fail("the text ends inside a text");
    const char e = s_[i_++];
    switch (e) {
    case '"':
    case '\\':
    case '/':
        out += e;
        return;
    case 'b':
        out += '\b';
        return;
    case 'f':
        out += '\f';
        return;
    case 'n':
        out += '\n';
        return;
    case 'r':
        out += '\r';
        return;
    case 't':
        out += '\t';
        return;
    case 'u':
        break;
    default:
        // Steps back so that the error's position points at the unknown escape letter.
        --i_;
        fail(std::string("unknown escape \\") + e);
    }
    const auto four = [&]() -> uint32_t {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = i_ < s_.size() ? hexValue(s_[i_]) : -1;
            if (h < 0)
                fail("\\u needs four hexadecimal digits");
            v = v * 16 + uint32_t(h);
            ++i_;
        }
        return v;
    };
    uint32_t cp = four();
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        fail("a lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u')
            fail("a high surrogate without its low half");
        i_ += 2;
        const uint32_t low = four();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("a high surrogate without its low half");
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, cp);
}

std::string JsonReader::readString() {
    expect('"', "a text in double quotes");
    std::string out;
    while (true) {
        if (i_ >= s_.size())
            fail("the text ends inside a text");
        const char c = s_[i_];
        if (c == '"') {
            ++i_;
            return out;
        }
        if (c == '\\') {
            ++i_;
            appendEscape(out);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            fail("a control character inside a text (write it as an escape)");
        // A length of 0 marks a byte that starts no valid sequence; otherwise the whole sequence
        // is copied at once.
        const size_t n = utf8SequenceLength(s_, i_);
        if (n == 0)
            fail("a text that is not valid UTF-8");
        out.append(s_.substr(i_, n));
        i_ += n;
    }
}

// Walks the JSON number grammar by hand before converting, so forms that from_chars would take but
// JSON forbids, such as .5 or 1., are refused. For example, -0.5e+3 passes the sign, the lone 0,
// the fraction 5 and the exponent +3, and from_chars gives -500.
double JsonReader::readNumber() {
    if (peek() != Kind::Number)
        fail("expected a number");
    const size_t start = i_;
    const auto digits = [&] {
        const size_t from = i_;
        while (i_ < s_.size() && isDigit(s_[i_]))
            ++i_;
        if (i_ == from)
            fail("a digit belongs here");
    };
    if (s_[i_] == '-')
        ++i_;
    // A leading zero stands alone: in 012 the number ends after the 0, and whatever reads next
    // fails at the 1.
    if (i_ < s_.size() && s_[i_] == '0')
        ++i_;
    else
        digits();
    if (i_ < s_.size() && s_[i_] == '.') {
        ++i_;
        digits();
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
        ++i_;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-'))
            ++i_;
        digits();
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
    // A value such as 1e400 is out of range for a double and is refused, with the position reset
    // to the number's start so that the error points there.
    if (ec != std::errc() || end != s_.data() + i_ || !std::isfinite(v)) {
        i_ = start;
        fail("a number too large to read");
    }
    return v;
}

// The whole word must match, so fals at the end of the text fails. A word such as truex passes
// here, and the next read fails at the x.
bool JsonReader::readBool() {
    const char c = next();
    if (c == 't' && s_.substr(i_, 4) == "true") {
        i_ += 4;
        return true;
    }
    if (c == 'f' && s_.substr(i_, 5) == "false") {
        i_ += 5;
        return false;
    }
    fail("expected true or false");
}

// Consumes nothing and returns false when the next value is not null, so a caller can test for
// null before reading the value another way.
bool JsonReader::readNull() {
    if (next() != 'n')
        return false;
    if (s_.substr(i_, 4) != "null")
        fail("expected a value");
    i_ += 4;
    return true;
}

void JsonReader::skipValue() {
    std::string key;
    switch (peek()) {
    case Kind::Object:
        beginObject();
        while (nextMember(key))
            skipValue();
        return;
    case Kind::Array:
        beginArray();
        while (nextItem())
            skipValue();
        return;
    case Kind::String:
        readString();
        return;
    case Kind::Number:
        readNumber();
        return;
    case Kind::Bool:
        readBool();
        return;
    case Kind::Null:
        readNull();
        return;
    }
}

// next() returns '\0' both at the end of the text and at a literal NUL byte, so the position check
// tells the two apart.
void JsonReader::expectEnd() {
    if (next() != '\0' || i_ < s_.size())
        fail("more text after the end of the value");
}

} // namespace tess
