// SPDX-License-Identifier: GPL-3.0-or-later
// How tessarine-file's commands read their arguments and answer: wrong usage
// with status 2 and the usage, failures in one plain line with status 1, and
// an existing OUT replaced only with --force.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "model/CommandOptions.h"
#include "model/ProcessError.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

const std::vector<OptionSpec> kSpecs = {{"--dpi", true}, {"--sheets", true}, {"--force", false}};

TEST(CommandOptions, ArgumentsAndOptionsInAnyOrder) {
    const CommandOptions o({"export", "--dpi", "150", "in.kgd", "--force", "out.png"}, {"IN", "OUT"}, kSpecs);
    EXPECT_EQ(o.argument(0), "in.kgd");
    EXPECT_EQ(o.argument(1), "out.png");
    EXPECT_TRUE(o.has("--force"));
    EXPECT_FALSE(o.has("--sheets"));
    EXPECT_EQ(o.wholeNumber("--dpi", 10, 1200, 300), 150);
    EXPECT_EQ(o.wholeNumber("--missing", 10, 1200, 300), 300);
    EXPECT_EQ(o.oneOf("--sheets", {"chart", "legend"}, "chart"), "chart");
    // After "--" a path may begin with "-".
    const CommandOptions dashed({"export", "--", "-in.kgd", "--force"}, {"IN", "OUT"}, kSpecs);
    EXPECT_EQ(dashed.argument(0), "-in.kgd");
    EXPECT_EQ(dashed.argument(1), "--force");
    EXPECT_FALSE(dashed.has("--force"));
}

TEST(CommandOptions, WrongUsageNamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const Case cases[] = {
        {{"export", "in.kgd", "out.png", "--bogus"}, "unknown option --bogus"},
        {{"export", "in.kgd", "out.png", "-x"}, "unknown option -x"},
        {{"export", "in.kgd", "out.png", "--dpi"}, "--dpi needs a value"},
        {{"export", "in.kgd", "out.png", "--force", "--force"}, "--force is given twice"},
        {{"export", "in.kgd"}, "missing argument OUT"},
        {{"export"}, "missing argument IN"},
        {{"export", "in.kgd", "out.png", "third"}, "unexpected argument 'third'"},
    };
    for (const Case& c : cases) {
        try {
            CommandOptions(c.args, {"IN", "OUT"}, kSpecs);
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.why);
        }
    }
    const CommandOptions o({"export", "a", "b", "--dpi", "1201", "--sheets", "both"}, {"IN", "OUT"}, kSpecs);
    for (const auto& [call, why] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { o.wholeNumber("--dpi", 10, 1200, 300); },
              "--dpi takes a whole number from 10 to 1200, not 1201"},
             {[&] { o.wholeNumber("--dpi", 10, 1000, 300, " on a sheet"); },
              "--dpi takes a whole number from 10 to 1000 on a sheet, not 1201"},
             {[&] {
                  o.oneOf("--sheets", {"chart", "legend"}, "chart");
              },
              "--sheets takes chart or legend, not both"},
         }) {
        try {
            call();
            ADD_FAILURE() << why << ": accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), why);
        }
    }
    for (const char* notWhole : {"abc", "12x", "", "1.5"}) {
        const CommandOptions bad({"export", "a", "b", "--dpi", notWhole}, {"IN", "OUT"}, kSpecs);
        EXPECT_THROW(bad.wholeNumber("--dpi", 10, 1200, 300), UsageError) << notWhole;
    }
}

TEST(CommandOptions, EveryCommandAnswersWithTheSameStatusesAndWords) {
    struct Case {
        std::function<int()> body;
        int status;
        std::string err;
    };
    const std::string usage = "usage: tessarine-file thing IN OUT\n";
    const Case cases[] = {
        {[] { return kExitDone; }, 0, ""},
        {[]() -> int { throw UsageError("unknown option --bogus"); }, 2,
         "tessarine-file: unknown option --bogus\n" + usage},
        {[]() -> int { throw CommandFailure("out.kgd exists; give --force to replace it"); }, 1,
         "tessarine-file: out.kgd exists; give --force to replace it\n"},
        {[]() -> int { throw ProcessError(err::FileNotFound, "File not found"); }, 1,
         "tessarine-file: File not found\n"},
        {[]() -> int { throw std::runtime_error("two\nlines"); }, 1, "tessarine-file: two lines\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(answerCommand(err, usage, c.body), c.status) << c.err;
        EXPECT_EQ(err.str(), c.err);
    }
}

struct OutputFolder : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tessarine-output-" + std::to_string(::getpid()));
    OutputFolder() { fs::create_directories(dir); }
    ~OutputFolder() override {
        std::error_code ec;
        fs::permissions(dir / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
};

TEST_F(OutputFolder, AnExistingOutIsKeptWithoutForceAndWriteProblemsAreSaidPlainly) {
    const std::string taken = (dir / "taken.kgd").string();
    std::ofstream(taken) << "mine";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0; // root writes anywhere: the locked folder proves nothing then
    std::ofstream((dir / "file").string()) << "a file, not a folder";
    struct Case {
        std::string path;
        bool force;
        std::string error; // "" when the output may be written
    };
    const std::vector<Case> cases = {
        {(dir / "new.kgd").string(), false, ""},
        {taken, false, taken + " exists; give --force to replace it"},
        {taken, true, ""},
        {(dir / "no" / "such" / "x.kgd").string(), true,
         "cannot write " + (dir / "no" / "such" / "x.kgd").string() + ": no such folder"},
        {(dir / "file" / "x.kgd").string(), false,
         "cannot write " + (dir / "file" / "x.kgd").string() + ": " + (dir / "file").string() +
             " is not a folder"},
        {dir.string(), true, "cannot write " + dir.string() + ": it is a folder"},
        {(dir / "locked" / "x.kgd").string(), false,
         root ? "" : "cannot write " + (dir / "locked" / "x.kgd").string() + ": permission denied"},
    };
    for (const Case& c : cases) {
        try {
            checkOutputFile(c.path, c.force);
            EXPECT_EQ(c.error, "") << c.path;
        } catch (const CommandFailure& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    // After a failed write the words come from the folder, else the error's number.
    EXPECT_EQ(cannotWriteText((dir / "gone" / "x.kgd").string(), ProcessError(err::PathFileAccessError, "x")),
              "cannot write " + (dir / "gone" / "x.kgd").string() + ": no such folder");
    EXPECT_EQ(cannotWriteText((dir / "x.kgd").string(), ProcessError(err::DiskFull, "Disk full")),
              "cannot write " + (dir / "x.kgd").string() + ": the disk is full");
    EXPECT_EQ(cannotWriteText((dir / "x.kgd").string(),
                              ProcessError(err::PathFileAccessError, "Path/File access error")),
              "cannot write " + (dir / "x.kgd").string() + ": the file cannot be written");
}

} // namespace
} // namespace tess::test
