// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LegendFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "legend/LegendNames.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

[[noreturn]] void accessError() {
    throw ProcessError(err::PathFileAccessError, "Path/File access error");
}

// A name that stays a plain file name inside the folder. The reserved name is
// a matter for save and delete, not for the path.
void checkPlainName(const std::string& dataFolder, const std::string& name) {
    // Without a data folder there is nowhere a legend may go.
    if (dataFolder.empty())
        throw ProcessError(76, "Path not found");
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        accessError();
}

} // namespace

std::string legendFileErrorText(const std::string& action, const std::string& path, int number,
                                const std::string& description) {
    return action + path + "\nError code: " + std::to_string(number) + "\nDesc.: " + description;
}

LegendFileData readLegendFileInFolder(const std::string& dataFolder, const std::string& name) {
    checkPlainName(dataFolder, name);
    const std::string path = legendFilePath(dataFolder, name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            throw ProcessError(err::FileNotFound, "File not found");
        accessError();
    }
    if (!S_ISREG(st.st_mode))
        accessError();
    return readLegendFile(path);
}

void writeLegendFileInFolder(const std::string& dataFolder, const std::string& name,
                             const std::vector<LegendItem>& colors, const std::vector<SymbolItem>& symbols) {
    checkPlainName(dataFolder, name);
    const std::string path = legendFilePath(dataFolder, name);
    const std::vector<uint8_t> bytes = encodeLegendFile(colors, symbols);

    // A fresh hidden file of our own (mkstemp never opens anything already
    // there, so no link can redirect the write), then one rename over the name.
    std::string temp = dataFolder + "/.legend-saving-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        accessError();
    // mkstemp makes the file private; a legend keeps the bits of the file it
    // replaces, and a new one gets the usual rw-r--r--.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        // The new file takes the old one's place whole; a folder of that name stays.
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        accessError();
    }
}

void deleteLegendFileInFolder(const std::string& dataFolder, const std::string& name) {
    checkPlainName(dataFolder, name);
    const std::string path = legendFilePath(dataFolder, name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode) || ::unlink(path.c_str()) != 0)
        accessError();
}

} // namespace tess
