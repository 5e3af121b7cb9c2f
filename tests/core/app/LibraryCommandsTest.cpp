// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "codec/ProjectFile.h"
#include "legend/LibraryMatch.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A program whose shipped libraries are the project's own files.
struct LibraryFixture : AppFixture {
    LibraryFixture() {
        fs::create_directories(platform.sharedData);
        fs::copy(TESSARINE_LIBRARIES_DIR, fs::path(platform.sharedData) / "libraries",
                 fs::copy_options::recursive);
        newProject();
    }
    Bytes projectBytes() {
        return encodeProjectFile(app.files().projectFileData(*app.sheets().activeSheet()));
    }
    const LoadedLibrary& dmc() { return *app.libraries().catalogue().find("DMC"); }
};

constexpr ColorValue kDmc321 = 199 + 256 * 43 + 65536 * 59;
constexpr ColorValue kAlmost321 = 200 + 256 * 43 + 65536 * 59;

TEST(LibraryCommands, ShippedAndUserLibrariesAreFound) {
    LibraryFixture f;
    std::vector<std::string> names;
    for (const LoadedLibrary* lib : f.app.libraries().catalogue().libraries())
        names.push_back(lib->library.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Miyuki Delica", "Anchor", "DMC"}));
    EXPECT_EQ(f.app.libraries().catalogue().userFolder(), f.s.dataFolder + "/libraries");
}

TEST(LibraryCommands, MatchIsOneEditUndoneByteForByteAndReportsClashes) {
    LibraryFixture f;
    // The palette as the Customize window would apply it.
    std::vector<LegendItem> colours(f.s.chart.paletteColors.size(), LegendItem{0, "", 16777215});
    colours[0] = {-1, "", kDmc321};
    colours[1] = {-1, "Roses", kAlmost321};
    colours[2] = {0, "DMC 310 Black", 0x102030};
    applyCustomizedLegend(f.app, colours, f.s.chart.paletteSymbols);
    const std::vector<LegendItem>& palette = f.s.chart.paletteColors;
    f.paint(1, 1, std::to_string(kDmc321));
    f.paint(1, 2, std::to_string(kAlmost321), "circle");
    f.paint(2, 1, std::to_string(kAlmost321));
    f.paint(2, 2, "123"); // no palette colour: stays
    f.paint(3, 3, std::to_string(0x102030));
    const Bytes before = f.projectBytes();

    // Slot 2's colour is nearest to DMC 321 too, which slot 1 holds exactly:
    // it takes its nearest other colour, found here by trying them all.
    const LoadedLibrary& lib = f.dmc();
    const Lab almost = labOfColourValue(kAlmost321);
    size_t other = lib.labs.size();
    for (size_t i = 0; i < lib.labs.size(); ++i)
        if (lib.library.colours[i].code != "321" &&
            (other == lib.labs.size() ||
             deltaE2000(almost, lib.labs[i]) < deltaE2000(almost, lib.labs[other])))
            other = i;
    const LibraryColour& second = lib.library.colours[other];
    const std::string secondText = "DMC " + second.code + " " + second.name;
    const auto secondValue = static_cast<ColorValue>(libraryColourValue(second));
    const size_t blackIndex = nearestColour(lib, labOfColourValue(0x102030));

    f.prompter.expectAnyMessage(
        "The palette now uses DMC colors.\n\nSome palette colors came nearest to the same "
        "DMC color and were kept apart:\nPalette colors 1 and 2 both came nearest to DMC "
        "321 Red; color 2 took " +
            secondText + " instead.",
        "Match Palette to Library");
    const size_t steps = f.app.undoRedo().history().steps();
    ASSERT_TRUE(f.app.libraries().matchPalette("DMC"));
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.app.undoRedo().history().steps(), steps + 1);

    EXPECT_EQ(palette[0].color, kDmc321);
    EXPECT_EQ(palette[0].description, "DMC 321 Red");
    EXPECT_EQ(palette[1].color, secondValue);
    EXPECT_EQ(palette[1].description, secondText + " - Roses");
    EXPECT_EQ(palette[2].description,
              "DMC " + lib.library.colours[blackIndex].code + " " + lib.library.colours[blackIndex].name);
    EXPECT_EQ(palette[5].color, 255 + 256 * 255 + 65536 * 255); // white: B5200 is pure white
    EXPECT_EQ(palette[5].description, "DMC B5200 Snow White");
    EXPECT_EQ(f.s.chart.cells(1, 1).color, std::to_string(kDmc321));
    EXPECT_EQ(f.s.chart.cells(1, 2).color, std::to_string(secondValue));
    EXPECT_EQ(f.s.chart.cells(1, 2).symbol, "circle");
    EXPECT_EQ(f.s.chart.cells(2, 1).color, std::to_string(secondValue));
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "123");
    EXPECT_EQ(f.s.chart.cells(3, 3).color,
              std::to_string(libraryColourValue(lib.library.colours[blackIndex])));
    const Bytes after = f.projectBytes();
    EXPECT_NE(after, before);

    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.projectBytes(), before);
    f.app.undoRedo().mnuEditRedo_Click();
    EXPECT_EQ(f.projectBytes(), after);

    // Matching again changes nothing and reports no clash: every colour is a
    // DMC colour already and the user's words are kept once.
    f.prompter.expectAnyMessage("The palette now uses DMC colors.", "Match Palette to Library");
    ASSERT_TRUE(f.app.libraries().matchPalette("DMC"));
    EXPECT_EQ(f.projectBytes(), after);
    EXPECT_EQ(palette[1].description, secondText + " - Roses");
}

