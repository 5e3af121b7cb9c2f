// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LibraryPicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPrompter.h"
#include "legend/ColorMixer.h"

namespace tess {
namespace {

ColorValue rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct PickerFixture {
    PickerFixture() {
        catalogue.setFolders({TESSARINE_LIBRARIES_DIR}, "");
        picker.chooseLibrary("DMC");
    }
    std::vector<std::string> codes(size_t first) const {
        std::vector<std::string> out;
        for (size_t k = 0; k < first && k < picker.shown().size(); ++k)
            out.push_back(picker.library()->library.colours[picker.shown()[k]].code);
        return out;
    }
    LibraryCatalogue catalogue;
    LibraryPicker picker{catalogue};
};

TEST(LibraryPicker, SwatchesFollowClosenessToTheMixerColour) {
    PickerFixture f;
    EXPECT_EQ(f.picker.libraryNames(), (std::vector<std::string>{"Miyuki Delica", "Anchor", "DMC"}));
    ASSERT_TRUE(f.picker.library());
    f.picker.setReference(rgb(199, 43, 59)); // DMC 321 exactly
    ASSERT_EQ(f.picker.shown().size(), 505u);
    EXPECT_EQ(f.codes(1), std::vector<std::string>{"321"});
    const Lab ref = srgbToLab(199, 43, 59);
    const auto& shown = f.picker.shown();
    for (size_t k = 1; k < shown.size(); ++k)
        ASSERT_LE(deltaE2000(ref, f.picker.library()->labs[shown[k - 1]]),
                  deltaE2000(ref, f.picker.library()->labs[shown[k]]));
    // Another reference, another order: pure white comes nearest to B5200.
    f.picker.setReference(rgb(255, 255, 255));
    EXPECT_EQ(f.codes(1), std::vector<std::string>{"B5200"});
    EXPECT_FALSE(f.picker.chooseLibrary("No Such Library"));
    EXPECT_TRUE(f.picker.shown().empty());
}

TEST(LibraryPicker, SearchByCodeOrNameKeepsTheClosenessOrder) {
    PickerFixture f;
    f.picker.setReference(rgb(0, 0, 0));
    struct Case {
        const char* search;
        std::vector<std::string> first;
        size_t count; // 0: do not check
    };
    const std::vector<Case> cases = {
        {"310", {"310"}, 1},     {"341", {"341", "3341"}, 2}, // the exact code first, then codes holding it
        {"blanc", {"Blanc"}, 1}, {"  BLANC ", {"Blanc"}, 1},  {"snow white", {"B5200"}, 1},
        {"zzz", {}, 0},          {"", {"310"}, 505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        f.picker.setSearch(c.search);
        EXPECT_EQ(f.codes(c.first.size()), c.first);
        if (c.count) {
            EXPECT_EQ(f.picker.shown().size(), c.count);
        }
        if (std::string(c.search) == "zzz") {
            EXPECT_TRUE(f.picker.shown().empty());
        }
    }
}

TEST(LibraryPicker, PickingSetsTheMixerColourAndTheDescriptionOnApply) {
    PickerFixture f;
    test::ScriptedPrompter prompter;
    ColorMixer mixer{prompter};
    std::vector<std::pair<int, ColorValue>> colours;
    std::vector<std::pair<int, std::string>> descriptions;
    mixer.open(4, rgb(10, 20, 30), [&](int slot, ColorValue c) { colours.emplace_back(slot, c); });
    mixer.setDescriptionTarget([&](int slot, const std::string& d) { descriptions.emplace_back(slot, d); });

    f.picker.setReference(mixer.lblNew());
    f.picker.setSearch("321");
    ASSERT_FALSE(f.picker.shown().empty());
    const size_t red = f.picker.shown().front();
    mixer.libraryColourPicked(f.picker.colourOf(red), f.picker.descriptionOf(red));
    EXPECT_EQ(mixer.lblNew(), rgb(199, 43, 59));
    EXPECT_EQ(mixer.text(ColorMixer::Red), "199");
    EXPECT_EQ(mixer.slider(ColorMixer::Blue), 59);
    EXPECT_TRUE(colours.empty()); // nothing reaches the slot before Apply
    mixer.cmdApply_Click();
    EXPECT_EQ(colours, (std::vector<std::pair<int, ColorValue>>{{4, rgb(199, 43, 59)}}));
    EXPECT_EQ(descriptions, (std::vector<std::pair<int, std::string>>{{4, "DMC 321 Red"}}));

    // A preset after the pick: the colour is no longer the library's, so
    // Apply leaves the description alone.
    mixer.libraryColourPicked(f.picker.colourOf(red), f.picker.descriptionOf(red));
    mixer.presetClicked(1);
    mixer.cmdApply_Click();
    EXPECT_EQ(colours.back(), (std::pair<int, ColorValue>{4, 0}));
    EXPECT_EQ(descriptions.size(), 1u);
}

} // namespace
} // namespace tess
