// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DocumentGrid.h"

namespace tess {

DocumentNumbering documentNumbering(const Chart& chart) {
    DocumentNumbering n;
    n.rowsFromBottom = n.colsFromRight = chart.settings.gridKind == GridKind::Knitting;
    n.boldEvery = chart.document.boldEvery > 0 ? chart.document.boldEvery : 0;
    // Without bold lines the numbers keep the usual tens.
    n.every = n.boldEvery > 0 ? n.boldEvery : 10;
    return n;
}

} // namespace tess
