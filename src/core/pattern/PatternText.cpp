// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternText.h"

namespace tess {

std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one empty line makes "" give one line; each break adds a line, so "a\n" gives
    // "a" and "".
    std::vector<std::string> out(1);
    for (size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '\r' || ch == '\n') {
            // CR LF counts as a single break, not as two.
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                ++k;
            out.emplace_back();
        } else {
            out.back() += ch;
        }
    }
    return out;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char ch : line) {
        if (ch == ' ' || ch == '\t') {
            if (!word.empty())
                out.push_back(std::move(word));
            // A word that was moved from has no set value, so it is cleared; runs of blanks give
            // no empty words.
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty())
        out.push_back(std::move(word));
    return out;
}

size_t nextCharacter(const std::string& text, size_t k) {
    if (k >= text.size())
        return text.size();
    ++k;
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx; a k at or past the end gives the
    // text's size.
    while (k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

} // namespace tess
