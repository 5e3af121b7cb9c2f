// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "codec/LegendFile.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "legend/LegendFolder.h"
#include "legend/LegendNames.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Folder {
    Folder() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("tessarine-legend-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path / "data");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string data() const { return (path / "data").string(); }
    void put(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path / "data" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path path;
};

Bytes fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProcessError& e) {
        return e.number();
    }
    return 0;
}

TEST(LegendFile, BytesAreThePaletteBlocksOfAProjectFile) {
    const std::vector<LegendItem> colors = dialogDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    symbols[1].inLegend = kTrue16;
    const Bytes file = encodeLegendFile(colors, symbols);

    // White first: not listed, "White", 16777215.
    const Bytes white = {0x00, 0x00, 0x05, 0x00, 'W', 'h', 'i', 't', 'e', 0xFF, 0xFF, 0xFF, 0x00};
    ASSERT_GE(file.size(), white.size());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), white);

    // 352 fixed bytes plus the 69 texts.
    size_t texts = 0;
    for (const LegendItem& c : colors)
        texts += c.description.size();
    for (const SymbolItem& s : symbols)
        texts += s.description.size() + s.symbolKey.size();
    EXPECT_EQ(file.size(), 352 + texts);

    // The second symbol record: span 1, listed, "YO", "imagecircle".
    const std::string yo = std::string("\x01\x00\xFF\xFF\x02\x00YO\x0B\x00imagecircle", 19);
    const std::string all(file.begin(), file.end());
    EXPECT_NE(all.find(yo), std::string::npos);

    // The same bytes follow the project texts in a project file.
    ProjectFileData project;
    project.paletteColors = colors;
    project.paletteSymbols = symbols;
    const Bytes kgd = encodeProjectFile(project);
    const size_t header = 7 * 2; // seven empty project texts
    EXPECT_EQ(Bytes(kgd.begin() + header, kgd.begin() + header + file.size()), file);

    const LegendFileData back = decodeLegendFile(file.data(), file.size());
    EXPECT_EQ(back.paletteColors, colors);
    EXPECT_EQ(back.paletteSymbols, symbols);
}

TEST(LegendFile, EveryCutIsRefusedAndATailIsIgnored) {
    const Bytes file = encodeLegendFile(startupDefaultColors(), defaultSymbols());
    for (size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(errorNumber([&] { decodeLegendFile(file.data(), size); }), err::InputPastEndOfFile);
    }
    Bytes tail = file;
    tail.insert(tail.end(), 100, 0xFF);
    EXPECT_EQ(decodeLegendFile(tail.data(), tail.size()).paletteColors, startupDefaultColors());

    // A string length far past the end (65535 bytes claimed) fails cleanly.
    Bytes huge = file;
    huge[2] = 0xFF;
    huge[3] = 0xFF;
    EXPECT_EQ(errorNumber([&] { decodeLegendFile(huge.data(), huge.size()); }), err::InputPastEndOfFile);
}

TEST(LegendNames, OnlyPlainFileNamesAreValid) {
    // A name that starts with "." would be saved but never listed again.
    for (const char* bad :
         {"", "[Project Legend]", ".", "..", "...", ".hidden", "a/b", "/etc/x", "../up", "sub/"})
        EXPECT_FALSE(isValidLegendName(bad)) << bad;
    EXPECT_FALSE(isValidLegendName(std::string("a\0b", 3)));
    for (const char* good : {"autumn", "[project legend]", "a b", "a\\b", "caf\xC3\xA9"})
        EXPECT_TRUE(isValidLegendName(good)) << good;
    EXPECT_EQ(trimLegendName("   "), "");
    EXPECT_EQ(trimLegendName("  a b "), "a b");
    EXPECT_EQ(legendFilePath("/d", "x"), "/d/x.kgl");

    // The list cuts a name at ".kgl": a name holding it could not be listed
    // again as itself. Other points are plain characters.
    for (const char* bad : {"a.kgl", "my.kgl.old"})
        EXPECT_FALSE(isValidLegendName(bad)) << bad;
    for (const char* good : {"v1.2", "a.KGL", "x..y"})
        EXPECT_TRUE(isValidLegendName(good)) << good;
    // What a save takes from the name box: blanks and a typed ".kgl" go.
    EXPECT_EQ(typedLegendName(" autumn.kgl "), "autumn");
    EXPECT_EQ(typedLegendName("Birch.KgL"), "Birch");
    EXPECT_EQ(typedLegendName("cedar .kgl"), "cedar");
    EXPECT_EQ(typedLegendName(".kgl"), "");
    EXPECT_EQ(typedLegendName("two.kgl.kgl"), "two.kgl");
    EXPECT_EQ(typedLegendName("elm.v2"), "elm.v2");
}

TEST(LegendNames, TheListHoldsOrdinaryLegendFilesInAlphabeticalOrder) {
    Folder f;
    const Bytes any = {0};
    for (const char* name : {"beta.kgl", "Alpha.kgl", "gamma.KGL", "two.kgl.kgl", "notes.txt", "x.kglx",
                             ".hidden.kgl", "alpha2.kgl"})
        f.put(name, any);
    fs::create_directory(f.path / "data" / "folder.kgl");
    fs::create_symlink(f.path / "outside.kgl", f.path / "data" / "link.kgl");
    EXPECT_EQ(listLegendNames(f.data()),
              (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma.KGL", "two"}));

    std::vector<std::string> names = {"Alpha", "beta"};
    insertLegendName(names, "apple");
    insertLegendName(names, "zed");
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "apple", "beta", "zed"}));
    EXPECT_EQ(errorNumber([&] { listLegendNames((f.path / "missing").string()); }), 76);
}

