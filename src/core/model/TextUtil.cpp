#include "model/TextUtil.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tess {

std::string trimSpaces(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

double leadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string num;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) num += s[i++];
    bool seenPoint = false, seenDigit = false;
    for (; i < s.size(); ++i) {
        char ch = s[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            num += ch;
            seenDigit = true;
        } else if (ch == '.' && !seenPoint) {
            num += ch;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0;
    return std::strtod(num.c_str(), nullptr);
}

std::optional<long> parseInteger(const std::string& s) {
    std::string t = trimSpaces(s);
    if (t.empty()) return std::nullopt;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size() || t.size() - i > 9) return std::nullopt;
    for (size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
    return std::strtol(t.c_str(), nullptr, 10);
}

std::string flattenLineBreaks(const std::string& text) {
    std::string out = text;
    size_t pos;
    while ((pos = out.find("\r\n")) != std::string::npos) out.replace(pos, 2, " ");
    return out;
}

std::string formatDateMmmDdYyyy(int year, int month, int day) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d, %04d", months[(month - 1) % 12], day, year);
    return buf;
}

std::string todayMmmDdYyyy() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return formatDateMmmDdYyyy(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string singleToText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace tess