TEST(LibraryCommands, ImportReportsTheFirstBadLineAndImportsNothing) {
    LibraryFixture f;
    const std::string bad = f.path("Silks.csv");
    {
        std::ofstream out(bad, std::ios::binary);
        out << "code,name,r,g,b\nS1,Sun,250,200,0\nS2,Sea,0,80\n";
    }
    f.prompter.expectOpenFile(bad);
    f.prompter.expectMessage("The library was not imported.\n" + bad +
                                 ": line 3: expected 5 fields (code,name,r,g,b), found 4",
                             "Import Library", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    EXPECT_EQ(f.app.libraries().mnuProjectImportLibrary_Click(), "");
    EXPECT_FALSE(f.app.libraries().catalogue().find("Silks"));
    EXPECT_FALSE(fs::exists(f.s.dataFolder + "/libraries/Silks.csv"));

    {
        std::ofstream out(bad, std::ios::binary);
        out << "code,name,r,g,b\nS1,Sun,250,200,0\nS2,Sea,0,80,160\n";
    }
    f.prompter.expectOpenFile(bad);
    f.prompter.expectAnyMessage("Imported the library Silks (2 colors).", "Import Library");
    EXPECT_EQ(f.app.libraries().mnuProjectImportLibrary_Click(), "Silks");
    ASSERT_TRUE(f.app.libraries().catalogue().find("Silks"));
    EXPECT_TRUE(fs::exists(f.s.dataFolder + "/libraries/Silks.csv"));
    EXPECT_TRUE(fs::exists(f.s.dataFolder + "/libraries/Silks.library"));

    // Cancelling the file dialog does nothing.
    f.prompter.expectOpenFile("");
    EXPECT_EQ(f.app.libraries().mnuProjectImportLibrary_Click(), "");
}

TEST(LibraryCommands, DamagedShippedLibraryNeverStopsTheProgram) {
    LibraryFixture f;
    {
        std::ofstream out(fs::path(f.platform.sharedData) / "libraries" / "threads-anchor.csv",
                          std::ios::binary);
        out << "code,name,r,g,b\n1,White,255,255\n";
    }
    f.app.libraries().catalogue().setFolders({}, ""); // forget what was read
    LibraryCatalogue& cat = f.app.libraries().catalogue();
    EXPECT_FALSE(cat.find("Anchor"));
    EXPECT_TRUE(cat.find("DMC"));
    ASSERT_EQ(cat.problems().size(), 1u);
    EXPECT_NE(cat.problems()[0].find("threads-anchor.csv: line 2: expected 5 fields"), std::string::npos);
    EXPECT_FALSE(f.app.libraries().matchPalette("Anchor"));
}

} // namespace
} // namespace tess::test
