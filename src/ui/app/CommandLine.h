// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tessarine command line, read before any window exists (so --help and
// --version work without a display): our own options, the toolkit's options
// handed on to QApplication, and the project path.
#include <string>
#include <vector>

namespace tess::ui {

struct StartCommand {
    enum class Action {
        Run,     // start the program
        Help,    // print startUsage() on standard output, exit 0
        Version, // print versionText() on standard output, exit 0
        Misuse,  // print error and startUsage() on standard error, exit 2
    };
    Action action = Action::Run;
    std::string error; // Misuse: one line saying what was wrong
    // The toolkit's own options (-platform NAME, -style NAME, -reverse, ...), in
    // their order, each with its value, for QApplication.
    std::vector<std::string> toolkitArgs;
    // The project file to open, "" for none. A path with blanks that the shell
    // split into several words comes back joined by single blanks.
    std::string projectPath;
};

// args: the command line without the program name. Options come before the
// path; "--" ends them. -h/--help and --version win wherever they stand before
// "--". Once the path has begun, words that start with '-' belong to it (a name
// such as "Hat -2.kgd" arrives as two words).
StartCommand parseStartCommand(const std::vector<std::string>& args);

std::string startUsage();
// "<program> <major>.<minor>.<revision>", then the copyright and licence.
std::string versionText(const std::string& program);

} // namespace tess::ui
