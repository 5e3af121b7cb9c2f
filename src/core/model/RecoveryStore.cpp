// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecoveryStore.h"

#include <filesystem>

#include "model/CommandLine.h"
#include "model/FileIO.h"

namespace tess {
namespace fs = std::filesystem;

std::string RecoveryStore::folder() const {
    return dataFolder_.empty() ? std::string() : joinProjectPath(dataFolder_, "recovery");
}

std::string RecoveryStore::copyPath() const {
    return joinProjectPath(folder(), "unsaved.kgd");
}

std::string RecoveryStore::documentCopyPath() const {
    return joinProjectPath(folder(), "unsaved.tessarine");
}

std::string RecoveryStore::originPath() const {
    return joinProjectPath(folder(), "unsaved.origin");
}

void RecoveryStore::write(const std::vector<uint8_t>& projectBytes, const RecoveryOrigin& origin,
                          bool document) {
    if (dataFolder_.empty())
        return;
    if (!platform_.folderExists(folder()))
        platform_.createFolder(folder());
    const std::string text = encodeRecoveryOrigin(origin);
    writeFileAtomically(platform_, originPath(), std::vector<uint8_t>(text.begin(), text.end()));
    writeFileAtomically(platform_, document ? documentCopyPath() : copyPath(), projectBytes);
    std::error_code ec;
    fs::remove(document ? copyPath() : documentCopyPath(), ec);
}

bool RecoveryStore::present() const {
    return !dataFolder_.empty() &&
           (platform_.fileExists(copyPath()) || platform_.fileExists(documentCopyPath()));
}

std::string RecoveryStore::presentCopyPath() const {
    return platform_.fileExists(documentCopyPath()) ? documentCopyPath() : copyPath();
}

std::optional<RecoveryOrigin> RecoveryStore::readOrigin() const {
    if (dataFolder_.empty())
        return std::nullopt;
    try {
        const std::vector<uint8_t> bytes = readWholeFile(originPath(), 1 << 20);
        return decodeRecoveryOrigin(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RecoveryStore::remove() {
    if (dataFolder_.empty())
        return;
    std::error_code ec;
    // The copy first: an origin without a copy is ignored at start-up.
    fs::remove(copyPath(), ec);
    fs::remove(documentCopyPath(), ec);
    fs::remove(originPath(), ec);
}

std::string RecoveryStore::setAside() {
    const std::string copy = presentCopyPath();
    const std::string ending = copy == documentCopyPath() ? ".tessarine" : ".kgd";
    for (int n = 1; n < 1000; ++n) {
        const std::string base = joinProjectPath(folder(), "unreadable-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(base + ending, ec)) ||
            fs::exists(fs::symlink_status(base + ".origin", ec)))
            continue;
        fs::rename(copy, base + ending, ec);
        if (ec)
            return "";
        fs::rename(originPath(), base + ".origin", ec);
        return base + ending;
    }
    return "";
}

std::string encodeRecoveryOrigin(const RecoveryOrigin& origin) {
    std::string out;
    for (const std::string* field : {&origin.fileFolder, &origin.fileName, &origin.saveState})
        out += std::to_string(field->size()) + ":" + *field + "\n";
    return out;
}

std::optional<RecoveryOrigin> decodeRecoveryOrigin(const std::string& text) {
    RecoveryOrigin origin;
    size_t at = 0;
    for (std::string* field : {&origin.fileFolder, &origin.fileName, &origin.saveState}) {
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos || colon == at || colon - at > 9)
            return std::nullopt;
        size_t length = 0;
        for (size_t k = at; k < colon; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return std::nullopt;
            length = length * 10 + static_cast<size_t>(text[k] - '0');
        }
        if (length > text.size() - colon - 1 || text.size() - colon - 1 - length < 1 ||
            text[colon + 1 + length] != '\n')
            return std::nullopt;
        *field = text.substr(colon + 1, length);
        at = colon + 1 + length + 1;
    }
    if (at != text.size() || origin.fileName.empty())
        return std::nullopt;
    return origin;
}

} // namespace tess
