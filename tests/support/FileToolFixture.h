// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for each test of tessarine-file's commands, files saved
// into it through the test disk, and the commands run with what they print
// kept. Header only: the commands are the core tests' to link.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectJson.h"
#include "TestDisk.h"
#include "model/FileIO.h"

namespace tess::test {

class FileToolFixture : public testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tessarine-tool-test-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string save(const std::string& name, const std::vector<uint8_t>& b) {
        writeFileAtomically(disk_, path(name), b);
        return path(name);
    }
    std::string saveText(const std::string& name, const std::string& text) {
        return save(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return runFileTool(args, out_, err_, disk_);
    }

    std::filesystem::path dir_;
    TestDisk disk_;
    std::ostringstream out_, err_;
};

} // namespace tess::test
