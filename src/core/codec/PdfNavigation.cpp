// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/PdfNavigation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "model/ProcessError.h"

namespace tess {
namespace {

// Every parsing failure in this file ends here as a ProcessError of err::PathFileAccessError, with
// the reason appended to one fixed message.
[[noreturn]] void bad(const std::string& why) {
    throw ProcessError(err::PathFileAccessError, "the PDF cannot be read back: " + why);
}

// PDF white space includes the NUL byte.
bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
    return std::strchr("()<>[]{}/%", c) != nullptr;
}

struct Ref {
    int number = 0;
    int generation = 0;
    bool operator<(const Ref& o) const {
        return number < o.number || (number == o.number && generation < o.generation);
    }
};

// A small reader of PDF syntax over the whole file.
class Reader {
  public:
    explicit Reader(std::string_view text) : t_(text) {}

    // Skips blanks and % comments, which run to the end of the line. It returns the first other
    // position, or the text's size.
    size_t skipSpace(size_t p) const {
        while (p < t_.size()) {
            if (isSpace(t_[p])) {
                ++p;
            } else if (t_[p] == '%') {
                while (p < t_.size() && t_[p] != '\n' && t_[p] != '\r')
                    ++p;
            } else {
                break;
            }
        }
        return p;
    }

    // The end of the value that starts at p (after blanks).
    size_t skipValue(size_t p) const {
        p = skipSpace(p);
        if (p >= t_.size())
            bad("a value runs past the end of the file");
        const char c = t_[p];
        // In a dictionary, keys and values are skipped alike, one value at a time, until '>>'.
        // Running out of text fails inside the recursive call.
        if (c == '<' && p + 1 < t_.size() && t_[p + 1] == '<') {
            p += 2;
            for (;;) {
                p = skipSpace(p);
                if (p + 1 < t_.size() && t_[p] == '>' && t_[p + 1] == '>')
                    return p + 2;
                p = skipValue(p);
            }
        }
        if (c == '[') {
            ++p;
            for (;;) {
                p = skipSpace(p);
                if (p < t_.size() && t_[p] == ']')
                    return p + 1;
                p = skipValue(p);
            }
        }
        // In a literal string, depth counts balanced parentheses and a backslash skips the byte
        // after it, so an escaped parenthesis neither opens nor closes. For example, (a(b)c)
        // reaches depth 0 only at its last ')'.
        if (c == '(') {
            int depth = 0;
            for (; p < t_.size(); ++p) {
                if (t_[p] == '\\') {
                    ++p;
                } else if (t_[p] == '(') {
                    ++depth;
                } else if (t_[p] == ')' && --depth == 0) {
                    return p + 1;
                }
            }
            bad("a string is not closed");
        }
        // This is checked after '<<', so a single '<' here starts a hex string that ends at the
        // next '>'.
        if (c == '<') {
            const size_t end = t_.find('>', p);
            if (end == std::string_view::npos)
                bad("a hex string is not closed");
            return end + 1;
        }
        if (c == '/') {
            ++p;
            while (p < t_.size() && !isSpace(t_[p]) && !isDelimiter(t_[p]))
                ++p;
            return p;
        }
        // A number, perhaps the start of "n g R", or a keyword.
        size_t end = token(p);
        size_t q = skipSpace(end);
        // Two unsigned integers followed by an R that ends its token make one reference value. In
        // 12 0 R the value ends after the R, while in 12 0 obj only 12 is taken.
        if (isInteger(p, end) && q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) {
            const size_t genEnd = token(q);
            const size_t r = skipSpace(genEnd);
            if (isInteger(q, genEnd) && r < t_.size() && t_[r] == 'R' &&
                (r + 1 >= t_.size() || isSpace(t_[r + 1]) || isDelimiter(t_[r + 1])))
                return r + 1;
        }
        // The token is empty only when p sits on a delimiter that no branch above took, such as
        // ')' or '{'.
        if (end == p)
            bad("unexpected character in a value");
        return end;
    }

    size_t token(size_t p) const {
        while (p < t_.size() && !isSpace(t_[p]) && !isDelimiter(t_[p]))
            ++p;
        return p;
    }

    bool isInteger(size_t a, size_t b) const {
        if (a == b)
            return false;
        for (size_t k = a; k < b; ++k)
            if (!std::isdigit(static_cast<unsigned char>(t_[k])))
                return false;
        return true;
    }

    // Reads one unsigned decimal integer after the blanks and moves p past it. A sign or a
    // fraction fails.
    long integerAt(size_t& p) const {
        p = skipSpace(p);
        const size_t end = token(p);
        if (!isInteger(p, end))
            bad("a number was expected");
        const long v = std::stol(std::string(t_.substr(p, end - p)));
        p = end;
        return v;
    }

    // The entries of the dictionary starting at p: key (without '/') to the
    // value's text.
    std::vector<std::pair<std::string, std::string>> dictionary(size_t p) const {
        // Values are kept as raw text, and names keep their slash. For example, /Type /Page gives
        // the key Type and the value /Page, and /Pages 3 0 R gives the value 3 0 R. Repeated keys
        // are all kept, in order.
        p = skipSpace(p);
        if (t_.compare(p, 2, "<<") != 0)
            bad("a dictionary was expected");
        p += 2;
        std::vector<std::pair<std::string, std::string>> out;
        for (;;) {
            p = skipSpace(p);
            if (t_.compare(p, 2, ">>") == 0)
                return out;
            if (p >= t_.size() || t_[p] != '/')
                bad("a dictionary key was expected");
            const size_t keyEnd = skipValue(p);
            const std::string key(t_.substr(p + 1, keyEnd - p - 1));
            const size_t valueStart = skipSpace(keyEnd);
            const size_t valueEnd = skipValue(valueStart);
            out.emplace_back(key, std::string(t_.substr(valueStart, valueEnd - valueStart)));
            p = valueEnd;
        }
    }

    std::string_view text() const { return t_; }

