// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How tessarine-file's commands read their arguments, and what they answer:
// every command takes its arguments and options the same way and fails the
// same way, so a script can rely on the exit status.
//
//   CommandOptions o(args, {"IN", "OUT"}, {{"--dpi", true}, {"--force", false}});
//   const int dpi = o.wholeNumber("--dpi", 10, 1200, 300);
//   checkOutputFile(o.argument(1), o.has("--force"));
//
// Options may stand anywhere after the command's name; "--" ends them, so a
// path may begin with "-".
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tess {

inline constexpr int kExitDone = 0;
// A file cannot be read, drawn or written, or a picture gives no cells.
inline constexpr int kExitFailure = 1;
// Wrong usage: an unknown option, a missing or extra argument, a value past
// its limits.
inline constexpr int kExitUsage = 2;

// Wrong usage: the reason, then the command's usage; status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A command that cannot be done: one line; status 1.
class CommandFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name; // "--colors"
    bool takesValue = false;
};

class CommandOptions {
  public:
    // args: the command's name, then its arguments and options. arguments:
    // the names of the arguments the command needs, in order. Throws
    // UsageError: "unknown option --bogus", "--colors needs a value",
    // "--colors is given twice", "missing argument OUT", "unexpected
    // argument 'x'".
    CommandOptions(const std::vector<std::string>& args, const std::vector<std::string>& arguments,
                   const std::vector<OptionSpec>& options);

    const std::string& argument(size_t i) const { return arguments_.at(i); }
    bool has(const std::string& name) const;
    // The option's value; nullptr when the option was not given.
    const std::string* value(const std::string& name) const;

    // The option's whole number from lo to hi, or fallback when it was not
    // given. Anything else is a UsageError naming the limits: "--colors
    // takes a whole number from 2 to 19, not 20", with note (" on a .kgd
    // sheet; a .tessarine chart takes up to 256") after the limits.
    int wholeNumber(const std::string& name, int lo, int hi, int fallback,
                    const std::string& note = "") const;
    // The option's value when it is one of words, or fallback when it was not
    // given; else a UsageError: "--grid takes s, k or b, not x".
    std::string oneOf(const std::string& name, const std::vector<std::string>& words,
                      const std::string& fallback) const;

  private:
    std::vector<std::string> arguments_;
    std::vector<std::pair<std::string, std::string>> given_;
};

// "a, b or c".
std::string listOfWords(const std::vector<std::string>& words);

// A file's ending in lower case with its dot (".pdf"), or "" when it has none.
std::string lowerExtension(const std::string& path);

// A reason on one line: line breaks become spaces.
std::string oneLine(std::string text);

// What every command that writes OUT checks before it makes anything: an
// existing OUT is replaced only with --force (otherwise CommandFailure
// "OUT exists; give --force to replace it"), and OUT's folder must exist
// and take a new file (CommandFailure "cannot write OUT: no such folder").
void checkOutputFile(const std::string& path, bool force);

// Why nothing can be written at path, in plain words ("no such folder",
// "... is not a folder", "it is a folder", "permission denied"), or "" when
// nothing is in the way.
std::string outputProblem(const std::string& path);

// "cannot write PATH: WHY" for a write that failed with e, in plain words:
// what outputProblem finds, else what the error number says.
std::string cannotWriteText(const std::string& path, const std::exception& e);

// Runs a command's body and answers as every command does: what the body
// returns; "tessarine-file: REASON" and the usage on err with status 2 for
// a UsageError; "tessarine-file: REASON" with status 1 for any other
// failure. usage is the command's usage line(s), ending in a line break.
int answerCommand(std::ostream& err, const std::string& usage, const std::function<int()>& body);

} // namespace tess
