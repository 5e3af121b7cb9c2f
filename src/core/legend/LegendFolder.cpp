// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LegendFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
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

// The file is there and may not be written: no write bit at all (which even
// the superuser respects here), or none for this user.
bool readOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Makes the rename durable: until the folder is synced it may still be lost.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    return ::close(fd) == 0 && ok;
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
                             const std::vector<LegendItem>& colors, const std::vector<SymbolItem>& symbols,
                             bool* charactersLost) {
    checkPlainName(dataFolder, name);
    const std::string path = legendFilePath(dataFolder, name);
    // The folder would let a rename replace it; the file's own flag says no.
    if (readOnlyFile(path))
        throw ProcessError(err::PermissionDenied, "Permission denied");
    const std::vector<uint8_t> bytes = encodeLegendFile(colors, symbols, charactersLost);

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
    if (!syncFolder(dataFolder))
        accessError();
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
