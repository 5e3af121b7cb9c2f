// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/ColourLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "model/TextUtil.h"

namespace tess {
namespace {

// Walks the string one encoded character at a time: the lead byte's high bits give how many
// continuation bytes follow, and its low bits start the code point that those bytes complete.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so it must fall inside the string; a lone
        // "\xC3" at the end gives 0 + 1 >= 1 and fails.
        if (i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits, so the full code point is known for the
            // overlong and range checks that follow.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

// Splits one CSV line into fields; false with why when a quote is unbalanced.
bool splitCsvLine(const std::string& line, std::vector<std::string>& fields, std::string& why) {
    fields.clear();
    std::string field;
    size_t i = 0;
    bool quotedField = false;
    while (true) {
        // A quote opens a quoted field only when nothing but spaces came before it in this field,
        // so in ab"c the quote is kept as ordinary text.
        if (i < line.size() && line[i] == '"' && trimSpaces(field).empty()) {
            // A quoted field: everything up to the closing quote, "" for a quote.
            field.clear();
            quotedField = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                why = "a quoted field has no closing quote";
                return false;
            }
            // Spaces and tabs after the closing quote are allowed; after them only a comma or the
            // end of the line may follow.
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            if (i < line.size() && line[i] != ',') {
                why = "text follows a closing quote";
                return false;
            }
        }
        while (i < line.size() && line[i] != ',') {
            if (quotedField) {
                why = "text follows a closing quote";
                return false;
            }
            field += line[i++];
        }
        // Unquoted fields are trimmed, while quoted ones keep their inner and edge spaces exactly
        // as written.
        fields.push_back(quotedField ? field : trimSpaces(field));
        field.clear();
        quotedField = false;
        // A trailing comma gives one more, empty field: "a," loops once more and yields "a" and
        // "". A blank line yields one empty field.
        if (i >= line.size())
            return true;
        ++i; // the comma
    }
}

// getline drops each '\n', and removing a trailing '\r' accepts CR LF files. A final newline adds
// no empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string lineMessage(size_t number, const std::string& why) {
    return "line " + std::to_string(number) + ": " + why;
}

// Ordered like the channel pointers in readLibraryCsv, so index ch names the value that failed.
const char* const kChannelNames[3] = {"red", "green", "blue"};

bool readFile(const std::string& path, std::string& text) {
    // Binary mode keeps every byte, including '\r'; linesOf removes those later.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad())
        return false;
    text = all.str();
    return true;
}

// Accepts both slash kinds and a ".csv" ending in any case: "libs/DMC.CSV" gives "DMC". A bare
// ".csv" is kept, since the name must be longer than four characters.
std::string fileStem(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && lowered(name.substr(name.size() - 4)) == ".csv")
        name.resize(name.size() - 4);
    return name;
}

bool positiveNumber(const std::string& text, double& out) {
    const std::string t = trimSpaces(text);
    if (t.empty())
        return false;
    size_t used = 0;
    try {
        out = std::stod(t, &used);
    } catch (const std::exception&) {
        return false;
    }
    // Requiring every character to be consumed rejects trailing text: "7.5g" parses three of four
    // characters and fails. isfinite rejects "inf".
    return used == t.size() && std::isfinite(out) && out > 0;
}

// Uses the stream's default formatting, so 7.5 is written as "7.5" and 200 as "200".
std::string shortNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

std::string readLibraryCsv(const std::string& text, ColourLibrary& out) {
    // Cleared first, so every error return leaves out.colours empty.
    out.colours.clear();
    std::string body = text;
    if (body.rfind("\xEF\xBB\xBF", 0) == 0)
        body.erase(0, 3);
    const std::vector<std::string> lines = linesOf(body);
    std::vector<LibraryColour> colours;
    std::set<std::string> codes;
    std::vector<std::string> fields;
    std::string why;
    bool header = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t number = k + 1;
        const std::string& line = lines[k];
        // Each line is checked for UTF-8 before splitting, so the error can name the line.
        if (!validUtf8(line))
            return lineMessage(number, "the text is not UTF-8");
        // Blank lines are skipped anywhere, even before the header.
        if (trimSpaces(line).empty())
            continue;
        if (!splitCsvLine(line, fields, why))
            return lineMessage(number, why);
        // The first non-blank line must be the header. Its names are compared without regard to
        // case.
        if (!header) {
            if (fields.size() != 5 || lowered(fields[0]) != "code" || lowered(fields[1]) != "name" ||
                lowered(fields[2]) != "r" || lowered(fields[3]) != "g" || lowered(fields[4]) != "b")
                return lineMessage(number, "the first line must be the header \"code,name,r,g,b\"");
            header = true;
            continue;
        }
        if (fields.size() != 5)
            return lineMessage(number,
                               "expected 5 fields (code,name,r,g,b), found " + std::to_string(fields.size()));
        LibraryColour c;
        c.code = fields[0];
        c.name = fields[1];
        if (c.code.empty())
            return lineMessage(number, "the code is empty");
        // Pointers to the three channels let one loop parse, check and store r, g and b from
        // fields 2 to 4.
        int* channel[3] = {&c.r, &c.g, &c.b};
        for (int ch = 0; ch < 3; ++ch) {
            const std::optional<long> v = parseInteger(fields[static_cast<size_t>(2 + ch)]);
            if (!v || *v < 0 || *v > 255)
                return lineMessage(number, std::string("the ") + kChannelNames[ch] + " value \"" +
                                               fields[static_cast<size_t>(2 + ch)] +
                                               "\" is not a whole number from 0 to 255");
            *channel[ch] = static_cast<int>(*v);
        }
        // Codes are compared in lower case, so "Blanc" and "BLANC" count as the same code listed
        // twice.
        if (!codes.insert(lowered(c.code)).second)
            return lineMessage(number, "the code \"" + c.code + "\" is listed twice");
        colours.push_back(std::move(c));
    }
    if (!header)
        return "line 1: the file is empty; the first line must be the header \"code,name,r,g,b\"";
    // No colour line follows the header, so the message points at the line after the last one.
    if (colours.empty())
        return lineMessage(lines.size() + 1, "the file holds no colors after its header");
    out.colours = std::move(colours);
    return "";
}

