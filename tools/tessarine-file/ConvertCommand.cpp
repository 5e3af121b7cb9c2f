// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConvertCommand.h"

#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "convert/ChartConversion.h"
#include "model/CommandOptions.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"

namespace tess {
bool isConvertCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "convert";
}

int runConvertCommand(const std::vector<std::string>& args, std::ostream& err, DiskWriter& disk) {
    const char* const usage = "usage: tessarine-file convert IN OUT.kgd|OUT.tessarine [--force]\n";
    return answerCommand(err, usage, [&] {
        const CommandOptions o(args, {"IN", "OUT"}, {{"--force", false}});
        const std::string& out = o.argument(1);
        const std::string ending = lowerExtension(out);
        const bool toDocument = ending == ".tessarine";
        if (!toDocument && ending != ".kgd")
            throw UsageError("OUT must end in .kgd or .tessarine: " + out);
        checkOutputFile(out, o.has("--force"));
        std::string current = o.argument(0);
        try {
            const std::vector<uint8_t> bytes = readWholeFile(current, kMaxDocumentFileBytes);
            const bool fromDocument = looksLikeDocument(bytes.data(), bytes.size());
            Chart chart = fromDocument ? decodeDocument(bytes.data(), bytes.size())
                                       : chartFromProjectFile(decodeProjectFile(bytes.data(), bytes.size()));
            if (toDocument) {
                if (!fromDocument)
                    chart = sheetToDocument(chart);
                current = out;
                writeFileAtomically(disk, out, encodeDocument(chart));
                return kExitDone;
            }
            if (fromDocument) {
                Chart sheet;
                // One line per reason, after the file's name; nothing is written.
                if (const std::string problem = documentToSheet(chart, sheet); !problem.empty())
                    throw CommandFailure(out + ": " + problem);
                chart = std::move(sheet);
            }
            current = out;
            writeFileAtomically(disk, out, encodeProjectFile(projectFileFromChart(chart)));
        } catch (const CommandFailure&) {
            throw;
        } catch (const std::exception& e) {
            if (current == out)
                throw CommandFailure(cannotWriteText(out, e));
            throw CommandFailure(current + ": " + e.what());
        }
        return kExitDone;
    });
}

} // namespace tess
