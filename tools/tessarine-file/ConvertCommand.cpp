// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConvertCommand.h"

#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "convert/ChartConversion.h"
#include "model/FileIO.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    if (text.size() <= end.size())
        return false;
    for (size_t k = 0; k < end.size(); ++k) {
        char c = text[text.size() - end.size() + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[k])
            return false;
    }
    return true;
}

} // namespace

bool isConvertCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "convert";
}

int runConvertCommand(const std::vector<std::string>& args, std::ostream& err, DiskWriter& disk) {
    if (args.size() != 3) {
        err << "usage: tessarine-file convert IN OUT.kgd|OUT.tessarine\n";
        return 2;
    }
    const std::string& out = args[2];
    const bool toDocument = endsWith(out, ".tessarine");
    if (!toDocument && !endsWith(out, ".kgd")) {
        err << "tessarine-file: " << out << ": OUT must end in .kgd or .tessarine\n";
        return 2;
    }
    std::string current = args[1];
    try {
        const std::vector<uint8_t> bytes = readWholeFile(current, kMaxDocumentFileBytes);
        const bool fromDocument = looksLikeDocument(bytes.data(), bytes.size());
        Chart chart = fromDocument ? decodeDocument(bytes.data(), bytes.size())
                                   : chartFromProjectFile(decodeProjectFile(bytes.data(), bytes.size()));
        current = out;
        if (toDocument) {
            if (!fromDocument)
                chart = sheetToDocument(chart);
            writeFileAtomically(disk, out, encodeDocument(chart));
            return 0;
        }
        if (fromDocument) {
            Chart sheet;
            if (const std::string problem = documentToSheet(chart, sheet); !problem.empty()) {
                // One line per reason, after the file's name.
                err << "tessarine-file: " << out << ": " << problem << '\n';
                return 1;
            }
            chart = std::move(sheet);
        }
        writeFileAtomically(disk, out, encodeProjectFile(projectFileFromChart(chart)));
    } catch (const std::exception& e) {
        const auto* pe = dynamic_cast<const ProcessError*>(&e);
        err << "tessarine-file: " << current << ": " << (pe ? pe->description() : std::string(e.what()))
            << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess
