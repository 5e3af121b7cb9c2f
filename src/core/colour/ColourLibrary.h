// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brand colour libraries: the threads or beads of one maker's range, read
// from a CSV file ("code,name,r,g,b", one colour a row) and a small side file
// beside it that says what the range is:
//
//   # threads-dmc.library
//   name = DMC
//   kind = thread
//
//   # beads-miyuki-delica-11.library
//   name = Miyuki Delica
//   kind = bead
//   beads-per-gram = 200
//   tube-grams = 7.5
//
// A library without a side file is a thread library named after its file.
#include <string>
#include <vector>

namespace tess {

enum class LibraryKind { Thread, Bead };

struct LibraryColour {
    std::string code; // as the maker writes it: "321", "Blanc", "DB-0010"
    std::string name; // "Red"
    int r = 0, g = 0, b = 0;
};

struct ColourLibrary {
    std::string name; // how descriptions name it: "DMC", "Miyuki Delica"
    LibraryKind kind = LibraryKind::Thread;
    double beadsPerGram = 0; // beads only, 0 when not known
    double tubeGrams = 0;    // beads only, 0 when not known
    std::vector<LibraryColour> colours;
};

// Reads the CSV text into out.colours (out's other fields stay). Returns ""
// on success, else one message naming the first bad line and why, e.g.
// "line 7: the green value \"845\" is not a whole number from 0 to 255";
// out.colours is then left empty. A UTF-8 byte order mark and CR LF line ends
// are accepted; a field may be in double quotes (with "" for a quote).
std::string readLibraryCsv(const std::string& text, ColourLibrary& out);

// Reads the side file's "key = value" lines (name, kind, beads-per-gram,
// tube-grams; '#' starts a comment; other keys are ignored). Returns "" or
// the message for the first bad line.
std::string readLibrarySideFile(const std::string& text, ColourLibrary& out);

// The side file text for a library.
std::string librarySideFileText(const ColourLibrary& library);

// The side file that belongs to a CSV path: the same path ending ".library".
std::string sideFilePathFor(const std::string& csvPath);

// Reads a library from its CSV file and, when there is one, its side file.
// The name defaults to the CSV file's name without ".csv". Returns "" or one
// message: the file that is wrong and why.
std::string readLibraryFile(const std::string& csvPath, ColourLibrary& out);

// "DMC 321 Red": how a palette description names a library colour.
std::string libraryColourDescription(const ColourLibrary& library, const LibraryColour& colour);

// "DMC 350": the shortest name a palette gives a library colour, for a
// legend with little room. A code that names its maker on its own (letters,
// then digits: "DB-0010") stands alone, without the hyphen: "DB0010".
std::string libraryColourShortName(const std::string& libraryName, const std::string& code);
bool codeNamesItsMaker(const std::string& code);
// The code as a short name writes it: "DB-0010" as "DB0010".
std::string compactCode(const std::string& code);

// The colour as the cells and palette hold it: red + 256 green + 65536 blue.
inline long libraryColourValue(const LibraryColour& c) {
    return c.r + 256L * c.g + 65536L * c.b;
}

} // namespace tess
