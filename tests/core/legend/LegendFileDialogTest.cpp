// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "ScriptedPrompter.h"
#include "codec/LegendFile.h"
#include "legend/CustomizeLegend.h"
#include "legend/DefaultLegend.h"
#include "legend/LegendFileDialog.h"
#include "legend/LegendFolder.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

struct Files {
    Files() {
        static std::atomic<int> n{0};
        root = fs::temp_directory_path() /
               ("tessarine-legendfiles-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        legend.Form_Load();
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string data() const { return (root / "data").string(); }
    std::string file(const std::string& name) const { return data() + "/" + name + ".kgl"; }
    void saveLegend(const std::string& name) const {
        writeLegendFileInFolder(data(), name, startupDefaultColors(), defaultSymbols());
    }
    void expectWarning(const std::string& text, const std::string& title) {
        prompter.expectMessage(text, title, MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    void expectInfo(const std::string& text, const std::string& title) {
        prompter.expectMessage(text, title, MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Information);
    }

    fs::path root;
    ScriptedPrompter prompter;
    std::vector<LegendItem> colors = startupDefaultColors();
    std::vector<SymbolItem> symbols = defaultSymbols();
    CustomizeLegend legend{colors, symbols, false, prompter, nullptr};
};

TEST(LegendFileDialog, SaveModeLayoutAndInvalidNames) {
    Files f;
    f.saveLegend("zeta");
    f.saveLegend("Alpha");
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openSave());
    EXPECT_EQ(dlg.caption, "Manage Legend Files");
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_TRUE(dlg.nameVisible);
    EXPECT_TRUE(dlg.saveVisible);
    EXPECT_FALSE(dlg.importVisible);
    EXPECT_FALSE(dlg.deleteVisible);
    EXPECT_FALSE(dlg.listEnabled);
    EXPECT_EQ(dlg.nameBoxTop, 480);
    EXPECT_EQ(dlg.listTop, 1200);
    EXPECT_EQ(dlg.saveTop, 2840);
    EXPECT_EQ(dlg.closeTop, 2840 + 375 + 50);
    EXPECT_EQ(dlg.height, 4200);
    EXPECT_EQ(dlg.nameBox, "");

    const std::vector<std::string> invalid = {
        "",  "   ", "[Project Legend]",    " [Project Legend] ", "a/b", "../up",
        ".", "..",  std::string("a\0b", 3)};
    for (const std::string& name : invalid) {
        SCOPED_TRACE(name);
        dlg.nameBox = name;
        f.expectWarning("Invalid File name.", "Save error");
        dlg.cmdSave_Click();
    }
    EXPECT_EQ(dlg.list.size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "data"), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(f.root / "up.kgl"));
}

TEST(LegendFileDialog, SaveWritesTheWorkingCopiesAndAsksBeforeReplacing) {
    Files f;
    f.saveLegend("autumn");
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openSave());

    // Unapplied edits are what is saved.
    f.legend.colorDescriptionChanged(1, "Charcoal");
    dlg.nameBox = "  Birch ";
    dlg.cmdSave_Click();
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"autumn", "Birch"}));
    EXPECT_EQ(dlg.nameBox, "  Birch ");
    EXPECT_EQ(readLegendFile(f.file("Birch")).paletteColors[0].description, "Charcoal");

    // The same name in other letters asks; Cancel writes nothing.
    dlg.nameBox = "AUTUMN";
    f.prompter.expectMessage("This FileName already exists. Do you wish to Replace?", "Save",
                             MsgAnswer::Cancel, MsgButtons::OkCancel, MsgIcon::Question);
    dlg.cmdSave_Click();
    EXPECT_EQ(readLegendFile(f.file("autumn")).paletteColors[0].description, "Black");
    // OK replaces the listed legend, under its own spelling.
    f.prompter.expectMessage("This FileName already exists. Do you wish to Replace?", "Save", MsgAnswer::Ok,
                             MsgButtons::OkCancel, MsgIcon::Question);
    dlg.cmdSave_Click();
    EXPECT_EQ(readLegendFile(f.file("autumn")).paletteColors[0].description, "Charcoal");
    EXPECT_FALSE(fs::exists(f.file("AUTUMN")));
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"autumn", "Birch"}));
}

TEST(LegendFileDialog, AFailedSaveIsReportedAndNotListed) {
    Files f;
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openSave());
    fs::create_directory(f.root / "data" / "taken.kgl");
    dlg.nameBox = "taken";
    f.expectWarning("Can't Save " + f.file("taken") + "\nError code: 75\nDesc.: Path/File access error",
                    "frmLegendFile [cmdSave_Click]");
    dlg.cmdSave_Click();
    EXPECT_TRUE(dlg.list.empty());
}

