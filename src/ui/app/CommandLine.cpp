// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandLine.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "BuildInfo.h"

namespace tess::ui {
namespace {

// QGuiApplication's and QApplication's own options, written with one dash or
// two; Qt takes them out of the command line itself.
constexpr std::string_view kToolkitWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet",
};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

bool among(std::string_view name, const auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

StartCommand misuse(std::string error) {
    StartCommand c;
    c.action = StartCommand::Action::Misuse;
    c.error = std::move(error);
    return c;
}

} // namespace

StartCommand parseStartCommand(const std::vector<std::string>& args) {
    // Help and version first, so that "tessarine --bogus --help" still helps.
    for (const std::string& a : args) {
        if (a == "--")
            break;
        if (a == "-h" || a == "--help") {
            StartCommand c;
            c.action = StartCommand::Action::Help;
            return c;
        }
        if (a == "--version") {
            StartCommand c;
            c.action = StartCommand::Action::Version;
            return c;
        }
    }

    StartCommand c;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool optionLike = a.size() > 1 && a[0] == '-';
        if (optionsEnded || !words.empty() || !optionLike) {
            words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name(a);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const size_t equals = name.find('=');
        const std::string_view bare = name.substr(0, equals);
        if (among(bare, kToolkitWithValue)) {
            c.toolkitArgs.push_back(a);
            if (equals != std::string_view::npos)
                continue;
            if (i + 1 >= args.size())
                return misuse("option '" + a + "' needs a value");
            c.toolkitArgs.push_back(args[++i]);
        } else if (among(name, kToolkitFlags)) {
            c.toolkitArgs.push_back(a);
        } else {
            return misuse("unknown option '" + a + "'");
        }
    }
    for (size_t i = 0; i < words.size(); ++i)
        c.projectPath += (i ? " " : "") + words[i];
    return c;
}

std::string startUsage() {
    return "Usage: tessarine [OPTION]... [FILE.kgd]\n"
           "Design knitting, bead and graph-paper charts. With FILE.kgd, opens that\n"
           "Tessarine project at start-up.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and the license and exit\n"
           "      --         end of options: what follows is the file's name\n"
           "\n"
           "Qt's own options, such as -platform NAME, -style NAME and -reverse, are\n"
           "accepted too. Exit status: 0 when the program ends normally, 2 for a\n"
           "wrong option. The manual page tessarine(1) says more.\n";
}

std::string versionText(const std::string& program) {
    return program + " " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision) +
           "\n"
           "Copyright (C) 2026 the Tessarine developers.\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later "
           "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace tess::ui
