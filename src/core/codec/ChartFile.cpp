// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ChartFile.h"

#include "codec/DocumentFile.h"
#include "model/FileIO.h"
#include "model/TextUtil.h"

namespace tess {

Chart chartFromProjectFile(ProjectFileData&& d) {
    Chart chart;
    chart.projectInfo = std::move(d.info);
    ChartSettings& s = chart.settings;
    const ChartSetup& cs = d.setup;
    s.gridKind = gridKindFromCode(cs.gridType);
    auto index = [](const std::string& t) { return static_cast<int>(parseInteger(t).value_or(0)); };
    s.squaresIndex = index(cs.squaresIndex);
    s.stitchesIndex = index(cs.stitchesIndex);
    s.rowsIndex = index(cs.rowsIndex);
    s.brickSizeIndex = cs.cellSize == "125" ? 0 : cs.cellSize == "187" ? 1 : 2;
    s.brickOrientationIndex = cs.brickOrientation == "h" ? 0 : 1;
    s.sheetOrientation = cs.orientationIndex == 1 ? 1 : 0;
    s.legendShown = d.legendShown != 0;
    chart.paletteColors = std::move(d.paletteColors);
    chart.paletteSymbols = std::move(d.paletteSymbols);
    chart.cells = std::move(d.cells);
    chart.lines = std::move(d.lines);
    chart.legendBox = d.legendBox;
    return chart;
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
