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
            plan.clashes.push_back("Palette colors " +
                                   std::to_string(groups[takenBy.at(g.first)].slots.front() + 1) + " and " +
                                   std::to_string(g.slots.front() + 1) + " both came nearest to " +
                                   libraryColourDescription(lib, lib.colours[g.first]) +
                                   " and share it: the library has no color left.");
        }
        g.takenDe = deltaE2000(g.lab, library.labs[g.taken]);
        used[g.taken] = true;
        if (g.taken != g.first) {
            const Group& holder = groups[takenBy.at(g.first)];
            const ColourLibrary& lib = library.library;
            plan.clashes.push_back("Palette colors " + std::to_string(holder.slots.front() + 1) + " and " +
                                   std::to_string(g.slots.front() + 1) + " both came nearest to " +
                                   libraryColourDescription(lib, lib.colours[g.first]) + "; color " +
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
    const std::string own = catalogue.userWords(before);
    return own.empty() ? libraryDescription : libraryDescription + " - " + own;
}

std::string pickedDescription(LibraryCatalogue& catalogue, const std::string& before,
                              const std::string& libraryDescription) {
    const std::string own = catalogue.userWords(before);
    if (!own.empty() && own == trimSpaces(before))
        return before;
    return matchedDescription(catalogue, before, libraryDescription);
}

std::vector<LegendItem> matchedPalette(const std::vector<LegendItem>& palette, const PaletteMatch& plan,
                                       const LoadedLibrary& library, LibraryCatalogue& catalogue) {
    std::vector<LegendItem> out = palette;
    for (const SlotMatch& m : plan.entries) {
        const auto slot = static_cast<size_t>(m.slot);
        if (slot >= out.size())
            continue;
        const LibraryColour& colour = library.library.colours[m.index];
        out[slot].color = static_cast<ColorValue>(libraryColourValue(colour));
        out[slot].description = matchedDescription(catalogue, palette[slot].description,
                                                   libraryColourDescription(library.library, colour));
    }
    return out;
}

CellRecolour planRecolour(const PaletteMatch& plan, const LoadedLibrary& library) {
    CellRecolour recolour;
    for (const SlotMatch& m : plan.entries) {
        const auto after = static_cast<ColorValue>(libraryColourValue(library.library.colours[m.index]));
        if (after != m.before)
            recolour.emplace(std::to_string(m.before), std::to_string(after));
    }
    return recolour;
}

void recolourCells(ChartDoor& door, const CellRecolour& recolour) {
    if (recolour.empty())
        return;
    const CellGrid& cells = door.chart().cells;
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c) {
            const auto to = recolour.find(cells(r, c).color);
            if (to != recolour.end())
                door.cell(r, c).color = to->second;
        }
}

PaletteMatch matchPaletteToLibrary(ChartDoor& door, const LoadedLibrary& library,
                                   LibraryCatalogue& catalogue) {
    const Chart& chart = door.chart();
    PaletteMatch plan = planPaletteMatch(chart.paletteColors, library);
    if (plan.entries.empty())
        return plan;
    const std::vector<LegendItem> after = matchedPalette(chart.paletteColors, plan, library, catalogue);
    ChartEdit edit(door, "Match Palette to Library");
    for (size_t k = 0; k < after.size(); ++k) {
        const LegendItem& now = chart.paletteColors[k];
        if (now.color != after[k].color || now.description != after[k].description) {
            LegendItem& item = door.paletteColors()[k];
            item.color = after[k].color;
            item.description = after[k].description;
        }
    }
    recolourCells(door, planRecolour(plan, library));
    return plan;
}

std::string paletteMatchReport(const PaletteMatch& match, const LoadedLibrary& library, bool waitsForApply) {
    std::string text = waitsForApply ? "The palette shown now uses " + library.library.name +
                                           " colors. \"Apply to Project\" puts it on the chart, and the "
                                           "cells of each replaced color take its new color."
                                     : "The palette now uses " + library.library.name + " colors.";
    if (!match.clashes.empty()) {
        text += "\n\nSome palette colors came nearest to the same " + library.library.name +
                " color and were kept apart:";
        for (const std::string& clash : match.clashes)
            text += "\n" + clash;
    }
    return text;
}

} // namespace tess
