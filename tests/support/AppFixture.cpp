// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

#include "model/ProcessError.h"

namespace tess::test {
namespace fs = std::filesystem;

FakePlatform::FakePlatform(fs::path root)
    : docs((root / "docs").string()), appData((root / "share").string()), home((root / "home").string()),
      program((root / "bin").string()), sharedData((root / "share" / "tessarine").string()) {
    fs::create_directories(docs);
    fs::create_directories(appData);
    fs::create_directories(home);
}

bool FakePlatform::folderExists(const std::string& path) {
    return fs::is_directory(path);
}

bool FakePlatform::createFolder(const std::string& path) {
    created.insert(path);
    std::error_code ec;
    return fs::create_directory(path, ec);
}

bool FakePlatform::openDocument(const std::string& path) {
    opened.push_back(path);
    return canOpenDocuments;
}

bool FakePlatform::fileExists(const std::string& path) {
    return fs::is_regular_file(path);
}

void FakePrinter::setUp(bool l) {
    ++setUps;
    if (!present)
        throw ProcessError(482, "Printer error");
    landscape = l;
    fontSize_ = 8;
}

double FakePrinter::textWidth(const std::string&) {
    return fontSize_ == 6 ? numberWidth : numberWidth * 8 / 6;
}
double FakePrinter::textHeight(const std::string&) {
    return fontSize_ == 6 ? numberHeight : numberHeight * 8 / 6;
}

std::unique_ptr<DrawSurface> RecordingSurfaces::createSheetSurface(const std::string& windowName) {
    auto s = std::make_unique<RecordingSurface>(15, windowName);
    last = s.get();
    ++made;
    return s;
}

namespace {
fs::path freshRoot() {
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("tessarine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
} // namespace

AppFixture::AppFixture() : AppFixture(freshRoot()) {}

AppFixture::AppFixture(fs::path folder)
    : root(std::move(folder)), platform(root), app(s, settings, prompter, platform, surfaces, printer) {}

AppFixture::~AppFixture() {
    std::error_code ec;
    if (!keepRoot)
        fs::remove_all(root, ec);
}

void AppFixture::start(const std::string& commandLine) {
    app.session().startup(commandLine);
}

void AppFixture::newProject() {
    start();
    app.session().mnuFileNew_Click();
    ASSERT_TRUE(s.projectOpen());
}

void AppFixture::paint(int row, int col, const std::string& color, const std::string& symbol) {
    s.chart.cells(row, col).color = color;
    s.chart.cells(row, col).symbol = symbol;
}

} // namespace tess::test
