// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CommandOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>

#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

bool looksLikeOption(const std::string& a) {
    return a.size() > 1 && a[0] == '-';
}

} // namespace

CommandOptions::CommandOptions(const std::vector<std::string>& args,
                               const std::vector<std::string>& arguments,
                               const std::vector<OptionSpec>& options) {
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(a)) {
            if (arguments_.size() >= arguments.size())
                throw UsageError("unexpected argument '" + a + "'");
            arguments_.push_back(a);
            continue;
        }
        const auto spec =
            std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == a; });
        if (spec == options.end())
            throw UsageError("unknown option " + a);
        if (has(a))
            throw UsageError(a + " is given twice");
        if (!spec->takesValue) {
            given_.emplace_back(a, "");
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError(a + " needs a value");
        given_.emplace_back(a, args[++i]);
    }
    if (arguments_.size() < arguments.size())
        throw UsageError("missing argument " + arguments[arguments_.size()]);
}

bool CommandOptions::has(const std::string& name) const {
    return value(name) != nullptr;
}

const std::string* CommandOptions::value(const std::string& name) const {
    for (const auto& [option, v] : given_)
        if (option == name)
            return &v;
    return nullptr;
}

int CommandOptions::wholeNumber(const std::string& name, int lo, int hi, int fallback,
                                const std::string& note) const {
    const std::string* v = value(name);
    if (!v)
        return fallback;
    const auto n = parseInteger(*v);
    if (!n || *n < lo || *n > hi)
        throw UsageError(name + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + note + ", not " + *v);
    return static_cast<int>(*n);
}

std::string CommandOptions::oneOf(const std::string& name, const std::vector<std::string>& words,
                                  const std::string& fallback) const {
    const std::string* v = value(name);
    if (!v)
        return fallback;
    if (std::find(words.begin(), words.end(), *v) == words.end())
        throw UsageError(name + " takes " + listOfWords(words) + ", not " + *v);
    return *v;
}

std::string listOfWords(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return out;
}

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string outputProblem(const std::string& path) {
    std::error_code ec;
    const fs::path target(path);
    if (fs::is_directory(target, ec))
        return "it is a folder";
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status))
        return "no such folder";
    if (!fs::is_directory(status))
        return folder.string() + " is not a folder";
    // A new file needs a folder the user may write into; replacing a file
    // goes through a new file beside it, so the same holds.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "permission denied";
    if (fs::exists(target, ec) && ::access(target.c_str(), W_OK) != 0)
        return "permission denied";
    return "";
}

void checkOutputFile(const std::string& path, bool force) {
    std::error_code ec;
    if (!force && fs::exists(fs::symlink_status(path, ec)))
        throw CommandFailure(path + " exists; give --force to replace it");
    if (const std::string problem = outputProblem(path); !problem.empty())
        throw CommandFailure("cannot write " + path + ": " + problem);
}

std::string cannotWriteText(const std::string& path, const std::exception& e) {
    std::string why = outputProblem(path);
    if (why.empty()) {
        switch (errorNumber(e, 0)) {
        case err::DiskFull:
            why = "the disk is full";
            break;
        case err::PermissionDenied:
            why = "permission denied";
            break;
        case err::FileNotFound:
            why = "no such folder";
            break;
        default:
            why = "the file cannot be written";
            break;
        }
    }
    return "cannot write " + path + ": " + why;
}

int answerCommand(std::ostream& err, const std::string& usage, const std::function<int()>& body) {
    try {
        return body();
    } catch (const UsageError& e) {
        err << "tessarine-file: " << e.what() << '\n' << usage;
        err.flush();
        return kExitUsage;
    } catch (const std::exception& e) {
        std::string why = e.what();
        std::replace(why.begin(), why.end(), '\n', ' ');
        std::replace(why.begin(), why.end(), '\r', ' ');
        err << "tessarine-file: " << why << '\n';
        err.flush();
        return kExitFailure;
    }
}

} // namespace tess
