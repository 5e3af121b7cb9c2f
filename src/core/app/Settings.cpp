// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Settings.h"

#include "legend/GridColors.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// A list index: not a number, or past the end of its list, gives the default.
std::string readIndex(const SettingsStore& store, const char* key, const std::string& def, int listSize,
                      bool negativeToTwo) {
    auto v = parseInteger(store.get("defaults", key, def));
    if (!v)
        return def;
    if (*v < 0)
        return negativeToTwo ? "2" : def;
    if (*v >= listSize)
        return def;
    return std::to_string(*v);
}

std::string readChoice(const SettingsStore& store, const char* key, const std::string& def,
                       std::initializer_list<const char*> allowed) {
    std::string v = store.get("defaults", key, def);
    for (const char* a : allowed)
        if (v == a)
            return v;
    return def;
}

// Margins below 0.1 inch read as half an inch; so do texts that are no number
// and values beyond the one inch the margins dialog allows.
float readMargin(const SettingsStore& store, const char* key) {
    std::string text = store.get("margins", key, "720");
    if (trimSpaces(text).empty())
        return 720;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || v < 144 || v > 1440)
        return 720;
    return static_cast<float>(v);
}

// The last n characters of a UTF-8 text, never cutting a character in two.
std::string lastCharacters(const std::string& text, size_t n) {
    size_t count = 0;
    size_t pos = text.size();
    while (pos > 0 && count < n) {
        --pos;
        while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            --pos;
        ++count;
    }
    return text.substr(pos);
}

} // namespace

void readSettings(AppState& s, const SettingsStore& store) {
    for (int k = 0; k < 5; ++k)
        s.recentFiles[k] = store.get("recentFiles", std::to_string(k + 1), "");
    std::string docs = store.get("paths", "mydocuments", s.documentsFolder);
    if (!trimSpaces(docs).empty())
        s.documentsFolder = docs;

    s.defaultOrient = readIndex(store, "orient", "0", 2, false);
    s.defaultPitch = readIndex(store, "pitch", "2", 3, true);
    s.defaultSquares = readIndex(store, "squares", "2", 13, true);
    s.defaultStitches = readIndex(store, "stitches", "2", 13, true);
    s.defaultRows = readIndex(store, "rows", "2", 13, true);
    s.confirmCopy = readChoice(store, "confirmCopy", "T", {"T", "F"});
    s.confirmMove = readChoice(store, "confirmMove", "T", {"T", "F"});
    s.defaultScale = readIndex(store, "scale", "0", 2, false);
    s.defaultLineW = readIndex(store, "lineW", "1", 3, false);
    s.defaultDesigner = store.get("defaults", "designer", "");
    s.gridVisible = readChoice(store, "gridvisible", "v", {"v", "h"});
    s.legendVisible = readChoice(store, "legendvisible", "v", {"v", "h"});
    s.gridType = readChoice(store, "gridtype", "s", {"s", "k", "b"});
    s.brickOrientation = readChoice(store, "brickorientation", "h", {"h", "v"});
    s.chart.settings.gridColorName = store.get("defaults", "gridColor", "grey");

    int position = 0;
    s.chart.settings.gridColor = gridColorFromName(s, s.chart.settings.gridColorName, position);

    s.chart.settings.marginTop = readMargin(store, "top");
    s.chart.settings.marginBottom = readMargin(store, "bottom");
    s.chart.settings.marginLeft = s.chart.settings.marginRight = readMargin(store, "leftright");

    s.fileName.clear();
    s.main.projectMenusVisible = false;
    for (ToolButton* b : {&s.main.chkPen, &s.main.chkSelect, &s.main.chkErase, &s.main.chkFill,
                          &s.main.chkCopy, &s.main.chkMove})
        b->checked = false;
}

void saveDefaults(AppState& s, SettingsStore& store) {
    const ChartSettings& cs = s.chart.settings;
    auto put = [&](const char* key, std::string& var, const std::string& value) {
        var = value;
        store.set("defaults", key, value);
    };
    auto index = [](int i) { return std::to_string(i); };

    put("gridColor", s.chart.settings.gridColorName, s.chart.settings.gridColorName);
    put("orient", s.defaultOrient, index(cs.sheetOrientation));
    put("pitch", s.defaultPitch, index(cs.brickSizeIndex));
    put("squares", s.defaultSquares, index(cs.squaresIndex));
    put("stitches", s.defaultStitches, index(cs.stitchesIndex));
    put("rows", s.defaultRows, index(cs.rowsIndex));
    put("confirmCopy", s.confirmCopy, s.confirmCopy == "F" ? "F" : "T");
    put("confirmMove", s.confirmMove, s.confirmMove == "F" ? "F" : "T");
    put("scale", s.defaultScale, index(cs.viewScale == 0.75 ? 1 : 0));
    put("lineW", s.defaultLineW, index(static_cast<int>(cs.lineWidthPixels) - 1));
    put("designer", s.defaultDesigner, s.chart.projectInfo.designer);
    put("gridvisible", s.gridVisible, cs.gridShown ? "v" : "h");
    put("legendvisible", s.legendVisible, cs.legendShown ? "v" : "h");
    put("gridtype", s.gridType, gridKindCode(cs.gridKind));
    put("brickorientation", s.brickOrientation, cs.brickOrientationIndex > 0 ? "v" : "h");
}

void addRecentFile(AppState& s, SettingsStore& store, const std::string& path) {
    if (path.empty() || path == "err")
        return;
    for (int k = 4; k > 0; --k)
        s.recentFiles[k] = s.recentFiles[k - 1];
    s.recentFiles[0] = path;
    storeRecentFiles(s, store);
}

void storeRecentFiles(const AppState& s, SettingsStore& store) {
    for (int k = 0; k < 5; ++k)
        store.set("recentFiles", std::to_string(k + 1), s.recentFiles[k]);
}

RecentMenu recentMenu(const AppState& s) {
    RecentMenu menu;
    for (int k = 0; k < 5; ++k) {
        const std::string& path = s.recentFiles[k];
        menu.entries[k].caption = std::to_string(k + 1) + ":..." + lastCharacters(path, 50);
        menu.entries[k].visible = !trimSpaces(path).empty();
        if (menu.entries[k].visible)
            menu.separatorVisible = true;
    }
    return menu;
}

} // namespace tess
