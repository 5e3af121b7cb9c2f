// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/LibraryCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "model/FileIO.h"
#include "model/Platform.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Lowers only ASCII A-Z and keeps every other byte, including those of UTF-8 letters, so
// comparisons through it are case-blind for ASCII only.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isCsvName(const std::string& name) {
    // Needs more than four characters, so a file named just ".csv" is not taken. The suffix test
    // is case-blind, so "Threads.CSV" counts.
    return name.size() > 4 && lowered(name.substr(name.size() - 4)) == ".csv";
}

// The CSV files of a folder, by name; none when it cannot be listed.
std::vector<std::string> csvFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // Errors go through error_code, so a missing or unlistable folder gives an empty list instead
    // of an exception.
    if (folder.empty() || !fs::is_directory(folder, ec))
        return files;
    // Listing stops at the first iteration error. Entries that are not regular files, or whose
    // type cannot be read, are skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (isCsvName(it->path().filename().string()) && it->is_regular_file(typeEc))
            files.push_back(it->path().string());
    }
    // Sorting the full paths of one folder orders them by file name. That is the order libraries
    // are added in, so it decides which of two same-named libraries is kept.
    std::sort(files.begin(), files.end());
    return files;
}

// A colour as a plain name: the basic colour terms of English (Berlin and
// Kay), the palette's and the grid's own names among them, and common names
// of thread and bead colours, each with or without a shade before it.
bool isColourName(const std::string& text) {
    static const char* const kNames[] = {
        "black",  "white",    "red",   "green",    "yellow",    "blue",     "brown",   "purple", "pink",
        "orange", "grey",     "gray",  "cream",    "beige",     "ivory",    "ecru",    "tan",    "gold",
        "silver", "navy",     "teal",  "aqua",     "turquoise", "cyan",     "magenta", "maroon", "olive",
        "lime",   "lavender", "lilac", "violet",   "indigo",    "peach",    "coral",   "salmon", "rust",
        "khaki",  "mauve",    "plum",  "burgundy", "mint",      "charcoal", "copper",  "bronze", "rose"};
    static const char* const kShades[] = {"very light ", "very dark ", "light ",  "dark ", "pale ",
                                          "bright ",     "deep ",      "medium ", "mid "};
    std::string name = lowered(text);
    // Hyphens become blanks and at most one shade prefix is stripped. "Dark-Blue" becomes "dark
    // blue", then "blue", which matches; "light dark blue" only loses "light " and fails.
    std::replace(name.begin(), name.end(), '-', ' ');
    for (const char* shade : kShades)
        if (name.rfind(shade, 0) == 0) {
            name = name.substr(std::string(shade).size());
            break;
        }
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

// A colour's name cut short to fit a box: its start, perhaps with "..." after.
bool isCutName(std::string tail, const std::string& name) {
    // At most one trailing marker is removed, and only when something precedes it. The rest must
    // then be a case-blind prefix of the name, so "Re..." fits "Red", while an empty tail never
    // fits.
    for (const std::string dots : {"...", "\xE2\x80\xA6"})
        if (tail.size() > dots.size() && tail.compare(tail.size() - dots.size(), dots.size(), dots) == 0) {
            tail = trimSpaces(tail.substr(0, tail.size() - dots.size()));
            break;
        }
    return !tail.empty() && tail.size() <= name.size() && lowered(name).rfind(lowered(tail), 0) == 0;
}

// The largest SL of CIEDE2000 (at mean lightness 0 or 100): |dL| / this is
// a lower bound of the difference of any two colours.
const double kMaxSl = 1.0 + 0.015 * 2500.0 / std::sqrt(2520.0);

} // namespace

