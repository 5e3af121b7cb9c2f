// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LibraryMatch.h"

#include <algorithm>
#include <map>
#include <optional>

#include "chart/ChartDoor.h"
#include "model/TextUtil.h"

namespace tess {

PaletteMatch planPaletteMatch(const std::vector<LegendItem>& palette, const LoadedLibrary& library) {
    PaletteMatch plan;
    if (library.library.colours.empty())
        return plan;
    // Slots that share a colour share its match: that is no merge.
    struct Group {
        ColorValue colour;
        std::vector<int> slots;
        Lab lab;
        size_t first = 0;
        double firstDe = 0;
        size_t taken = 0;
        double takenDe = 0;
    };
    std::vector<Group> groups;
    for (size_t k = 0; k < palette.size(); ++k) {
        const ColorValue c = palette[k].color;
        auto g = std::find_if(groups.begin(), groups.end(), [c](const Group& x) { return x.colour == c; });
        if (g == groups.end()) {
            Group fresh{c, {}, labOfColourValue(c)};
            fresh.first = nearestColour(library, fresh.lab);
            fresh.firstDe = deltaE2000(fresh.lab, library.labs[fresh.first]);
            groups.push_back(fresh);
            g = groups.end() - 1;
        }
        g->slots.push_back(static_cast<int>(k));
    }
    // The closest pairs choose first; a colour whose nearest is taken gets
    // its nearest among those left.
    std::vector<size_t> order(groups.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return groups[a].firstDe < groups[b].firstDe; });
    std::vector<bool> used(library.library.colours.size(), false);
    std::map<size_t, size_t> takenBy; // library index -> group
    for (size_t k : order) {
        Group& g = groups[k];
        g.taken = used[g.first] ? nearestColour(library, g.lab, &used) : g.first;
        if (g.taken >= used.size()) {
            // More palette colours than library colours: nothing is left.
            g.taken = g.first;
            const ColourLibrary& lib = library.library;
            plan.clashes.push_back("Palette colours " +
                                   std::to_string(groups[takenBy.at(g.first)].slots.front() + 1) + " and " +
                                   std::to_string(g.slots.front() + 1) + " both came nearest to " +
                                   libraryColourDescription(lib, lib.colours[g.first]) +
                                   " and share it: the library has no colour left.");
        }
        g.takenDe = deltaE2000(g.lab, library.labs[g.taken]);
        used[g.taken] = true;
        if (g.taken != g.first) {
            const Group& holder = groups[takenBy.at(g.first)];
            const ColourLibrary& lib = library.library;
            plan.clashes.push_back("Palette colours " + std::to_string(holder.slots.front() + 1) + " and " +
                                   std::to_string(g.slots.front() + 1) + " both came nearest to " +
                                   libraryColourDescription(lib, lib.colours[g.first]) + "; colour " +
                                   std::to_string(g.slots.front() + 1) + " took " +
                                   libraryColourDescription(lib, lib.colours[g.taken]) + " instead.");
        }
        takenBy.emplace(g.taken, k);
    }
    plan.entries.resize(palette.size());
    for (const Group& g : groups)
        for (int slot : g.slots)
            plan.entries[static_cast<size_t>(slot)] = {slot, g.colour, g.taken, g.first, g.takenDe};
    return plan;
}

std::string matchedDescription(LibraryCatalogue& catalogue, const std::string& before,
                               const std::string& libraryDescription) {
    if (catalogue.replaceableDescription(before))
        return libraryDescription;
    std::string own = trimSpaces(before);
    // A description an earlier match made keeps only the user's words.
    if (const std::optional<NamedColour> named = catalogue.colourNamedBy(own)) {
        const std::string made = libraryColourDescription(named->library->library, named->colour()) + " - ";
        if (own.rfind(made, 0) == 0)
            own = own.substr(made.size());
    }
    return libraryDescription + " - " + own;
}

PaletteMatch matchPaletteToLibrary(ChartDoor& door, const LoadedLibrary& library,
                                   LibraryCatalogue& catalogue) {
    const Chart& chart = door.chart();
    PaletteMatch plan = planPaletteMatch(chart.paletteColors, library);
    if (plan.entries.empty())
        return plan;
    std::map<std::string, std::string> repaint; // old colour text -> new
    for (const SlotMatch& m : plan.entries) {
        const ColorValue after =
            static_cast<ColorValue>(libraryColourValue(library.library.colours[m.index]));
        if (after != m.before)
            repaint.emplace(std::to_string(m.before), std::to_string(after));
    }
    ChartEdit edit(door, "Match Palette to Library");
    for (const SlotMatch& m : plan.entries) {
        const LibraryColour& colour = library.library.colours[m.index];
        const std::string description =
            matchedDescription(catalogue, chart.paletteColors[static_cast<size_t>(m.slot)].description,
                               libraryColourDescription(library.library, colour));
        const LegendItem& now = chart.paletteColors[static_cast<size_t>(m.slot)];
        const auto value = static_cast<ColorValue>(libraryColourValue(colour));
        if (now.color != value || now.description != description) {
            LegendItem& item = door.paletteColors()[static_cast<size_t>(m.slot)];
            item.color = value;
            item.description = description;
        }
    }
    if (!repaint.empty()) {
        const CellGrid& cells = chart.cells;
        for (int r = 1; r <= cells.rows(); ++r)
            for (int c = 1; c <= cells.cols(); ++c) {
                const auto to = repaint.find(cells(r, c).color);
                if (to != repaint.end())
                    door.cell(r, c).color = to->second;
            }
    }
    return plan;
}

std::string paletteMatchReport(const PaletteMatch& match, const LoadedLibrary& library) {
    std::string text = "The palette now uses " + library.library.name + " colours.";
    if (!match.clashes.empty()) {
        text += "\n\nSome palette colours came nearest to the same " + library.library.name +
                " colour and were kept apart:";
        for (const std::string& clash : match.clashes)
            text += "\n" + clash;
    }
    return text;
}

} // namespace tess
