// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FileIO.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "model/ProcessError.h"

namespace tess {

std::vector<uint8_t> readWholeFile(const std::string& path, uint64_t maxBytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw ProcessError(err::FileNotFound, "File not found");
    // One buffer of the file's size and one read; growing a vector byte by
    // byte costs more than decoding the chart. Only regular files have a size
    // to trust (a folder opens too, and claims to be enormous). The loop still
    // copes with a file that changes size underneath, up to the limit.
    struct stat st {};
    bool failed = ::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode);
    bool tooLarge = !failed && static_cast<uint64_t>(st.st_size) > maxBytes;
    std::vector<uint8_t> bytes;
    if (!failed && !tooLarge) {
        bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t got = 0;
        while (true) {
            got += std::fread(bytes.data() + got, 1, bytes.size() - got, f);
            if (got > maxBytes) {
                tooLarge = true;
                break;
            }
            if (got < bytes.size())
                break;
            bytes.resize(static_cast<size_t>(std::min<uint64_t>(bytes.size() * 2, maxBytes + 1)));
        }
        failed = std::ferror(f) != 0;
        bytes.resize(tooLarge ? 0 : got);
        bytes.shrink_to_fit();
    }
    std::fclose(f);
    if (tooLarge)
        throw ProcessError(err::PathFileAccessError, "File too large for a project");
    if (failed)
        throw ProcessError(err::PathFileAccessError, "Path/File access error");
    return bytes;
}

namespace {

[[noreturn]] void throwWriteError(std::error_code ec) {
    if (ec == std::errc::no_space_on_device || ec == std::errc::file_too_large)
        throw ProcessError(err::DiskFull, "Disk full");
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        throw ProcessError(err::PermissionDenied, "Permission denied");
    throw ProcessError(err::PathFileAccessError, "Path/File access error");
}

// The file a save through path must replace: the end of any chain of
// symbolic links, so the links themselves stay as they are.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || !fs::is_symlink(st))
            return p;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            throwWriteError(ec);
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    throwWriteError(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

} // namespace

void writeFileAtomically(DiskWriter& disk, const std::string& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    const fs::path target = linkTarget(path);
    const std::string temp = target.string() + ".saving";
    std::error_code ec;
    // A new file gets the usual permissions; one saved over keeps its own.
    const fs::file_status old = fs::status(target, ec);
    const bool replacing = !ec && fs::is_regular_file(old);

    fs::remove(temp, ec); // left over from a save that never finished
    ec = disk.writeFileToDisk(temp, bytes);
    if (!ec && replacing)
        fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
    if (!ec)
        fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throwWriteError(ec);
    }
    // Until the folder is synced the rename may still be lost to a power cut;
    // then the save has not reached the disk and must not be taken as done.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    ec = disk.syncFolder(folder.string());
    if (ec)
        throwWriteError(ec);
}

} // namespace tess
