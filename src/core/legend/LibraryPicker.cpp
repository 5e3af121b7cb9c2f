// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LibraryPicker.h"

#include <algorithm>

#include "model/TextUtil.h"

namespace tess {
namespace {

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

std::string startingLibrary(const std::vector<const LoadedLibrary*>& libraries, const std::string& lastUsed,
                            bool brick) {
    if (libraries.empty())
        return "";
    for (const LoadedLibrary* lib : libraries)
        if (lib->library.name == lastUsed)
            return lastUsed;
    const LibraryKind kind = brick ? LibraryKind::Bead : LibraryKind::Thread;
    const std::string preferred = brick ? "Miyuki Delica" : "DMC";
    const LoadedLibrary* firstOfKind = nullptr;
    for (const LoadedLibrary* lib : libraries) {
        if (lib->library.name == preferred)
            return preferred;
        if (!firstOfKind && lib->library.kind == kind)
            firstOfKind = lib;
    }
    return (firstOfKind ? firstOfKind : libraries.front())->library.name;
}

LibraryPicker::LibraryPicker(LibraryCatalogue& catalogue) : catalogue_(catalogue) {}

std::vector<std::string> LibraryPicker::libraryNames() const {
    std::vector<std::string> names;
    for (const LoadedLibrary* lib : catalogue_.libraries())
        names.push_back(lib->library.name);
    return names;
}

bool LibraryPicker::chooseLibrary(const std::string& name) {
    library_ = catalogue_.find(name);
    byCloseness_.clear();
    refresh();
    return library_ != nullptr;
}

void LibraryPicker::setReference(ColorValue colour) {
    if (colour == reference_ && !byCloseness_.empty())
        return;
    reference_ = colour;
    byCloseness_.clear();
    refresh();
}

void LibraryPicker::setSearch(const std::string& text) {
    search_ = text;
    refresh();
}

void LibraryPicker::refresh() {
    shown_.clear();
    if (!library_)
        return;
    if (byCloseness_.empty())
        byCloseness_ = coloursByCloseness(*library_, labOfColourValue(reference_));
    const std::string needle = lowered(trimSpaces(search_));
    if (needle.empty()) {
        shown_ = byCloseness_;
        return;
    }
    const auto& colours = library_->library.colours;
    std::vector<size_t> exact;
    for (size_t i : byCloseness_) {
        const std::string code = lowered(colours[i].code);
        if (code == needle)
            exact.push_back(i);
        else if (code.find(needle) != std::string::npos ||
                 lowered(colours[i].name).find(needle) != std::string::npos)
            shown_.push_back(i);
    }
    shown_.insert(shown_.begin(), exact.begin(), exact.end());
}

ColorValue LibraryPicker::colourOf(size_t index) const {
    return static_cast<ColorValue>(libraryColourValue(library_->library.colours.at(index)));
}

std::string LibraryPicker::descriptionOf(size_t index) const {
    return libraryColourDescription(library_->library, library_->library.colours.at(index));
}

} // namespace tess
