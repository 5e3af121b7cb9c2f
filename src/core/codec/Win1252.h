// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project and legend files hold their texts in Windows-1252; the program works
// in UTF-8. Characters outside Windows-1252 are written as "?".
#include <string>

namespace tess {

std::string utf8ToWin1252(const std::string& utf8);
// The same, setting lost when a character had to become "?".
std::string utf8ToWin1252(const std::string& utf8, bool& lost);
std::string win1252ToUtf8(const std::string& bytes);

} // namespace tess
