// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CommandLine.h"

#include "model/TextUtil.h"

namespace tess {

ProjectPath splitProjectPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {path, ""};
    return {path.substr(slash + 1), path.substr(0, slash)};
}

std::string unquoteCommandLine(const std::string& commandLine) {
    std::string t = trimSpaces(commandLine);
    if (!t.empty() && t.front() == '"')
        t.erase(0, 1);
    if (!t.empty() && t.back() == '"')
        t.pop_back();
    return t;
}

std::string joinProjectPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string withExtensionWhenNone(const std::string& path, const std::string& extension) {
    const std::string name = splitProjectPath(path).fileName;
    if (name.empty() || name.find('.', 1) != std::string::npos)
        return path;
    return path + extension;
}

} // namespace tess
