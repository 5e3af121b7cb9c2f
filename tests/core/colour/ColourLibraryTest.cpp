// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/ColourLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "TestDisk.h"
#include "colour/LibraryCatalogue.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

TEST(ColourLibrary, CsvReaderAcceptsGoodFilesAndNamesTheFirstBadLine) {
    struct Case {
        const char* name;
        std::string text;
        // The message readLibraryCsv returns, prefixed with "line N: ".
        std::string error; // "" when the file reads
        // How many colours the library holds after the call, whether it succeeded or not.
        size_t colours;
    };
    const std::vector<Case> cases = {
        {"plain", "code,name,r,g,b\n321,Red,199,43,59\n310,Black,0,0,0\n", "", 2},
        {"BOM, CRLF, blank lines and a quoted name with a comma and a quote",
         "\xEF\xBB\xBF"
         "code,name,r,g,b\r\n\r\n321,\"Red, \"\"Christmas\"\"\",199,43,59\r\n\r\n",
         "", 1},
        {"spaces around fields and an empty name", "code , name , r , g , b\n 1 , , 0 , 1 , 2 \n", "", 1},
        {"empty file", "", "line 1: the file is empty; the first line must be the header \"code,name,r,g,b\"",
         0},
        {"header only", "code,name,r,g,b\n", "line 2: the file holds no colors after its header", 0},
        {"wrong header", "code,colour,r,g,b\n1,a,0,0,0\n",
         "line 1: the first line must be the header \"code,name,r,g,b\"", 0},
        {"too few fields", "code,name,r,g,b\n1,a,0,0,0\n2,b,0,0\n",
         "line 3: expected 5 fields (code,name,r,g,b), found 4", 0},
        {"too many fields", "code,name,r,g,b\n1,a,0,0,0,9\n",
         "line 2: expected 5 fields (code,name,r,g,b), found 6", 0},
        {"channel above 255", "code,name,r,g,b\n\nDB-0775,Blue,10,845,3\n",
         "line 3: the green value \"845\" is not a whole number from 0 to 255", 0},
        {"negative channel", "code,name,r,g,b\n1,a,-1,0,0\n",
         "line 2: the red value \"-1\" is not a whole number from 0 to 255", 0},
        {"fraction", "code,name,r,g,b\n1,a,0,0,2.5\n",
         "line 2: the blue value \"2.5\" is not a whole number from 0 to 255", 0},
        {"empty channel", "code,name,r,g,b\n1,a,0,,0\n",
         "line 2: the green value \"\" is not a whole number from 0 to 255", 0},
        {"empty code", "code,name,r,g,b\n,a,0,0,0\n", "line 2: the code is empty", 0},
        {"code twice, letter case ignored", "code,name,r,g,b\nBlanc,White,1,1,1\n2,x,0,0,0\nblanc,W,1,1,1\n",
         "line 4: the code \"blanc\" is listed twice", 0},
        {"open quote", "code,name,r,g,b\n1,\"Red,0,0,0\n", "line 2: a quoted field has no closing quote", 0},
        {"text after a quote", "code,name,r,g,b\n1,\"Red\" x,0,0,0\n", "line 2: text follows a closing quote",
         0},
        {"not UTF-8", "code,name,r,g,b\n1,Caf\xE9,0,0,0\n", "line 2: the text is not UTF-8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourLibrary lib;
        // This entry stands in for colours left over from an earlier read. The size check below
        // shows whether it survives.
        lib.colours.push_back({"stale", "", 0, 0, 0});
        EXPECT_EQ(readLibraryCsv(c.text, lib), c.error);
        EXPECT_EQ(lib.colours.size(), c.colours);
    }
    ColourLibrary quoted;
    // Doubled quotes inside a quoted field collapse to one, and the comma inside the quotes does
    // not split the field.
    ASSERT_EQ(readLibraryCsv("code,name,r,g,b\n321,\"Red, \"\"Christmas\"\"\",199,43,59\n", quoted), "");
    EXPECT_EQ(quoted.colours[0].name, "Red, \"Christmas\"");
    EXPECT_EQ(quoted.colours[0].r, 199);
    EXPECT_EQ(quoted.colours[0].g, 43);
    EXPECT_EQ(quoted.colours[0].b, 59);
    // Red packs as 199 + 256 * 43 + 65536 * 59 = 199 + 11008 + 3866624 = 3877831, so r is the low
    // byte and b the high one.
    EXPECT_EQ(libraryColourValue(quoted.colours[0]), 199 + 256 * 43 + 65536 * 59);
}

// Side files are "key = value" lines with optional spaces, "#" comments and unknown keys ignored,
// and the kind matched without regard to letter case. Every failing case expects kind Thread and
// zero figures, so nothing read before the bad line sticks. In "zero per gram" the earlier
// "kind=bead" is dropped along with the bad figure.
TEST(ColourLibrary, SideFileSetsNameKindAndBeadFigures) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
        LibraryKind kind;
        // The figures expected afterwards; 0 where the file leaves them unset or the read fails.
        double perGram, tube;
    };
    const std::vector<Case> cases = {
        {"beads", "# a comment\nname = Miyuki Delica\nkind = Bead\nbeads-per-gram = 200\ntube-grams=7.5\n",
         "", LibraryKind::Bead, 200, 7.5},
        {"threads, unknown keys ignored", "name=DMC\nkind=thread\nmaker = DMC\n", "", LibraryKind::Thread, 0,
         0},
        {"bad kind", "name=X\nkind=yarn\n", "line 2: the kind must be \"thread\" or \"bead\", not \"yarn\"",
         LibraryKind::Thread, 0, 0},
        {"zero per gram", "kind=bead\nbeads-per-gram = 0\n",
         "line 2: the beads-per-gram value \"0\" is not a number above 0", LibraryKind::Thread, 0, 0},
        {"words for a figure", "tube-grams = some\n",
         "line 1: the tube-grams value \"some\" is not a number above 0", LibraryKind::Thread, 0, 0},
        {"no equals sign", "name DMC\n", "line 1: expected \"key = value\"", LibraryKind::Thread, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourLibrary lib;
        // A known name, so a failed read can be seen to leave the name untouched.
        lib.name = "before";
        EXPECT_EQ(readLibrarySideFile(c.text, lib), c.error);
        EXPECT_EQ(lib.kind, c.kind);
        EXPECT_EQ(lib.beadsPerGram, c.perGram);
        EXPECT_EQ(lib.tubeGrams, c.tube);
        if (!c.error.empty()) {
            EXPECT_EQ(lib.name, "before"); // a bad side file changes nothing
        }
    }
    ColourLibrary beads;
    beads.name = "Mine";
    beads.kind = LibraryKind::Bead;
    beads.beadsPerGram = 120;
    beads.tubeGrams = 10;
    ColourLibrary back;
    // Round trip: the text librarySideFileText writes must read back to the same name, kind and
    // figures.
    ASSERT_EQ(readLibrarySideFile(librarySideFileText(beads), back), "");
    EXPECT_EQ(back.name, "Mine");
    EXPECT_EQ(back.kind, LibraryKind::Bead);
    EXPECT_EQ(back.beadsPerGram, 120);
    EXPECT_EQ(back.tubeGrams, 10);
}

