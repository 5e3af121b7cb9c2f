// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two kinds of file as one chart: a .kgd (one printed sheet) read into a
// chart and written back, a sheet chart made a Tessarine document without
// loss, and a document made a sheet chart when one sheet can hold it.
//
// Whether a document fits one sheet is decided by the sheet itself: the
// square or brick sheet is laid out at the chart's density, orientation and
// margins, and the document's cells must find places in it.
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "codec/ChartFile.h"
#include "codec/ProjectFile.h"

namespace tess {

// A sheet chart as its .kgd file holds it. The chart must hold the file's 19
// colours and 25 symbols.
ProjectFileData projectFileFromChart(const Chart& chart);

// A sheet chart as a document: the same cells, colours, symbols, lines,
// texts, legend box and sheet settings (so it goes back to a .kgd unchanged),
// its size its own, the squares' fabric and the knitting gauge taken from the
// sheet's density, and its notes measured from the grid's top-left corner.
Chart sheetToDocument(const Chart& sheet);

// Makes the document a sheet chart laid out by the sheet, when one sheet can
// hold it: at most 19 colours, only the 25 symbols a .kgd knows, a density
// the sheet offers, and every cell with a place on the sheet. Returns "" and
// fills sheet, or a message naming everything that does not fit.
std::string documentToSheet(const Chart& document, Chart& sheet);

// What a .kgd leaves out of a document that fits: the colours' libraries and
// codes, repeat boxes, the page setup and the like, as short names; empty
// when nothing would be lost.
std::vector<std::string> documentOnlyParts(const Chart& document);

} // namespace tess
