// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartInput.h"

#include <optional>

#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// A density list position as the file writes it, 0..12, or -1.
int listIndex(const std::string& text) {
    const std::optional<long> v = parseInteger(text);
    return v && *v >= 0 && *v <= 12 ? static_cast<int>(*v) : -1;
}

} // namespace

ChartFileBytes readChartFile(const std::string& path) {
    ChartFileBytes file;
    file.bytes = readWholeFile(path, kMaxDocumentFileBytes);
    file.document = looksLikeDocument(file.bytes.data(), file.bytes.size());
    // A .kgd is never as large as a document may be.
    if (!file.document && file.bytes.size() > kMaxProjectFileBytes)
        throw ProcessError(err::PathFileAccessError, "File too large for a project");
    return file;
}

Chart decodeAnyChart(const ChartFileBytes& file) {
    if (file.document)
        return decodeDocument(file.bytes.data(), file.bytes.size());
    ProjectFileData d = decodeProjectFile(file.bytes.data(), file.bytes.size());
    Chart chart;
    chart.projectInfo = std::move(d.info);
    chart.settings.gridKind = gridKindFromCode(d.setup.gridType);
    chart.settings.squaresIndex = listIndex(d.setup.squaresIndex);
    chart.settings.stitchesIndex = listIndex(d.setup.stitchesIndex);
    chart.settings.rowsIndex = listIndex(d.setup.rowsIndex);
    chart.settings.legendShown = d.legendShown != 0;
    chart.paletteColors = std::move(d.paletteColors);
    chart.paletteSymbols = std::move(d.paletteSymbols);
    chart.cells = std::move(d.cells);
    chart.lines = std::move(d.lines);
    chart.notes = std::move(d.notes);
    chart.legendBox = d.legendBox;
    return chart;
}

} // namespace tess
