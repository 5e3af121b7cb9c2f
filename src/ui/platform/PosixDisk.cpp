// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/PosixDisk.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tess::ui {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

std::error_code PosixDisk::writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) {
    // O_NOFOLLOW: the temporary name must not lead the write anywhere else.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return lastError();
    std::error_code ec;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ec = lastError();
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a full disk only here, when the blocks are placed.
    if (!ec && ::fsync(fd) != 0)
        ec = lastError();
    if (::close(fd) != 0 && !ec)
        ec = lastError();
    return ec;
}

std::error_code PosixDisk::syncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::error_code ec;
    // Some file systems cannot sync a folder; that is no failure of the save.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        ec = lastError();
    ::close(fd);
    return ec;
}

} // namespace tess::ui
