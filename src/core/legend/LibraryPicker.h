// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The library picker of the colour mixer: one library at a time, its colours
// sorted by closeness (CIEDE2000) to the colour now in the mixer, narrowed by
// a search on code or name.
#include <string>
#include <vector>

#include "colour/LibraryCatalogue.h"
#include "model/Records.h"

namespace tess {

// The library a list of libraries starts on: the one used last while it is
// there; otherwise a bead library for a brick chart ("Miyuki Delica" first)
// and a thread library for the others ("DMC" first); otherwise the first.
// "" when there is none.
std::string startingLibrary(const std::vector<const LoadedLibrary*>& libraries, const std::string& lastUsed,
                            bool brick);

class LibraryPicker {
  public:
    explicit LibraryPicker(LibraryCatalogue& catalogue);

    // The names of the libraries that read cleanly, in the catalogue's order.
    std::vector<std::string> libraryNames() const;
    // Chooses a library by name; false (and none chosen) when there is none.
    bool chooseLibrary(const std::string& name);
    const LoadedLibrary* library() const { return library_; }

    // The colour the swatches are sorted against (as cells hold colours).
    void setReference(ColorValue colour);
    ColorValue reference() const { return reference_; }
    // Keeps the colours whose code or name holds the text, letter case
    // ignored; a code that matches exactly comes first. "" keeps all.
    void setSearch(const std::string& text);
    const std::string& search() const { return search_; }

    // Library colour indexes to show, the closest first.
    const std::vector<size_t>& shown() const { return shown_; }
    ColorValue colourOf(size_t index) const;
    // "DMC 321 Red".
    std::string descriptionOf(size_t index) const;

  private:
    void refresh();

    LibraryCatalogue& catalogue_;
    const LoadedLibrary* library_ = nullptr;
    ColorValue reference_ = 0;
    std::string search_;
    std::vector<size_t> byCloseness_;
    std::vector<size_t> shown_;
};

} // namespace tess
