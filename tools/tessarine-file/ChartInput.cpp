// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartInput.h"

#include <optional>

#include "codec/ChartFile.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {

ChartFileBytes readChartFileBytes(const std::string& path) {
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
    return chartFromProjectFile(decodeProjectFile(file.bytes.data(), file.bytes.size()));
}

} // namespace tess
