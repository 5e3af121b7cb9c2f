// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/LegendNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/ProcessError.h"

namespace tess {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Alphabetical, letter case ignored; names equal but for case in byte order.
bool alphabetical(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
        const auto ca = static_cast<unsigned char>(lowerAscii(a[k]));
        const auto cb = static_cast<unsigned char>(lowerAscii(b[k]));
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool endsWithExtIgnoringCase(const std::string& name) {
    const std::string ext = kLegendFileExt;
    if (name.size() < ext.size())
        return false;
    return sameLegendName(name.substr(name.size() - ext.size()), ext);
}

} // namespace

std::string trimLegendName(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

std::string typedLegendName(const std::string& typed) {
    std::string name = trimLegendName(typed);
    if (endsWithExtIgnoringCase(name))
        name = trimLegendName(name.substr(0, name.size() - std::string(kLegendFileExt).size()));
    return name;
}

bool isValidLegendName(const std::string& name) {
    return !name.empty() && name != kProjectLegendName && name[0] != '.' &&
           name.find(kLegendFileExt) == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string legendFilePath(const std::string& dataFolder, const std::string& name) {
    return dataFolder + "/" + name + kLegendFileExt;
}

bool sameLegendName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (lowerAscii(a[k]) != lowerAscii(b[k]))
            return false;
    return true;
}

std::vector<std::string> listLegendNames(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dataFolder, ec);
    if (ec)
        throw ProcessError(76, "Path not found");
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            throw ProcessError(err::PathFileAccessError, "Path/File access error");
        const std::string file = it->path().filename().string();
        std::error_code statError;
        // symlink_status: a link is not an ordinary file, wherever it points.
        if (file.empty() || file[0] == '.' || !fs::is_regular_file(it->symlink_status(statError)) ||
            !endsWithExtIgnoringCase(file))
            continue;
        const size_t cut = file.find(kLegendFileExt);
        names.push_back(cut == std::string::npos ? file : file.substr(0, cut));
    }
    if (ec)
        throw ProcessError(err::PathFileAccessError, "Path/File access error");
    std::sort(names.begin(), names.end(), alphabetical);
    return names;
}

void insertLegendName(std::vector<std::string>& names, const std::string& name) {
    names.insert(std::upper_bound(names.begin(), names.end(), name, alphabetical), name);
}

} // namespace tess
