// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PatternSettings.h"

#include <cstdlib>
#include <string>

namespace tess {
namespace {

constexpr const char* kSection = "pattern";

bool number(const SettingsStore& s, const char* key, double& out) {
    const std::string text = s.get(kSection, key, "");
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        return false;
    out = v;
    return true;
}

std::string text(double v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t;
}

} // namespace

PatternOptions storedPatternOptions(const Chart& chart, const SettingsStore& settings) {
    PatternOptions o = defaultPatternOptions(chart);
    PatternOptions stored = o;
    double v = 0;
    if (number(settings, "cellsPerInch", v))
        stored.cellsPerInch = v;
    if (number(settings, "overlap", v))
        stored.overlap = static_cast<int>(v);
    parseCellDisplay(settings.get(kSection, "show", ""), stored.show);
    // A document carries its own page setup; a sheet takes the last one used.
    if (!chart.isDocument()) {
        const std::string paper = settings.get(kSection, "paper", "");
        stored.page.paper = paper == "a4" ? PaperSize::A4 : PaperSize::Letter;
        stored.page.landscape = settings.get(kSection, "landscape", "F") == "T";
        for (auto [key, field] : {std::pair{"marginTop", &stored.page.marginTop},
                                  std::pair{"marginBottom", &stored.page.marginBottom},
                                  std::pair{"marginLeft", &stored.page.marginLeft},
                                  std::pair{"marginRight", &stored.page.marginRight}})
            if (number(settings, key, v))
                *field = v;
    }
    // Whatever is stored wrongly falls back as a whole: half-kept values
    // would make a page nobody chose.
    return patternOptionsProblem(stored).empty() ? stored : o;
}

void storePatternOptions(SettingsStore& settings, const PatternOptions& o) {
    settings.set(kSection, "cellsPerInch", text(o.cellsPerInch));
    settings.set(kSection, "overlap", std::to_string(o.overlap));
    settings.set(kSection, "show", std::string(cellDisplayWord(o.show)));
    settings.set(kSection, "paper", o.page.paper == PaperSize::A4 ? "a4" : "letter");
    settings.set(kSection, "landscape", o.page.landscape ? "T" : "F");
    settings.set(kSection, "marginTop", text(o.page.marginTop));
    settings.set(kSection, "marginBottom", text(o.page.marginBottom));
    settings.set(kSection, "marginLeft", text(o.page.marginLeft));
    settings.set(kSection, "marginRight", text(o.page.marginRight));
}

CellDisplay storedCellDisplay(const SettingsStore& settings) {
    CellDisplay d = CellDisplay::Colors;
    parseCellDisplay(settings.get("view", "cells", "colours"), d);
    return d;
}

void storeCellDisplay(SettingsStore& settings, CellDisplay display) {
    settings.set("view", "cells", std::string(cellDisplayWord(display)));
}

} // namespace tess