bool isHexColourCode(const std::string& text) {
    // Needs exactly seven characters: '#' and six hex digits of either case. "#c72b3b" passes;
    // "#C72B3" does not.
    return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

LoadedLibrary loadedFrom(ColourLibrary library) {
    LoadedLibrary lib;
    lib.library = std::move(library);
    lib.labs.reserve(lib.library.colours.size());
    for (const LibraryColour& c : lib.library.colours)
        lib.labs.push_back(srgbToLab(c.r, c.g, c.b));
    // byLightness must stay sorted by L for the lower_bound in nearestColour. The stable sort
    // keeps library order among equal lightness.
    lib.byLightness.resize(lib.labs.size());
    std::iota(lib.byLightness.begin(), lib.byLightness.end(), size_t{0});
    std::stable_sort(lib.byLightness.begin(), lib.byLightness.end(),
                     [&](size_t a, size_t b) { return lib.labs[a].L < lib.labs[b].L; });
    return lib;
}

Lab labOfColourValue(long value) {
    // The low byte is red, the next green and the third blue; bits above the third byte are
    // dropped.
    return srgbToLab(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                     static_cast<int>((value >> 16) & 0xFF));
}

size_t nearestColour(const LoadedLibrary& lib, const Lab& lab, const std::vector<bool>* skip) {
    const size_t n = lib.byLightness.size();
    // Start at the colours of the same lightness and widen both ways; once
    // the lightness alone puts every further colour beyond the best found,
    // stop. Among equal differences the lower library index wins.
    const auto start = std::lower_bound(lib.byLightness.begin(), lib.byLightness.end(), lab.L,
                                        [&](size_t i, double L) { return lib.labs[i].L < L; });
    // up starts at the first colour whose L is not below lab.L, and down at the same place,
    // reaching below it. The two cursors grow outward, so colours nearest in lightness are tried
    // first.
    size_t up = static_cast<size_t>(start - lib.byLightness.begin());
    size_t down = up; // the next below is down - 1
    size_t best = n;
    double bestDe = 0;
    auto consider = [&](size_t i) {
        if (skip && (*skip)[i])
            return;
        const double de = deltaE2000(lab, lib.labs[i]);
        // The first colour considered always becomes best. Later ones replace it on a smaller
        // difference, or on an equal one with a lower index, because the walk goes by lightness,
        // not by index.
        if (best == n || de < bestDe || (de == bestDe && i < best)) {
            best = i;
            bestDe = de;
        }
    };
    // For an empty library n is 0, so the loop never runs and n is returned, the same as when
    // every index is skipped.
    while (up < n || down > 0) {
        const double dUp = up < n ? lib.labs[lib.byLightness[up]].L - lab.L : INFINITY;
        const double dDown = down > 0 ? lab.L - lib.labs[lib.byLightness[down - 1]].L : INFINITY;
        const double d = std::min(dUp, dDown);
        // kMaxSl is about 1.747. With bestDe = 3 and the nearest untried colour 8 lighter, 8 /
        // 1.747 ≈ 4.6 > 3, so the search ends. A side with nothing left has distance INFINITY, so
        // the other side is taken.
        if (best != n && d / kMaxSl > bestDe)
            break;
        if (dUp <= dDown)
            consider(lib.byLightness[up++]);
        else
            consider(lib.byLightness[--down]);
    }
    return best;
}

std::vector<size_t> coloursByCloseness(const LoadedLibrary& lib, const Lab& lab) {
    std::vector<std::pair<double, size_t>> scored;
    scored.reserve(lib.labs.size());
    // This is a full scan with no cut-off. The pairs are built in index order, so the stable sort
    // leaves equal differences in library order.
    for (size_t i = 0; i < lib.labs.size(); ++i)
        scored.emplace_back(deltaE2000(lab, lib.labs[i]), i);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(scored.size());
    for (const auto& s : scored)
        order.push_back(s.second);
    return order;
}

void LibraryCatalogue::setFolders(std::vector<std::string> shippedFolders, std::string userFolder) {
    // With the same folders nothing is forgotten: the libraries read so far and their problems
    // stay.
    if (shippedFolders == shippedFolders_ && userFolder == userFolder_)
        return;
    shippedFolders_ = std::move(shippedFolders);
    userFolder_ = std::move(userFolder);
    // Libraries added in memory stay; those read from folders are read again.
    std::vector<std::unique_ptr<LoadedLibrary>> kept;
    // Only libraries with an empty path survive. Imported ones carry their target path and are
    // read again from the user folder.
    for (auto& lib : owned_)
        if (lib->path.empty())
            kept.push_back(std::move(lib));
    owned_ = std::move(kept);
    // list_ is rebuilt from owned_ so it holds no pointer to a dropped library.
    list_.clear();
    for (const auto& lib : owned_)
        list_.push_back(lib.get());
    problems_.clear();
    loaded_ = false;
}

bool LibraryCatalogue::addLoaded(std::unique_ptr<LoadedLibrary> lib) {
    // The name check is case-blind against everything loaded so far, so the first of two clashing
    // names wins: shipped libraries before user libraries, earlier files before later ones.
    for (const LoadedLibrary* other : list_)
        if (lowered(other->library.name) == lowered(lib->library.name)) {
            problems_.push_back(lib->path + ": a library named " + lib->library.name + " is already loaded");
            return false;
        }
    // The raw pointer is taken before the unique_ptr moves into owned_. The object itself does not
    // move, so the pointer stays valid while owned_ holds it.
    list_.push_back(lib.get());
    owned_.push_back(std::move(lib));
    return true;
}

void LibraryCatalogue::load() {
    if (loaded_)
        return;
    // Set before reading, so failed files are not retried on every call; only setFolders clears
    // it.
    loaded_ = true;
    auto readAll = [this](const std::vector<std::string>& files, bool shipped) {
        for (const std::string& file : files) {
            ColourLibrary lib;
            std::string why;
            try {
                // Exceptions from reading become problem lines too, so one bad file does not stop
                // the others.
                why = readLibraryFile(file, lib);
            } catch (const std::exception& e) {
                why = file + ": " + e.what();
            }
            if (!why.empty()) {
                problems_.push_back(why);
                continue;
            }
            auto loaded = std::make_unique<LoadedLibrary>(loadedFrom(std::move(lib)));
            loaded->path = file;
            loaded->shipped = shipped;
            addLoaded(std::move(loaded));
        }
    };
    std::error_code ec;
    // Only the first shipped folder that is a directory is read; the later ones are fallbacks.
    for (const std::string& folder : shippedFolders_)
        if (!folder.empty() && fs::is_directory(folder, ec)) {
            readAll(csvFilesIn(folder), true);
            break;
        }
    // The user folder is read after the shipped one, so its libraries come later in list_ and lose
    // name clashes.
    readAll(csvFilesIn(userFolder_), false);
}

const std::vector<const LoadedLibrary*>& LibraryCatalogue::libraries() {
    load();
    return list_;
}

const std::vector<std::string>& LibraryCatalogue::problems() {
    load();
    return problems_;
}

const LoadedLibrary* LibraryCatalogue::find(const std::string& name) {
    // The match is exact and case-sensitive; libraries() reads the folders first.
    for (const LoadedLibrary* lib : libraries())
        if (lib->library.name == name)
            return lib;
    return nullptr;
}

const LoadedLibrary& LibraryCatalogue::add(ColourLibrary library) {
    // Loading first means the name check sees every folder library, so a clash is refused here
    // instead of dropping the folder library later.
    load();
    const std::string name = library.name;
    auto lib = std::make_unique<LoadedLibrary>(loadedFrom(std::move(library)));
    // The reference is taken before ownership moves into the catalogue, and it stays valid while
    // the catalogue keeps the library.
    const LoadedLibrary& ref = *lib;
    if (!addLoaded(std::move(lib)))
        throw std::invalid_argument("a library named " + name + " is already loaded");
    return ref;
}

std::optional<NamedColour> LibraryCatalogue::colourNamedBy(const std::string& description) {
    const std::string text = trimSpaces(description);
    std::optional<NamedColour> found;
    size_t foundNameLength = 0;
    for (const LoadedLibrary* lib : libraries()) {
        const std::string& name = lib->library.name;
        // Libraries whose names are no longer than the match already found are skipped. The
        // longest name wins, and among equal lengths the first in list order wins.
        if (name.size() <= foundNameLength && found)
            continue;
        // The library name must match case-sensitively and be followed by a blank and at least one
        // more character; the code is compared case-blind. For "Silk 321 Red" with library "Silk",
        // codeStart is 5, codeEnd is 8 and the code is "321".
        if (text.size() <= name.size() + 1 || text.compare(0, name.size(), name) != 0 ||
            text[name.size()] != ' ')
            continue;
        const size_t codeStart = name.size() + 1;
        const size_t codeEnd = text.find(' ', codeStart);
        const std::string code = lowered(
            text.substr(codeStart, codeEnd == std::string::npos ? std::string::npos : codeEnd - codeStart));
        for (size_t i = 0; i < lib->library.colours.size(); ++i)
            if (lowered(lib->library.colours[i].code) == code) {
                found = NamedColour{lib, i};
                foundNameLength = name.size();
                break;
            }
    }
    if (found)
        return found;
    // A short name where the code names its maker on its own: "DB0010".
    const std::string first = lowered(compactCode(text.substr(0, text.find(' '))));
    for (const LoadedLibrary* lib : libraries())
        for (size_t i = 0; i < lib->library.colours.size(); ++i) {
            const std::string& code = lib->library.colours[i].code;
            if (codeNamesItsMaker(code) && lowered(compactCode(code)) == first)
                return NamedColour{lib, i};
        }
    return found;
}

std::string LibraryCatalogue::userWords(const std::string& description) {
    const std::string text = trimSpaces(description);
    if (text.empty() || isHexColourCode(text) || isColourName(text))
        return "";
    for (const LoadedLibrary* lib : libraries())
        if (lib->library.name == text)
            return "";
    const std::optional<NamedColour> named = colourNamedBy(text);
    if (!named)
        return text;
    const std::string& libraryName = named->library->library.name;
    // A description equal to the colour's short name for its library holds nothing of the user's
    // either.
    if (libraryColourShortName(libraryName, named->colour().code) == text)
        return "";
    // What follows "<library> <code>", or a short name such as "DB0010".
    const bool longForm = text.size() > libraryName.size() &&
                          text.compare(0, libraryName.size(), libraryName) == 0 &&
                          text[libraryName.size()] == ' ';
    // In the long form the code ends at the first blank after "<library> "; in the short form it
    // ends at the first blank of all. With no blank, nothing follows the code.
    const size_t codeEnd = text.find(' ', longForm ? libraryName.size() + 1 : 0);
    const std::string tail = codeEnd == std::string::npos ? "" : trimSpaces(text.substr(codeEnd));
    const std::string& name = named->colour().name;
    std::string rest;
    if (tail.empty())
        return "";
    // For example, "Silk 321 Red - Roses" names colour 321, called "Red". The tail "Red - Roses"
    // starts with the name followed by " - ", so rest is "Roses". A tail "- Roses" gives the same
    // rest.
    if (tail.rfind("- ", 0) == 0)
        rest = tail.substr(2);
    else if (!name.empty() && lowered(tail).rfind(lowered(name), 0) == 0 &&
             (tail.size() == name.size() || tail.compare(name.size(), 3, " - ") == 0))
        rest = tail.size() == name.size() ? "" : tail.substr(name.size() + 3);
    else
        return isCutName(tail, name) ? "" : text;
    // The rest is examined again, so words after the dash that are themselves a colour name, a hex
    // code or a library colour count as nothing of the user's.
    return userWords(rest);
}

bool LibraryCatalogue::replaceableDescription(const std::string& description) {
    return userWords(description).empty();
}

std::string LibraryCatalogue::importLibrary(DiskWriter& disk, const std::string& csvPath, std::string& name) {
    ColourLibrary lib;
    if (std::string why = readLibraryFile(csvPath, lib); !why.empty())
        return why;
    // Whatever the side file says, a user library is named after its file.
    const std::string fileName = fs::path(csvPath).filename().string();
    // The ".csv" suffix is cut off in any case: "My Threads.CSV" gives "My Threads".
    lib.name = fileName.substr(0, fileName.size() - (isCsvName(fileName) ? 4 : 0));
    if (trimSpaces(lib.name).empty() || lib.name != trimSpaces(lib.name))
        return csvPath + ": the file name does not make a library name";
    if (userFolder_.empty())
        return "There is no data folder to keep libraries in.";
    // libraries() loads the folders first, so this case-blind check covers shipped and user
    // libraries alike.
    for (const LoadedLibrary* other : libraries())
        if (lowered(other->library.name) == lowered(lib.name))
            return "A library named " + other->library.name + " already exists.";
    const std::string target = (fs::path(userFolder_) / (lib.name + ".csv")).string();
    std::error_code ec;
    // symlink_status makes a link at the target count as taken even when what it points to is
    // missing.
    if (fs::exists(fs::symlink_status(target, ec)))
        return target + ": a file of that name is already in the libraries folder";
    // Making the folder is needed on the first import, when the user folder may not exist yet.
    fs::create_directories(userFolder_, ec);
    if (ec)
        return userFolder_ + ": the folder cannot be made (" + ec.message() + ")";
    try {
        // The CSV is copied byte for byte. The side file is generated from the parsed library and
        // written before the CSV.
        const std::vector<uint8_t> bytes = readWholeFile(csvPath);
        const std::string side = librarySideFileText(lib);
        writeFileAtomically(disk, sideFilePathFor(target), std::vector<uint8_t>(side.begin(), side.end()));
        writeFileAtomically(disk, target, bytes);
    } catch (const std::exception& e) {
        // On failure the side file is removed so it is not left without its CSV; errors of that
        // removal only land in ec.
        fs::remove(sideFilePathFor(target), ec);
        return target + ": " + e.what();
    }
    // Setting path makes a later setFolders drop this copy and read it again from the folder;
    // shipped stays false.
    auto loaded = std::make_unique<LoadedLibrary>(loadedFrom(std::move(lib)));
    loaded->path = target;
    // The name is copied out before loaded is moved away. addLoaded applies the same case-blind
    // check as above, so it accepts this library.
    name = loaded->library.name;
    addLoaded(std::move(loaded));
    return "";
}

} // namespace tess
