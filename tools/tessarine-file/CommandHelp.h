// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file's help texts and the conventions around its commands:
// --help, --version, help COMMAND, and usage errors.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tess::filetool {

// The overview: every command, the options, the exit status.
std::string usage();
// One command's help, or nothing when the tool has no such command.
std::optional<std::string> commandHelp(const std::string& command);

// Answers what needs no file: --help, -h, --version, help [COMMAND], COMMAND
// --help, an unknown option, and no arguments at all. Returns the
// exit status when it answered (0 on out, 2 with the usage on err), nothing
// when a command is to run.
std::optional<int> answerConventions(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

} // namespace tess::filetool
