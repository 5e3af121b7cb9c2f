// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour libraries the program knows: the ones shipped with it and the
// ones the user imported into the data folder. Nothing is read until a
// library is first wanted; a missing or damaged library is left out and its
// problem kept for whoever asks, never thrown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colour/ColourLibrary.h"
#include "colour/ColourScience.h"

namespace tess {

class DiskWriter;

// A library as read, with the CIELAB of every colour worked out once.
struct LoadedLibrary {
    ColourLibrary library;
    std::vector<Lab> labs; // one per colour
    std::string path;      // the CSV file, "" when added in memory
    bool shipped = false;
    // Colour indexes ordered by lightness, for the nearest-colour search.
    std::vector<size_t> byLightness;
};

LoadedLibrary loadedFrom(ColourLibrary library);

// The library colour nearest to lab by CIEDE2000; the library must not be
// empty. skip (when given) lists indexes that may not be chosen; when every
// index is skipped the result is the library's size.
size_t nearestColour(const LoadedLibrary& lib, const Lab& lab, const std::vector<bool>* skip = nullptr);

// Every colour index, the closest to lab first (ties keep library order).
std::vector<size_t> coloursByCloseness(const LoadedLibrary& lib, const Lab& lab);

// "#RRGGBB": how the import names a colour no library gave.
bool isHexColourCode(const std::string& text);

// The Lab of a colour value as cells hold it (red + 256 green + 65536 blue).
Lab labOfColourValue(long value);

struct NamedColour {
    const LoadedLibrary* library = nullptr;
    size_t index = 0;
    const LibraryColour& colour() const { return library->library.colours[index]; }
};

class LibraryCatalogue {
  public:
    LibraryCatalogue() = default;
    LibraryCatalogue(const LibraryCatalogue&) = delete;
    LibraryCatalogue& operator=(const LibraryCatalogue&) = delete;

    // Where libraries are found: the shipped folders (searched in order, the
    // first folder that exists wins) and the user's folder, where imports go.
    // Changing the folders forgets what was read.
    void setFolders(std::vector<std::string> shippedFolders, std::string userFolder);
    const std::string& userFolder() const { return userFolder_; }

    // The libraries that read cleanly: shipped ones by file name, then the
    // user's. Reads the folders on the first call.
    const std::vector<const LoadedLibrary*>& libraries();
    const LoadedLibrary* find(const std::string& name);
    // "file: why" for every library left out.
    const std::vector<std::string>& problems();

    // Adds a library held in memory (tests, and libraries made by the program).
    const LoadedLibrary& add(ColourLibrary library);

    // The library colour a palette description names: it starts with a
    // library's name, a blank and one of its codes, then ends or goes on
    // after a blank ("DMC 321 Red", "DMC 321"). The longest library name wins.
    std::optional<NamedColour> colourNamedBy(const std::string& description);

    // What of a palette description the user wrote: "" when it is empty, a
    // colour name ("White", "light grey"), a hex code ("#C72B3B"), a library's
    // name or a library colour ("DMC 321 Red", "DMC 321", "DMC 321 Re..."),
    // the words after " - " when it starts with a library colour ("DMC 321
    // Red - Roses" holds "Roses"), else the whole description, trimmed.
    std::string userWords(const std::string& description);

    // A description a library colour may replace whole: it holds no words of
    // the user's own.
    bool replaceableDescription(const std::string& description);

    // Copies a CSV file into the user's folder as a new library named after
    // the file, with a side file (the one beside the CSV when there is one).
    // Returns "" and the new library's name, or one message saying why
    // nothing was imported.
    std::string importLibrary(DiskWriter& disk, const std::string& csvPath, std::string& name);

  private:
    void load();
    bool addLoaded(std::unique_ptr<LoadedLibrary> lib);

    std::vector<std::string> shippedFolders_;
    std::string userFolder_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<LoadedLibrary>> owned_;
    std::vector<const LoadedLibrary*> list_;
    std::vector<std::string> problems_;
};

} // namespace tess
