// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Run-time errors carry a number and a description; each user-level operation
// catches them at its boundary and shows the standard "Process Error:" box.
#include <stdexcept>
#include <string>

namespace tess {

namespace err {
constexpr int SubscriptOutOfRange = 9;
constexpr int FileNotFound = 53;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int InvalidPropertyValue = 380;
} // namespace err

class ProcessError : public std::runtime_error {
  public:
    ProcessError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

  private:
    int number_;
};

// The number a failure carries, or fallback for one that carries none.
inline int errorNumber(const std::exception& e, int fallback) {
    const auto* pe = dynamic_cast<const ProcessError*>(&e);
    return pe ? pe->number() : fallback;
}

// "Process Error:" + line break + number + three blanks + description.
inline std::string processErrorText(int number, const std::string& description) {
    return "Process Error:\n" + std::to_string(number) + "   " + description;
}

// Title of the error box: "window [operation]".
inline std::string processErrorTitle(const std::string& window, const std::string& operation) {
    return window + " [" + operation + "]";
}

} // namespace tess
