// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ChartFile.h"

#include <optional>

#include "codec/DocumentFile.h"
#include "model/FileIO.h"
#include "model/TextUtil.h"

namespace tess {

namespace {

int listIndex(const std::string& text, int highest) {
    const std::optional<long> v = parseInteger(text);
    return v && *v >= -1 && *v <= highest ? static_cast<int>(*v) : -1;
}

} // namespace

Chart chartFromProjectFile(ProjectFileData d) {
    Chart c;
    c.format = ChartFormat::Sheet;
    c.projectInfo = std::move(d.info);
    c.paletteColors = std::move(d.paletteColors);
    c.paletteSymbols = std::move(d.paletteSymbols);
    c.legendBox = d.legendBox;
    c.cells = std::move(d.cells);
    c.lines = std::move(d.lines);
    c.notes = std::move(d.notes);
    ChartSettings& s = c.settings;
    const ChartSetup& cs = d.setup;
    s.gridKind = gridKindFromCode(cs.gridType);
    s.squaresIndex = listIndex(cs.squaresIndex, 12);
    s.stitchesIndex = listIndex(cs.stitchesIndex, 12);
    s.rowsIndex = listIndex(cs.rowsIndex, 12);
    // As the program reads the lists back from a file.
    s.brickSizeIndex = cs.cellSize == "125" ? 0 : cs.cellSize == "187" ? 1 : 2;
    s.brickOrientationIndex = cs.brickOrientation == "h" ? 0 : 1;
    s.viewScale = cs.scaleIndex == 1 ? 0.75 : 1;
    s.sheetOrientation = cs.orientationIndex == 1 ? 1 : 0;
    if (cs.lineWidthIndex >= 0 && cs.lineWidthIndex <= 2)
        s.lineWidthPixels = static_cast<float>(cs.lineWidthIndex + 1);
    s.marginTop = cs.marginTop;
    s.marginBottom = cs.marginBottom;
    s.marginLeft = s.marginRight = cs.marginLeftRight;
    s.legendShown = d.legendShown == 1;
    return c;
}

Chart readChartFile(const std::string& path) {
    // A document may be larger than any .kgd; a .kgd is read with its own limit.
    const std::vector<uint8_t> head = readWholeFile(path, kMaxDocumentFileBytes);
    if (looksLikeDocument(head.data(), head.size()))
        return decodeDocument(head.data(), head.size());
    const std::vector<uint8_t> bytes = readWholeFile(path);
    return chartFromProjectFile(decodeProjectFile(bytes.data(), bytes.size()));
}

} // namespace tess