std::string readLibrarySideFile(const std::string& text, ColourLibrary& out) {
    const std::vector<std::string> lines = linesOf(text);
    // Works on a copy and assigns it only at the end, so out is unchanged when any line is bad. A
    // key given twice keeps its last value.
    ColourLibrary read = out;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string line = trimSpaces(lines[k]);
        // '#' starts a comment only as the first character after trimming. Keys other than the
        // four known ones fall through every branch and are ignored.
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return lineMessage(k + 1, "expected \"key = value\"");
        const std::string key = lowered(trimSpaces(line.substr(0, eq)));
        const std::string value = trimSpaces(line.substr(eq + 1));
        if (key == "name") {
            if (value.empty() || !validUtf8(value))
                return lineMessage(k + 1, "the name is empty or not UTF-8");
            read.name = value;
        } else if (key == "kind") {
            // Accepts the kind value in any case, for example "Bead".
            if (lowered(value) == "thread")
                read.kind = LibraryKind::Thread;
            else if (lowered(value) == "bead")
                read.kind = LibraryKind::Bead;
            else
                return lineMessage(k + 1, "the kind must be \"thread\" or \"bead\", not \"" + value + "\"");
        } else if (key == "beads-per-gram" || key == "tube-grams") {
            double v = 0;
            if (!positiveNumber(value, v))
                return lineMessage(k + 1, "the " + key + " value \"" + value + "\" is not a number above 0");
            (key == "beads-per-gram" ? read.beadsPerGram : read.tubeGrams) = v;
        }
    }
    out = std::move(read);
    return "";
}

std::string librarySideFileText(const ColourLibrary& library) {
    std::string text = "name = " + library.name + "\nkind = ";
    text += library.kind == LibraryKind::Bead ? "bead\n" : "thread\n";
    // Bead figures are written only when above 0, because 0 means "not known" and
    // readLibrarySideFile rejects a value that is not above 0.
    if (library.beadsPerGram > 0)
        text += "beads-per-gram = " + shortNumber(library.beadsPerGram) + "\n";
    if (library.tubeGrams > 0)
        text += "tube-grams = " + shortNumber(library.tubeGrams) + "\n";
    return text;
}

std::string sideFilePathFor(const std::string& csvPath) {
    std::string path = csvPath;
    // Keeps the directory and strips only a trailing ".csv": "x/DMC.csv" gives "x/DMC.library",
    // and "DMC.txt" gives "DMC.txt.library".
    if (path.size() > 4 && lowered(path.substr(path.size() - 4)) == ".csv")
        path.resize(path.size() - 4);
    return path + ".library";
}

std::string readLibraryFile(const std::string& csvPath, ColourLibrary& out) {
    ColourLibrary lib;
    // The stem is only a default; a side file's name line replaces it.
    lib.name = fileStem(csvPath);
    std::string text;
    if (!readFile(csvPath, text))
        return csvPath + ": the file cannot be read";
    if (std::string why = readLibraryCsv(text, lib); !why.empty())
        return csvPath + ": " + why;
    const std::string side = sideFilePathFor(csvPath);
    std::string sideText;
    // A side file that cannot be read is treated as absent, not as an error. Only a side file that
    // is read and holds a bad line fails the load.
    if (readFile(side, sideText))
        if (std::string why = readLibrarySideFile(sideText, lib); !why.empty())
            return side + ": " + why;
    // out is assigned only after both files are read, so it keeps its old value on any error.
    out = std::move(lib);
    return "";
}

std::string libraryColourDescription(const ColourLibrary& library, const LibraryColour& colour) {
    std::string text = library.name + " " + colour.code;
    // With an empty colour name the description is just library and code: "DMC 321".
    if (!colour.name.empty())
        text += " " + colour.name;
    return text;
}

std::string compactCode(const std::string& code) {
    std::string out;
    // Removes every hyphen and space, wherever they appear: "DB 00-10" becomes "DB0010".
    for (char ch : code)
        if (ch != '-' && ch != ' ')
            out += ch;
    return out;
}

bool codeNamesItsMaker(const std::string& code) {
    const std::string c = compactCode(code);
    size_t letters = 0;
    while (letters < c.size() && std::isalpha(static_cast<unsigned char>(c[letters])))
        ++letters;
    // Needs at least one leading letter and at least one character after the letters, all of them
    // digits. "DB0010" passes, "321" has no letter, and "Blanc" has nothing after its letters.
    return letters >= 1 && letters < c.size() &&
           std::all_of(c.begin() + static_cast<std::ptrdiff_t>(letters), c.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
}

std::string libraryColourShortName(const std::string& libraryName, const std::string& code) {
    if (codeNamesItsMaker(code))
        return compactCode(code);
    return libraryName + " " + code;
}

} // namespace tess