TEST(LegendFileDialog, ImportModeNeedsFilesAndASelection) {
    Files f;
    {
        LegendFileDialog dlg(f.legend, f.data(), f.prompter);
        f.expectInfo("There a No Saved Files in the list.", "Import Legend");
        EXPECT_FALSE(dlg.openImportDelete());
    }
    std::vector<LegendItem> spring = dialogDefaultColors();
    spring[4].description = "Daffodil";
    writeLegendFileInFolder(f.data(), "spring", spring, defaultSymbols());
    f.saveLegend("Other");

    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openImportDelete());
    EXPECT_FALSE(dlg.nameVisible);
    EXPECT_FALSE(dlg.saveVisible);
    EXPECT_TRUE(dlg.importVisible);
    EXPECT_TRUE(dlg.deleteVisible);
    EXPECT_TRUE(dlg.listEnabled);
    EXPECT_EQ(dlg.listLabelTop, 240);
    EXPECT_EQ(dlg.listTop, 480);
    EXPECT_EQ(dlg.importTop, 2180);
    EXPECT_EQ(dlg.deleteTop, 2605);
    EXPECT_EQ(dlg.closeTop, 3030);
    EXPECT_EQ(dlg.height, 4100);

    f.expectInfo("Select a File from the List to Import.", "Import Legend");
    dlg.cmdImport_Click();
    dlg.listIndex = 1;
    dlg.cmdImport_Click();
    EXPECT_EQ(f.legend.workColors, spring);
    EXPECT_EQ(f.legend.colorRow(5)->description, "Daffodil");
    EXPECT_EQ(f.colors, startupDefaultColors()); // the project is untouched
}

TEST(LegendFileDialog, DeleteAsksAndRemovesTheEntry) {
    Files f;
    f.saveLegend("keep");
    f.saveLegend("old");
    f.saveLegend("[Project Legend]");
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openImportDelete());
    ASSERT_EQ(dlg.list, (std::vector<std::string>{"[Project Legend]", "keep", "old"}));

    f.expectInfo("Select a File from the List to Delete.", "Delete Legend File");
    dlg.cmdDelete_Click();
    dlg.listIndex = 0;
    f.expectWarning("Cannot Delete Project List.", "Delete error");
    dlg.cmdDelete_Click();
    EXPECT_TRUE(fs::exists(f.file("[Project Legend]")));

    dlg.listIndex = 2;
    f.prompter.expectMessage("Confirm Delete.\n[" + f.file("old") + "]", "Delete", MsgAnswer::Cancel,
                             MsgButtons::OkCancel, MsgIcon::Question);
    dlg.cmdDelete_Click();
    EXPECT_TRUE(fs::exists(f.file("old")));
    f.prompter.expectMessage("Confirm Delete.\n[" + f.file("old") + "]", "Delete", MsgAnswer::Ok,
                             MsgButtons::OkCancel, MsgIcon::Question);
    dlg.cmdDelete_Click();
    EXPECT_FALSE(fs::exists(f.file("old")));
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"[Project Legend]", "keep"}));
    EXPECT_EQ(dlg.nameBox, "");

    // A file already gone is simply taken off the list.
    fs::remove(f.file("keep"));
    dlg.listIndex = 1;
    f.prompter.expectAnyMessage("Confirm Delete.\n[" + f.file("keep") + "]", "Delete", MsgAnswer::Ok);
    dlg.cmdDelete_Click();
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"[Project Legend]"}));
}

TEST(LegendFileDialog, AFailedDeleteKeepsTheList) {
    Files f;
    fs::create_directory(f.root / "data" / "stuck.kgl");
    f.saveLegend("real");
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openImportDelete());
    // An empty entry is refused before anything is asked.
    dlg.list.insert(dlg.list.begin(), "");
    dlg.listIndex = 0;
    f.expectWarning("Invalid File name.", "Delete error");
    dlg.cmdDelete_Click();
    dlg.list.erase(dlg.list.begin());

    dlg.list.insert(dlg.list.begin(), "stuck"); // a folder that took a legend's name
    dlg.listIndex = 0;
    f.prompter.expectAnyMessage("Confirm Delete.\n[" + f.file("stuck") + "]", "Delete", MsgAnswer::Ok);
    f.expectWarning("Can't Delete " + f.file("stuck") + "\nError code: 75\nDesc.: Path/File access error",
                    "frmLegendFile [cmdDelete_Click]");
    dlg.cmdDelete_Click();
    EXPECT_EQ(dlg.list, (std::vector<std::string>{"stuck", "real"}));
}