TEST(LegendFolder, SavingAShorterLegendReplacesTheWholeFile) {
    Folder f;
    std::vector<LegendItem> colors = startupDefaultColors();
    colors[0].description = std::string(500, 'x');
    writeLegendFileInFolder(f.data(), "mine", colors, defaultSymbols());
    const std::vector<LegendItem> shorter = dialogDefaultColors();
    writeLegendFileInFolder(f.data(), "mine", shorter, defaultSymbols());
    EXPECT_EQ(fileBytes(f.path / "data" / "mine.kgl"), encodeLegendFile(shorter, defaultSymbols()));
    const LegendFileData back = readLegendFileInFolder(f.data(), "mine");
    EXPECT_EQ(back.paletteColors, shorter);
    EXPECT_EQ(back.paletteSymbols, defaultSymbols());
    // Nothing but the legend is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.path / "data"), fs::directory_iterator()), 1);
}

TEST(LegendFolder, ASavedLegendIsReadableAndKeepsTheBitsOfTheFileItReplaces) {
    Folder f;
    const fs::path file = f.path / "data" / "mine.kgl";
    writeLegendFileInFolder(f.data(), "mine", startupDefaultColors(), defaultSymbols());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeLegendFileInFolder(f.data(), "mine", dialogDefaultColors(), defaultSymbols());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(LegendFolder, NothingReachesOutsideTheFolder) {
    Folder f;
    const Bytes outside = encodeLegendFile(dialogDefaultColors(), defaultSymbols());
    {
        std::ofstream(f.path / "outside.kgl", std::ios::binary)
            .write(reinterpret_cast<const char*>(outside.data()),
                   static_cast<std::streamsize>(outside.size()));
    }
    fs::create_symlink(f.path / "outside.kgl", f.path / "data" / "link.kgl");

    // Names that would leave the folder are refused before any file is touched.
    for (const char* name : {"../outside", "..", ".", "", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorNumber([&] { readLegendFileInFolder(f.data(), name); }), err::PathFileAccessError);
        EXPECT_EQ(errorNumber([&] { writeLegendFileInFolder(f.data(), name, {}, {}); }),
                  err::PathFileAccessError);
        EXPECT_EQ(errorNumber([&] { deleteLegendFileInFolder(f.data(), name); }), err::PathFileAccessError);
    }
    // Without a data folder nothing is read, written or deleted (never "/x.kgl").
    EXPECT_EQ(errorNumber([&] { readLegendFileInFolder("", "x"); }), 76);
    EXPECT_EQ(errorNumber([&] { writeLegendFileInFolder("", "x", {}, {}); }), 76);
    EXPECT_EQ(errorNumber([&] { deleteLegendFileInFolder("", "x"); }), 76);
    // A link is not read, and saving over it replaces the link, not its target.
    EXPECT_EQ(errorNumber([&] { readLegendFileInFolder(f.data(), "link"); }), err::PathFileAccessError);
    writeLegendFileInFolder(f.data(), "link", startupDefaultColors(), defaultSymbols());
    EXPECT_FALSE(fs::is_symlink(f.path / "data" / "link.kgl"));
    EXPECT_EQ(fileBytes(f.path / "outside.kgl"), outside);
    // Deleting a link removes the link only.
    fs::remove(f.path / "data" / "link.kgl");
    fs::create_symlink(f.path / "outside.kgl", f.path / "data" / "link.kgl");
    deleteLegendFileInFolder(f.data(), "link");
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.path / "data" / "link.kgl")));
    EXPECT_EQ(fileBytes(f.path / "outside.kgl"), outside);
}

TEST(LegendFolder, FailuresCarryTheirNumbers) {
    Folder f;
    // Missing file, damaged file, a folder in the file's place, no data folder.
    EXPECT_EQ(errorNumber([&] { readLegendFileInFolder(f.data(), "none"); }), err::FileNotFound);
    f.put("short.kgl", {0x00, 0x00, 0x05});
    EXPECT_EQ(errorNumber([&] { readLegendFileInFolder(f.data(), "short"); }), err::InputPastEndOfFile);
    fs::create_directory(f.path / "data" / "dir.kgl");
    EXPECT_EQ(errorNumber([&] { readLegendFileInFolder(f.data(), "dir"); }), err::PathFileAccessError);
    EXPECT_EQ(errorNumber([&] {
                  writeLegendFileInFolder(f.data(), "dir", startupDefaultColors(), defaultSymbols());
              }),
              err::PathFileAccessError);
    EXPECT_EQ(errorNumber([&] { deleteLegendFileInFolder(f.data(), "dir"); }), err::PathFileAccessError);
    EXPECT_TRUE(fs::is_directory(f.path / "data" / "dir.kgl"));
    const std::string gone = (f.path / "gone").string();
    EXPECT_EQ(
        errorNumber([&] { writeLegendFileInFolder(gone, "x", startupDefaultColors(), defaultSymbols()); }),
        err::PathFileAccessError);
    // A failed write leaves no temporary file behind.
    EXPECT_EQ(listLegendNames(f.data()), (std::vector<std::string>{"short"}));
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(f.path / "data"))
        entries += e.path().filename().string()[0] == '.' ? 100 : 1;
    EXPECT_EQ(entries, 2u);
    // Deleting a name whose file is gone is no error.
    EXPECT_EQ(errorNumber([&] { deleteLegendFileInFolder(f.data(), "none"); }), 0);

    EXPECT_EQ(legendFileErrorText("Can't Save ", "/d/x.kgl", 75, "Path/File access error"),
              "Can't Save /d/x.kgl\nError code: 75\nDesc.: Path/File access error");
}

} // namespace
} // namespace tess