  private:
    std::string_view t_;
};

// Returns the first entry with that key. An empty text stands for a missing key, and callers test
// for it that way.
std::string valueOf(const std::vector<std::pair<std::string, std::string>>& dict, const std::string& key) {
    for (const auto& [k, v] : dict)
        if (k == key)
            return v;
    return "";
}

// Takes the first two integers of a text such as 12 0 R, and refuses an object number of 0 or
// below.
Ref parseRef(const std::string& text) {
    Ref r;
    if (std::sscanf(text.c_str(), "%d %d R", &r.number, &r.generation) != 2 || r.number <= 0)
        bad("a reference was expected, not \"" + text + "\"");
    return r;
}

// Each element is delimited by Reader::skipValue and must parse as a reference, so an array
// holding any other kind of value fails.
std::vector<Ref> parseRefArray(const std::string& text) {
    Reader r(text);
    size_t p = r.skipSpace(0);
    if (p >= text.size() || text[p] != '[')
        bad("an array was expected");
    ++p;
    std::vector<Ref> out;
    for (;;) {
        p = r.skipSpace(p);
        if (p >= text.size())
            bad("an array is not closed");
        if (text[p] == ']')
            return out;
        const size_t end = r.skipValue(p);
        out.push_back(parseRef(text.substr(p, end - p)));
        p = end;
    }
}

// offsets gathers in-use objects from every cross-reference section. trailer and size come from
// the newest section only, and xrefOffset is where that section starts, which the appended section
// names as /Prev.
struct PdfFile {
    std::map<int, size_t> offsets; // object number -> byte offset
    std::vector<std::pair<std::string, std::string>> trailer;
    size_t xrefOffset = 0;
    int size = 0;
};

// Follows the last startxref to the newest cross-reference table, then each /Prev back to older
// ones; visited stops a chain that returns to an offset already read. Only classic xref tables are
// read, so a file that uses cross-reference streams is refused.
PdfFile readStructure(const Reader& r) {
    const std::string_view t = r.text();
    if (t.substr(0, 5) != "%PDF-")
        bad("it does not start as a PDF");
    const size_t sx = t.rfind("startxref");
    if (sx == std::string_view::npos)
        bad("it has no startxref");
    size_t p = sx + 9;
    PdfFile f;
    f.xrefOffset = size_t(r.integerAt(p));
    std::set<size_t> visited;
    // The newest section wins: read from the last one back along /Prev.
    for (size_t at = f.xrefOffset;;) {
        if (!visited.insert(at).second || at >= t.size())
            bad("its cross-reference sections loop or point outside it");
        p = r.skipSpace(at);
        if (t.compare(p, 4, "xref") != 0)
            bad("it has no classic cross-reference table");
        p += 4;
        // Each subsection is a first object number and a count, followed by that many entries of
        // offset, generation and n or f. Free (f) entries are skipped.
        for (;;) {
            p = r.skipSpace(p);
            if (t.compare(p, 7, "trailer") == 0)
                break;
            const long first = r.integerAt(p);
            const long count = r.integerAt(p);
            for (long k = 0; k < count; ++k) {
                const long offset = r.integerAt(p);
                r.integerAt(p); // generation
                p = r.skipSpace(p);
                if (p >= t.size())
                    bad("its cross-reference table is cut short");
                const char kind = t[p++];
                if (kind == 'n')
                    f.offsets.emplace(int(first + k), size_t(offset)); // the newest entry is kept
            }
        }
        // The 7 steps past the word trailer to its dictionary.
        const auto dict = r.dictionary(p + 7);
        // The first trailer read is the newest one, so only it sets trailer and size.
        if (f.trailer.empty()) {
            f.trailer = dict;
            f.size = std::stoi(valueOf(dict, "Size").empty() ? "0" : valueOf(dict, "Size"));
        }
        const std::string prev = valueOf(dict, "Prev");
        if (prev.empty())
            break;
        at = size_t(std::stol(prev));
    }
    return f;
}

// The dictionary of object n.
std::vector<std::pair<std::string, std::string>> objectDictionary(const Reader& r, const PdfFile& f,
                                                                  const Ref& ref) {
    // Checks that the offset really starts with the object's number and then obj before reading
    // the dictionary. The generation is read past without being compared.
    const auto it = f.offsets.find(ref.number);
    if (it == f.offsets.end() || it->second >= r.text().size())
        bad("object " + std::to_string(ref.number) + " is missing");
    size_t p = it->second;
    if (r.integerAt(p) != ref.number)
        bad("object " + std::to_string(ref.number) + " is not where the table says");
    r.integerAt(p);
    p = r.skipSpace(p);
    if (r.text().compare(p, 3, "obj") != 0)
        bad("object " + std::to_string(ref.number) + " does not start with obj");
    return r.dictionary(p + 3);
}

// Walks the page tree depth first, so pages come out in /Kids order and a page's index in pages is
// its 0-based page number. seen refuses any node met twice, whether in a loop or shared by two
// parents.
void collectPages(const Reader& r, const PdfFile& f, const Ref& node, std::vector<Ref>& pages,
                  std::set<int>& seen) {
    if (!seen.insert(node.number).second)
        bad("its page tree loops");
    const auto dict = objectDictionary(r, f, node);
    const std::string type = valueOf(dict, "Type");
    if (type == "/Page") {
        pages.push_back(node);
        return;
    }
    if (type != "/Pages")
        bad("a page tree node is neither /Pages nor /Page");
    for (const Ref& kid : parseRefArray(valueOf(dict, "Kids")))
        collectPages(r, f, kid, pages, seen);
}

struct Document {
    PdfFile file;
    Ref root;
    std::vector<std::pair<std::string, std::string>> catalog;
    std::vector<Ref> pages;
};

// The trailer's /Root names the catalog, and the catalog's /Pages names the root of the page tree.
// Any step that fails throws through bad.
Document readDocument(const std::vector<uint8_t>& pdf) {
    const Reader r(std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
    Document d;
    d.file = readStructure(r);
    d.root = parseRef(valueOf(d.file.trailer, "Root"));
    d.catalog = objectDictionary(r, d.file, d.root);
    std::set<int> seen;
    collectPages(r, d.file, parseRef(valueOf(d.catalog, "Pages")), d.pages, seen);
    return d;
}

// A text string as PDF keeps one: UTF-16BE with its byte order mark, in hex.
std::string textString(const std::string& utf8) {
    // Decodes UTF-8 by its lead byte: 0xF0 and up starts four bytes, 0xE0 three and 0xC0 two. The
    // lead byte keeps its low bits, and each continuation byte adds six more.
    std::u32string code;
    for (size_t k = 0; k < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[k]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t v = extra == 0 ? c : c & (0x3F >> extra);
        ++k;
        for (; extra > 0 && k < utf8.size(); --extra, ++k)
            v = (v << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
        code.push_back(v);
    }
    std::string out = "<FEFF";
    char buf[8];
    auto unit = [&](unsigned u) {
        std::snprintf(buf, sizeof buf, "%04X", u & 0xFFFF);
        out += buf;
    };
    // Code points above 0xFFFF become a surrogate pair: U+1F600 gives D83D DE00. The text é
    // (U+00E9) gives 00E9, so it becomes <FEFF00E9>.
    for (char32_t v : code) {
        if (v >= 0x10000) {
            v -= 0x10000;
            unit(0xD800 + unsigned(v >> 10));
            unit(0xDC00 + unsigned(v & 0x3FF));
        } else {
            unit(unsigned(v));
        }
    }
    return out + ">";
}

// Every object this file writes has generation 0.
std::string ref(int n) {
    return std::to_string(n) + " 0 R";
}

// Appends objects to the output and records where each one starts, for the new cross-reference
// section. Numbers are handed out from firstFree, and size() is one past the last number reserved,
// which the trailer's /Size uses.
class Writer {
  public:
    Writer(std::vector<uint8_t>& out, int firstFree) : out_(out), next_(firstFree) {}
    int reserve() { return next_++; }
    void object(int number, const std::string& body) {
        offsets_[number] = out_.size();
        append(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
    }
    void append(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }
    int size() const { return next_; }
    const std::map<int, size_t>& offsets() const { return offsets_; }

  private:
    std::vector<uint8_t>& out_;
    int next_;
    std::map<int, size_t> offsets_;
};

// Writes the items of one level; returns their object numbers.
std::vector<int> writeOutline(Writer& w, const std::vector<PdfOutlineItem>& items, int parent,
                              const std::vector<Ref>& pages) {
    // All siblings get numbers before any of them is written, so each can name the next one in
    // /Next. Children are reserved and written inside the loop, after the whole row of siblings is
    // numbered.
    std::vector<int> numbers;
    for (size_t k = 0; k < items.size(); ++k)
        numbers.push_back(w.reserve());
    for (size_t k = 0; k < items.size(); ++k) {
        const PdfOutlineItem& item = items[k];
        // item.page is 0-based, and the message shows it 1-based.
        if (item.page < 0 || item.page >= int(pages.size()))
            bad("an outline item names page " + std::to_string(item.page + 1) + " of " +
                std::to_string(pages.size()));
        const std::vector<int> kids = writeOutline(w, item.children, numbers[k], pages);
        const Ref& page = pages[size_t(item.page)];
        // The destination fits the whole page in the window and names the page by its own number
        // and generation.
        std::string body = "<< /Title " + textString(item.title) + " /Parent " + ref(parent) + " /Dest [" +
                           std::to_string(page.number) + " " + std::to_string(page.generation) + " R /Fit]";
        if (k > 0)
            body += " /Prev " + ref(numbers[k - 1]);
        if (k + 1 < items.size())
            body += " /Next " + ref(numbers[k + 1]);
        // With up to 30 children /Count is positive and the item shows open; above 30 it is
        // negative, which marks the item closed in PDF.
        if (!kids.empty())
            body += " /First " + ref(kids.front()) + " /Last " + ref(kids.back()) + " /Count " +
                    std::to_string(int(kids.size()) <= 30 ? int(kids.size()) : -int(kids.size()));
        w.object(numbers[k], body + " >>");
    }
    return numbers;
}

std::string literal(const std::string& ascii) {
    std::string out = "(";
    for (char c : ascii) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Printable ASCII stays readable as a literal string, and anything else goes through textString.
std::string labelString(const std::string& utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 32 && c < 127; });
    return ascii ? literal(utf8) : textString(utf8);
}

} // namespace

// Appends an incremental update: the original bytes stay as they are, followed by the outline
// objects, a rewritten catalog under its old number, and a cross-reference section whose /Prev
// chains to the old one. readStructure on the result finds the new catalog first.
std::vector<uint8_t> addPdfNavigation(const std::vector<uint8_t>& pdf,
                                      const std::vector<PdfOutlineItem>& outline,
                                      const std::vector<PdfLabelRange>& labels) {
    const Document d = readDocument(pdf);
    // The catalog is rewritten as number 0 obj and listed with generation 0, so a catalog of any
    // other generation could not be replaced this way.
    if (d.root.generation != 0)
        bad("its catalog is not of generation 0");
    // For example, ranges starting at pages 0, 2 and 5 pass for a six-page file. The starts 0, 2,
    // 2 fail, and so does a range starting at page 6.
    for (size_t k = 0; k < labels.size(); ++k)
        if ((k == 0 && labels[k].firstPage != 0) ||
            (k > 0 && labels[k].firstPage <= labels[k - 1].firstPage) ||
            labels[k].firstPage >= int(d.pages.size()))
            bad("the page label ranges must start at the first page and rise within the file");

    std::vector<uint8_t> out = pdf;
    // Makes the first new object start on a line of its own.
    if (!out.empty() && out.back() != '\n')
        out.push_back('\n');
    // New numbers start above both the old /Size and the highest object number in use, so none
    // collides with an existing object.
    Writer w(out, std::max(d.file.size, d.file.offsets.empty() ? 1 : d.file.offsets.rbegin()->first + 1));
    std::string catalog = "<<";
    // Every other catalog entry is copied as raw text. These three are dropped, so an older
    // outline or label set disappears when none is given here.
    for (const auto& [key, value] : d.catalog)
        if (key != "Outlines" && key != "PageLabels" && key != "PageMode")
            catalog += " /" + key + " " + value;
    if (!outline.empty()) {
        const int root = w.reserve();
        const std::vector<int> top = writeOutline(w, outline, root, d.pages);
        // The root's /Count adds the top items to the children of the items that show open, those
        // with 30 or fewer. For 3 top items with 4, 40 and 0 children, it is 3 + 4 + 0 = 7.
        int visible = int(top.size());
        for (const PdfOutlineItem& item : outline)
            visible += int(item.children.size()) <= 30 ? int(item.children.size()) : 0;
        w.object(root, "<< /Type /Outlines /First " + ref(top.front()) + " /Last " + ref(top.back()) +
                           " /Count " + std::to_string(visible) + " >>");
        catalog += " /Outlines " + ref(root) + " /PageMode /UseOutlines";
    }
    if (!labels.empty()) {
        // Each range adds one entry to /Nums: /S /D numbers the pages in decimal, /P puts a prefix
        // in front, and /St is written only when numbering does not start at 1. For example, a
        // range at page 0 with prefix A- that is numbered, and an unnumbered range at page 3 with
        // prefix B, label the pages A-1, A-2, A-3, B, B.
        catalog += " /PageLabels << /Nums [";
        for (const PdfLabelRange& l : labels) {
            catalog += " " + std::to_string(l.firstPage) + " <<";
            if (l.numbered)
                catalog += " /S /D";
            if (!l.prefix.empty())
                catalog += " /P " + labelString(l.prefix);
            if (l.numbered && l.start != 1)
                catalog += " /St " + std::to_string(l.start);
            catalog += " >>";
        }
        catalog += " ] >>";
    }
    catalog += " >>";
    // The new catalog keeps the old one's number, so every reference to it holds.
    w.object(d.root.number, catalog);

    const size_t xref = out.size();
    std::string table = "xref\n";
    const auto& offsets = w.offsets();
    char entry[32];
    // offsets is sorted by number, so consecutive numbers form one subsection. For example,
    // objects 3, 7, 8 and 9 give the subsections 3 1 and 7 3.
    for (auto it = offsets.begin(); it != offsets.end();) {
        // A run of consecutive object numbers is one subsection.
        auto end = it;
        int count = 0;
        while (end != offsets.end() && end->first == it->first + count) {
            ++end;
            ++count;
        }
        table += std::to_string(it->first) + " " + std::to_string(count) + "\n";
        for (; it != end; ++it) {
            // Each entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit
            // generation, a space, n, then CR LF.
            std::snprintf(entry, sizeof entry, "%010zu %05d n\r\n", it->second, 0);
            table += entry;
        }
    }
    // /Size takes the larger of the numbers handed out and the old size. /Info and /ID are carried
    // over from the newest old trailer.
    table += "trailer\n<< /Size " + std::to_string(std::max(w.size(), d.file.size)) + " /Root " +
             std::to_string(d.root.number) + " " + std::to_string(d.root.generation) + " R";
    for (const char* key : {"Info", "ID"})
        if (const std::string v = valueOf(d.file.trailer, key); !v.empty())
            table += std::string(" /") + key + " " + v;
    table += " /Prev " + std::to_string(d.file.xrefOffset) + " >>\nstartxref\n" + std::to_string(xref) +
             "\n%%EOF\n";
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

// Reads the whole structure and page tree through readDocument, so it throws the same errors as
// the first step of addPdfNavigation.
int pdfPageCount(const std::vector<uint8_t>& pdf) {
    return int(readDocument(pdf).pages.size());
}

} // namespace tess