// Every name a save accepts is listed again as itself, so the legend can be
// imported and deleted by it; a name the list could not show is refused.
TEST(LegendFileDialog, SavedNamesComeBackInTheList) {
    const struct {
        const char* typed;
        const char* listed; // nullptr: refused with "Invalid File name."
    } cases[] = {
        {"autumn.kgl", "autumn"},  {"Birch.KGL", "Birch"},  {" cedar .kgl ", "cedar"},
        {"dune.kgl.kgl", nullptr}, {".hidden", nullptr},    {"  .kgl", nullptr},
        {".kgl", nullptr},         {"my.kgl.old", nullptr}, {"[Project Legend].kgl", nullptr},
        {"elm.v2", "elm.v2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Files f;
        LegendFileDialog dlg(f.legend, f.data(), f.prompter);
        ASSERT_TRUE(dlg.openSave());
        dlg.nameBox = c.typed;
        if (!c.listed)
            f.expectWarning("Invalid File name.", "Save error");
        dlg.cmdSave_Click();
        EXPECT_TRUE(f.prompter.done());
        if (!c.listed) {
            EXPECT_TRUE(dlg.list.empty());
            EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "data"), fs::directory_iterator()), 0);
            continue;
        }
        EXPECT_EQ(dlg.list, std::vector<std::string>{c.listed});
        EXPECT_TRUE(fs::exists(f.file(c.listed)));

        // A fresh dialog lists it under the same name, imports and deletes it.
        LegendFileDialog again(f.legend, f.data(), f.prompter);
        ASSERT_TRUE(again.openImportDelete());
        ASSERT_EQ(again.list, std::vector<std::string>{c.listed});
        again.listIndex = 0;
        again.cmdImport_Click(); // any error box fails the test
        f.prompter.expectAnyMessage("Confirm Delete.\n[" + f.file(c.listed) + "]", "Delete", MsgAnswer::Ok);
        again.cmdDelete_Click();
        EXPECT_TRUE(again.list.empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "data"), fs::directory_iterator()), 0);
    }
}

TEST(LegendFileDialog, CharactersTheFileCannotHoldAreToldOncePerSave) {
    Files f;
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openSave());
    f.legend.colorDescriptionChanged(1, "\u03a9 green");
    f.legend.colorDescriptionChanged(2, "\u4e2d red");
    dlg.nameBox = "odd";
    f.expectWarning("Some characters could not be kept in the legend file and were saved as \"?\".", "Save");
    dlg.cmdSave_Click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(readLegendFile(f.file("odd")).paletteColors[0].description, "? green");
    EXPECT_EQ(dlg.list, std::vector<std::string>{"odd"});

    // Texts the file holds whole ("Café" is in its code page) are saved without a word.
    f.legend.colorDescriptionChanged(1, "Caf\u00e9");
    f.legend.colorDescriptionChanged(2, "Red");
    dlg.nameBox = "plain";
    dlg.cmdSave_Click();
    EXPECT_EQ(readLegendFile(f.file("plain")).paletteColors[0].description, "Caf\u00e9");
}

TEST(LegendFileDialog, AReadOnlyLegendIsNotReplaced) {
    Files f;
    f.saveLegend("locked");
    const std::string before = [&] {
        std::ifstream in(f.file("locked"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    fs::permissions(f.file("locked"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LegendFileDialog dlg(f.legend, f.data(), f.prompter);
    ASSERT_TRUE(dlg.openSave());
    f.legend.colorDescriptionChanged(1, "Charcoal");
    dlg.nameBox = "locked";
    f.prompter.expectAnyMessage("This FileName already exists. Do you wish to Replace?", "Save",
                                MsgAnswer::Ok);
    f.expectWarning("Can't Save " + f.file("locked") + "\nError code: 70\nDesc.: Permission denied",
                    "frmLegendFile [cmdSave_Click]");
    dlg.cmdSave_Click();
    std::ifstream in(f.file("locked"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    // Nothing of the attempt is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "data"), fs::directory_iterator()), 1);
}

TEST(LegendFileDialog, AnUnreadableFolderShowsTheErrorBox) {
    Files f;
    LegendFileDialog dlg(f.legend, (f.root / "missing").string(), f.prompter);
    f.prompter.expectMessage("Process Error:\n76   Path not found", "frmLegendFile [Form_Load]",
                             MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    EXPECT_FALSE(dlg.openSave());
}

} // namespace
} // namespace tess::test
