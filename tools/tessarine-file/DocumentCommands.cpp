// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentCommands.h"

#include <algorithm>
#include <optional>

#include "ChartInput.h"
#include "codec/DocumentFile.h"
#include "codec/DocumentJson.h"
#include "codec/PngWriter.h"
#include "model/CommandOptions.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

const char* const kUsage =
    "usage: tessarine-file load JSON OUT | tessarine-file thumbnail IN OUT.png [--size N]\n";

void checkOutput(std::ostream& out) {
    out.flush();
    if (!out)
        throw ProcessError(err::PathFileAccessError, "cannot write the output");
}

// The picture of the chart: the one the document stores when it is of the
// size asked for (or no size is asked for), else one drawn from the cells.
std::vector<uint8_t> thumbnailOf(const ChartFileBytes& file, std::optional<int> side) {
    if (file.document) {
        std::vector<uint8_t> stored = documentThumbnail(file.bytes.data(), file.bytes.size());
        int w = 0, h = 0;
        if (!stored.empty() && pngSize(stored.data(), stored.size(), w, h) &&
            (!side || std::max(w, h) == *side))
            return stored;
    }
    Chart chart = decodeAnyChart(file);
    if (!chart.isDocument() && chart.settings.gridKind == GridKind::Knitting) {
        // A .kgd knitting chart's cells take the shape of its gauge (list
        // positions 0..12 are 3..15 per inch).
        if (chart.settings.stitchesIndex >= 0)
            chart.document.stitchesPerInch = chart.settings.stitchesIndex + 3;
        if (chart.settings.rowsIndex >= 0)
            chart.document.rowsPerInch = chart.settings.rowsIndex + 3;
    }
    std::vector<uint8_t> png = chartThumbnailPng(chart, side.value_or(kDocumentThumbnailSide));
    if (png.empty())
        throw ProcessError(err::InvalidPropertyValue, "the chart has no cells to draw");
    return png;
}

int runLoad(const std::vector<std::string>& args, std::ostream& err, DiskWriter& disk) {
    return answerCommand(err, kUsage, [&] {
        const CommandOptions o(args, {"JSON", "OUT"}, {});
        const std::string& out = o.argument(1);
        if (lowerExtension(out) == ".kgd" || lowerExtension(out) == ".kgl")
            throw UsageError("load writes a Tessarine document (.tessarine), not " + out);
        std::string current = o.argument(0);
        try {
            const std::vector<uint8_t> text = readWholeFile(current, kMaxDocumentJsonBytes);
            const Chart chart =
                readDocumentJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
            current = out;
            writeDocumentFile(disk, out, chart);
        } catch (const std::exception& e) {
            if (current == out)
                throw CommandFailure(cannotWriteText(out, e));
            throw CommandFailure(current + ": " + e.what());
        }
        return kExitDone;
    });
}

int runThumbnail(const std::vector<std::string>& args, std::ostream& err, DiskWriter& disk) {
    return answerCommand(err, kUsage, [&] {
        const CommandOptions o(args, {"IN", "OUT.png"}, {{"--size", true}});
        std::optional<int> side;
        if (o.has("--size"))
            side = o.wholeNumber("--size", kMinThumbnailSide, kMaxThumbnailSide, kDocumentThumbnailSide);
        std::string current = o.argument(0);
        try {
            const std::vector<uint8_t> png = thumbnailOf(readChartFileBytes(current), side);
            current = o.argument(1);
            writeFileAtomically(disk, current, png);
        } catch (const std::exception& e) {
            if (current == o.argument(1))
                throw CommandFailure(cannotWriteText(current, e));
            throw CommandFailure(current + ": " + e.what());
        }
        return kExitDone;
    });
}

} // namespace

bool isDocumentCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "load" || args[0] == "thumbnail");
}

int runDocumentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       DiskWriter& disk) {
    (void)out;
    return args.at(0) == "load" ? runLoad(args, err, disk) : runThumbnail(args, err, disk);
}

void dumpDocument(const ChartFileBytes& file, std::ostream& out) {
    writeDocumentJson(decodeDocument(file.bytes.data(), file.bytes.size()), out);
    checkOutput(out);
}

std::vector<uint8_t> documentWrittenAgain(const ChartFileBytes& file) {
    const Chart chart = decodeDocument(file.bytes.data(), file.bytes.size());
    return encodeDocument(chart, documentThumbnail(file.bytes.data(), file.bytes.size()));
}

} // namespace tess
