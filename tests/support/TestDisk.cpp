// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDisk.h"

#include <cerrno>
#include <cstdio>

namespace tess::test {
namespace fs = std::filesystem;

std::error_code TestDisk::writeFileToDisk(const std::string& path, const std::vector<uint8_t>& bytes) {
    const fs::path p(path);
    if (readOnlyFolders.count(p.parent_path()))
        return std::make_error_code(std::errc::permission_denied);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(p, ec)))
        fs::remove(p, ec); // the real writer does not follow a link at path
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return {errno, std::generic_category()};
    size_t n = bytes.size();
    if (spaceLeft && *spaceLeft < n)
        n = *spaceLeft;
    const bool written = std::fwrite(bytes.data(), 1, n, f) == n;
    const bool closed = std::fclose(f) == 0;
    if (spaceLeft) {
        *spaceLeft -= n;
        if (n < bytes.size())
            return std::make_error_code(std::errc::no_space_on_device);
    }
    if (!written || !closed)
        return std::make_error_code(std::errc::io_error);
    log.push_back("write " + path);
    return {};
}

std::error_code TestDisk::syncFolder(const std::string& path) {
    if (failFolderSync)
        return std::make_error_code(std::errc::io_error);
    log.push_back("sync " + path);
    return {};
}

} // namespace tess::test