// The counts and first codes are pinned to the library files in TESSARINE_LIBRARIES_DIR. Changing
// those files means changing these numbers.
TEST(ColourLibrary, ShippedLibrariesReadWithTheirSideFiles) {
    struct Case {
        const char* file;
        const char* name;
        LibraryKind kind;
        size_t colours;
        const char* firstCode;
    };
    const Case cases[] = {
        {"threads-dmc.csv", "DMC", LibraryKind::Thread, 505, "Blanc"},
        {"threads-anchor.csv", "Anchor", LibraryKind::Thread, 445, "1"},
        {"beads-miyuki-delica-11.csv", "Miyuki Delica", LibraryKind::Bead, 296, "DB-0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ColourLibrary lib;
        // ASSERT returns from the whole test, so one unreadable file also skips the files after
        // it.
        ASSERT_EQ(readLibraryFile(std::string(TESSARINE_LIBRARIES_DIR) + "/" + c.file, lib), "");
        EXPECT_EQ(lib.name, c.name);
        EXPECT_EQ(lib.kind, c.kind);
        EXPECT_EQ(lib.colours.size(), c.colours);
        EXPECT_EQ(lib.colours.front().code, c.firstCode);
        // Only bead libraries are required to carry both figures, and both must be above zero.
        if (c.kind == LibraryKind::Bead) {
            EXPECT_GT(lib.beadsPerGram, 0);
            EXPECT_GT(lib.tubeGrams, 0);
        }
    }
}

// Each test gets its own directory named after the test, with empty "shipped" and "user" folders.
// Removing it before creating it clears anything a crashed earlier run left behind.
class LibraryFolders : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tessarine-libraries-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "shipped");
        fs::create_directories(root_ / "user");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const fs::path& path, const std::string& text) {
        // Binary mode writes "\n" as given, so the CSV reader sees the same line endings on every
        // platform.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // Problem messages begin with these path strings, so expected messages are built with at() to
    // match them exactly.
    std::string at(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
    test::TestDisk disk_;
};

// Folders are read in the order given: "missing" first, then "shipped", then "user". a-good takes
// the name Good from its side file. c-badside has a good CSV but is dropped because its side file
// is bad. notes.txt is ignored without a problem. user/Good.csv is named Good after its file and
// clashes with the shipped Good already loaded. Problems come in folder order and then file-name
// order.
TEST_F(LibraryFolders, DamagedOrMissingLibrariesAreLeftOutWithTheirProblem) {
    write(root_ / "shipped" / "a-good.csv", "code,name,r,g,b\n1,One,1,2,3\n");
    write(root_ / "shipped" / "a-good.library", "name = Good\n");
    write(root_ / "shipped" / "b-bad.csv", "code,name,r,g,b\n1,One,1,2,300\n");
    write(root_ / "shipped" / "c-badside.csv", "code,name,r,g,b\n1,One,1,2,3\n");
    write(root_ / "shipped" / "c-badside.library", "kind = wool\n");
    write(root_ / "shipped" / "notes.txt", "not a library");
    write(root_ / "user" / "Good.csv", "code,name,r,g,b\n9,Nine,9,9,9\n"); // same name as a shipped one
    write(root_ / "user" / "Mine.csv", "code,name,r,g,b\n7,Seven,7,7,7\n");

    LibraryCatalogue cat;
    cat.setFolders({at("missing"), at("shipped"), at("user")}, at("user"));
    std::vector<std::string> names;
    for (const LoadedLibrary* lib : cat.libraries())
        names.push_back(lib->library.name + (lib->shipped ? "*" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Good*", "Mine"}));
    // ASSERT so the indexed checks below cannot read past the end.
    ASSERT_EQ(cat.problems().size(), 3u);
    EXPECT_EQ(cat.problems()[0], at("shipped/b-bad.csv") +
                                     ": line 2: the blue value \"300\" is not a whole number "
                                     "from 0 to 255");
    EXPECT_EQ(cat.problems()[1], at("shipped/c-badside.library") +
                                     ": line 1: the kind must be \"thread\" or \"bead\", not \"wool\"");
    EXPECT_EQ(cat.problems()[2], at("user/Good.csv") + ": a library named Good is already loaded");

    // No folder at all: no libraries, no failure.
    LibraryCatalogue none;
    none.setFolders({at("nowhere")}, at("nowhere-either"));
    EXPECT_TRUE(none.libraries().empty());
    EXPECT_TRUE(none.problems().empty());
}

TEST_F(LibraryFolders, DescriptionsNameLibraryColours) {
    LibraryCatalogue cat;
    cat.setFolders({}, at("user"));
    // Aggregate order is name, kind, beads per gram, tube grams, colours, and each colour is code,
    // name, r, g, b.
    ColourLibrary dmc{
        "DMC", LibraryKind::Thread, 0, 0, {{"321", "Red", 199, 43, 59}, {"Blanc", "White", 252, 251, 248}}};
    ColourLibrary dmcLinen{"DMC Linen", LibraryKind::Thread, 0, 0, {{"321", "Linen Red", 190, 40, 50}}};
    ColourLibrary delica{"Miyuki Delica", LibraryKind::Bead, 0, 0, {{"DB-0010", "Black", 20, 20, 22}}};
    cat.add(dmc);
    cat.add(dmcLinen);
    cat.add(delica);
    struct Case {
        const char* description;
        const char* library; // "" for none
        const char* code;
        const char* userWords; // "" when a library colour may replace it whole
    };
    // Matching follows these cases. The library name and code must appear as whole words: "DMC321"
    // and "3210" fail. "DB0010" finds code "DB-0010". Code letter case is ignored, and "DMC Linen"
    // wins over "DMC" for the longer name. A colour name that is cut short with "..." or belongs
    // to another library colour does not count as the user's words. Text after " - " does count.
    // Plain colour words and six-digit "#" hex give no library and no user words.
    const Case cases[] = {
        {"DMC 321 Red", "DMC", "321", ""},
        {"  DMC 321 Red ", "DMC", "321", ""},
        // The short name an import gives when the full one does not fit.
        {"DMC 321", "DMC", "321", ""},
        {"DB0010", "Miyuki Delica", "DB-0010", ""},
        {"DB0010 Roses", "Miyuki Delica", "DB-0010", "DB0010 Roses"},
        {"DMC 321 Re...", "DMC", "321", ""},
        {"DMC 321 Red - Roses", "DMC", "321", "Roses"},
        {"DMC 321 - Roses", "DMC", "321", "Roses"},
        // A match of an earlier version kept a colour name as the user's words.
        {"DMC 321 Red - White", "DMC", "321", ""},
        {"DMC 321 Red - DMC Blanc White - Roses", "DMC", "321", "Roses"},
        {"DMC 321 Roses", "DMC", "321", "DMC 321 Roses"},
        {"DMC 321 Redwood", "DMC", "321", "DMC 321 Redwood"},
        {"DMC blanc", "DMC", "Blanc", ""},
        {"DMC Linen 321 Linen Red", "DMC Linen", "321", ""},
        {"DMC 3210 Red", "", "", "DMC 3210 Red"},
        {"DMC321 Red", "", "", "DMC321 Red"},
        {"Anchor 321 Red", "", "", "Anchor 321 Red"},
        {"DMC", "", "", ""},
        {"", "", "", ""},
        {"White", "", "", ""},
        {"light grey", "", "", ""},
        {"Dark-Green", "", "", ""},
        {"#C72B3B", "", "", ""},
        {"#c72b3b", "", "", ""},
        {"#C72B3", "", "", "#C72B3"},
        {"C72B3B", "", "", "C72B3B"},
        {"Whitecaps", "", "", "Whitecaps"},
        {"Roses", "", "", "Roses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The optional is empty when no library colour is named. When it is set, it points at the
        // loaded library and yields the chosen colour.
        const std::optional<NamedColour> named = cat.colourNamedBy(c.description);
        EXPECT_EQ(named ? named->library->library.name : "", c.library);
        EXPECT_EQ(named ? named->colour().code : "", c.code);
        EXPECT_EQ(cat.userWords(c.description), c.userWords);
        // A description is replaceable exactly when no user words remain in it.
        EXPECT_EQ(cat.replaceableDescription(c.description), std::string(c.userWords).empty());
    }
}

// "user/libraries" does not exist at SetUp. Imports go there, and the fresh catalogue at the end
// finds them there.
TEST_F(LibraryFolders, ImportCopiesAGoodFileAndNothingOfABadOne) {
    write(root_ / "My Threads.csv", "code,name,r,g,b\nA1,Apple,200,10,10\nB2,Berry,90,0,60\n");
    write(root_ / "Broken.csv", "code,name,r,g,b\nA1,Apple,200,10,10\nB2,Berry,90,0\n");
    write(root_ / "Beads.csv", "code,name,r,g,b\nX,Glass,1,2,3\n");
    write(root_ / "Beads.library", "name = Something Else\nkind = bead\nbeads-per-gram = 110\n");
    LibraryCatalogue cat;
    cat.setFolders({}, at("user/libraries"));

    std::string name;
    // The error is prefixed with the source path, and the bad file leaves neither a copy nor a
    // catalogue entry.
    EXPECT_EQ(cat.importLibrary(disk_, at("Broken.csv"), name),
              at("Broken.csv") + ": line 3: expected 5 fields (code,name,r,g,b), found 4");
    EXPECT_FALSE(fs::exists(root_ / "user" / "libraries" / "Broken.csv"));
    EXPECT_TRUE(cat.libraries().empty());

    ASSERT_EQ(cat.importLibrary(disk_, at("My Threads.csv"), name), "");
    EXPECT_EQ(name, "My Threads");
    ASSERT_TRUE(cat.find("My Threads"));
    EXPECT_EQ(cat.find("My Threads")->library.colours.size(), 2u);
    ASSERT_EQ(cat.importLibrary(disk_, at("Beads.csv"), name), "");
    // Beads.library says "Something Else", yet the import is named after the file. The reload
    // below still finds "Beads" with kind Bead, so what the import leaves in the folder keeps
    // both.
    EXPECT_EQ(name, "Beads"); // named after the file, kind and figures from its side file
    EXPECT_EQ(cat.find("Beads")->library.kind, LibraryKind::Bead);
    EXPECT_EQ(cat.find("Beads")->library.beadsPerGram, 110);

    // The same name again is refused and the first copy stays whole.
    EXPECT_EQ(cat.importLibrary(disk_, at("My Threads.csv"), name),
              "A library named My Threads already exists.");
    // Letter case makes no other name.
    write(root_ / "my threads.csv", "code,name,r,g,b\nZ,Zed,1,1,1\n");
    // Names compare without letter case, so "my threads" is refused against "My Threads".
    EXPECT_EQ(cat.importLibrary(disk_, at("my threads.csv"), name),
              "A library named My Threads already exists.");
    EXPECT_FALSE(fs::exists(root_ / "user" / "libraries" / "my threads.csv"));

    // A fresh catalogue over the same folder reads what was imported.
    LibraryCatalogue again;
    again.setFolders({}, at("user/libraries"));
    // Exactly two: the broken and the duplicate imports added nothing.
    ASSERT_EQ(again.libraries().size(), 2u);
    EXPECT_EQ(again.find("Beads")->library.kind, LibraryKind::Bead);
    EXPECT_EQ(again.find("My Threads")->library.colours[1].code, "B2");
    EXPECT_TRUE(again.problems().empty());
}

// Checks nearestColour against a brute-force search over deltaE2000, both with no mask and with
// every third colour masked out. Seed 26 makes the 400 random colours the same on every run.
TEST(ColourLibrary, NearestColourAgreesWithTryingEveryColour) {
    ColourLibrary dmc;
    ASSERT_EQ(readLibraryFile(std::string(TESSARINE_LIBRARIES_DIR) + "/threads-dmc.csv", dmc), "");
    // labs runs parallel to library.colours, so one index serves both, as the lookups at the end
    // rely on.
    const LoadedLibrary lib = loadedFrom(dmc);
    std::mt19937 random(26);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<bool> skip(lib.labs.size(), false);
    // true marks an index to leave out: 0, 3, 6 and so on.
    for (size_t k = 0; k < skip.size(); k += 3)
        skip[k] = true;
    for (int trial = 0; trial < 400; ++trial) {
        const Lab lab = srgbToLab(byte(random), byte(random), byte(random));
        // nullptr means nothing is skipped.
        const std::vector<bool>* skips[] = {nullptr, &skip};
        for (const std::vector<bool>* s : skips) {
            // The library size means "none found yet".
            size_t best = lib.labs.size();
            double bestDe = 0;
            for (size_t i = 0; i < lib.labs.size(); ++i) {
                if (s && (*s)[i])
                    continue;
                const double de = deltaE2000(lab, lib.labs[i]);
                // Strict "<" keeps the lowest index among equal distances, so nearestColour must
                // break ties the same way.
                if (best == lib.labs.size() || de < bestDe) {
                    best = i;
                    bestDe = de;
                }
            }
            EXPECT_EQ(nearestColour(lib, lab, s), best) << trial;
        }
    }
    // A library colour is its own nearest; sorting by closeness puts it first.
    const Lab red = srgbToLab(199, 43, 59);
    EXPECT_EQ(lib.library.colours[nearestColour(lib, red)].code, "321");
    EXPECT_EQ(lib.library.colours[coloursByCloseness(lib, red).front()].code, "321");
    const std::vector<size_t> order = coloursByCloseness(lib, red);
    for (size_t k = 1; k < order.size(); ++k)
        ASSERT_LE(deltaE2000(red, lib.labs[order[k - 1]]), deltaE2000(red, lib.labs[order[k]]));
}

} // namespace
} // namespace tess
