// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProjectJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ChartInput.h"
#include "ConvertCommand.h"
#include "DocumentCommands.h"
#include "InstructionsCommand.h"
#include "ReportCommand.h"
#include "model/CommandOptions.h"
#include "model/ProcessError.h"

namespace tess {
namespace {

void jsonString(std::ostream& out, const std::string& s) {
    out << '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\b':
            out << "\\b";
            break;
        case '\f':
            out << "\\f";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out << buf;
            } else {
                out << ch; // the reader hands over valid UTF-8
            }
        }
    }
    out << '"';
}

void jsonFloat(std::ostream& out, float v) {
    if (!std::isfinite(v)) {
        out << "null";
        return;
    }
    // Shortest text that reads back as the same float; no locale involved.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.write(buf, res.ptr - buf);
}

// Writes "key": value pairs separated by commas, one object per call site.
class Obj {
  public:
    explicit Obj(std::ostream& out) : out_(out) { out_ << '{'; }
    ~Obj() { out_ << '}'; }
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    Obj& str(const char* key, const std::string& v) {
        key_(key);
        jsonString(out_, v);
        return *this;
    }
    Obj& num(const char* key, long long v) {
        key_(key);
        out_ << v;
        return *this;
    }
    Obj& flt(const char* key, float v) {
        key_(key);
        jsonFloat(out_, v);
        return *this;
    }

  private:
    void key_(const char* key) {
        if (!first_)
            out_ << ", ";
        first_ = false;
        out_ << '"' << key << "\": ";
    }
    std::ostream& out_;
    bool first_ = true;
};

template <class T, class F>
void array(std::ostream& out, const char* key, const std::vector<T>& items, F each, bool last = false) {
    out << "  \"" << key << "\": [";
    for (size_t k = 0; k < items.size(); ++k) {
        out << (k ? ",\n    " : "\n    ");
        each(items[k]);
    }
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

void paletteArrays(std::ostream& out, const std::vector<LegendItem>& colors,
                   const std::vector<SymbolItem>& symbols, bool last) {
    array(out, "paletteColors", colors, [&](const LegendItem& c) {
        Obj(out).num("inLegend", c.inLegend).str("description", c.description).num("color", c.color);
    });
    array(
        out, "paletteSymbols", symbols,
        [&](const SymbolItem& s) {
            Obj(out)
                .num("span", s.span)
                .num("inLegend", s.inLegend)
                .str("description", s.description)
                .str("symbolKey", s.symbolKey);
        },
        last);
}

} // namespace

void writeLegendJson(const LegendFileData& d, std::ostream& out) {
    out << "{\n";
    paletteArrays(out, d.paletteColors, d.paletteSymbols, true);
    out << "}\n";
}

void writeProjectJson(const ProjectFileData& d, std::ostream& out) {
    out << "{\n";
    {
        const ProjectInfo& p = d.info;
        out << "  \"projectInfo\": ";
        Obj(out)
            .str("projectName", p.projectName)
            .str("designer", p.designer)
            .str("created", p.created)
            .str("revised", p.revised)
            .str("description", p.description)
            .str("programName", p.programName)
            .str("programVersion", p.programVersion);
        out << ",\n";
    }
    paletteArrays(out, d.paletteColors, d.paletteSymbols, false);
    out << "  \"legendShown\": " << d.legendShown << ",\n";
    out << "  \"legendBox\": ";
    Obj(out)
        .num("top", d.legendBox.top)
        .num("left", d.legendBox.left)
        .num("height", d.legendBox.height)
        .num("width", d.legendBox.width);
    out << ",\n  \"chartSetup\": ";
    {
        const ChartSetup& s = d.setup;
        Obj(out)
            .num("scaleIndex", s.scaleIndex)
            .num("orientationIndex", s.orientationIndex)
            .str("cellSize", s.cellSize)
            .str("squaresIndex", s.squaresIndex)
            .str("stitchesIndex", s.stitchesIndex)
            .str("rowsIndex", s.rowsIndex)
            .num("lineWidthIndex", s.lineWidthIndex)
            .str("gridType", s.gridType)
            .str("brickOrientation", s.brickOrientation)
            .flt("marginTop", s.marginTop)
            .flt("marginBottom", s.marginBottom)
            .flt("marginLeftRight", s.marginLeftRight);
    }
    const int rows = d.cells.allocated() ? d.cells.rows() : 0;
    const int cols = d.cells.allocated() ? d.cells.cols() : 0;
    out << ",\n  \"rows\": " << rows << ",\n  \"cols\": " << cols << ",\n  \"cells\": [";
    const GridCell empty;
    for (int c = 0; c <= cols; ++c)
        for (int r = 0; r <= rows; ++r) {
            const GridCell& g = d.cells.allocated() ? d.cells(r, c) : empty;
            out << (r || c ? ",\n    " : "\n    ");
            Obj(out)
                .num("row", r)
                .num("col", c)
                .flt("left", g.left)
                .flt("right", g.right)
                .flt("top", g.top)
                .flt("bottom", g.bottom)
                .str("color", g.color)
                .str("symbol", g.symbol)
                .flt("layoutScale", g.layoutScale);
        }
    out << "\n  ],\n";
    array(out, "lines", d.lines, [&](const ChartLine& l) {
        Obj(out)
            .num("startRow", l.startRow)
            .num("startCol", l.startCol)
            .num("startCorner", l.startCorner)
            .num("endRow", l.endRow)
            .num("endCol", l.endCol)
            .num("endCorner", l.endCorner)
            .num("width", l.width)
            .num("color", l.color);
    });
    array(
        out, "notes", d.notes,
        [&](const ChartNote& n) { Obj(out).str("text", n.text).flt("left", n.left).flt("top", n.top); },
        true);
    out << "}\n";
}

bool isLegendPath(const std::string& path) {
    static const std::string ext = ".kgl";
    if (path.size() < ext.size())
        return false;
    for (size_t k = 0; k < ext.size(); ++k) {
        const char c = path[path.size() - ext.size() + k];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ext[k])
            return false;
    }
    return true;
}

int runFileTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, DiskWriter& disk,
                const std::vector<std::string>& libraryFolders) {
    if (isReportCommand(args))
        return runReportCommand(args, out, err, libraryFolders);
    if (isInstructionsCommand(args))
        return runInstructionsCommand(args, out, err);
    if (isConvertCommand(args))
        return runConvertCommand(args, err, disk);
    if (isDocumentCommand(args))
        return runDocumentCommand(args, out, err, disk);
    const char* const usage = "usage: tessarine-file dump FILE | tessarine-file roundtrip IN OUT\n"
                              "       tessarine-file counts IN [--json] [--fabric-count N] [--strands N]\n"
                              "       tessarine-file instructions IN [--round]\n";
    const bool dump = !args.empty() && args[0] == "dump";
    const bool roundtrip = !args.empty() && args[0] == "roundtrip";
    return answerCommand(err, usage, [&] {
        if (!dump && !roundtrip)
            throw UsageError(args.empty() ? "a command is needed" : "no command '" + args[0] + "'");
        const CommandOptions o(
            args, dump ? std::vector<std::string>{"FILE"} : std::vector<std::string>{"IN", "OUT"}, {});
        std::string current = o.argument(0);
        try {
            if (isLegendPath(current)) {
                // A legend file: the two palette blocks alone.
                const std::vector<uint8_t> bytes = readWholeFile(current);
                const LegendFileData d = decodeLegendFile(bytes.data(), bytes.size());
                if (dump) {
                    writeLegendJson(d, out);
                    out.flush();
                    if (!out)
                        throw ProcessError(err::PathFileAccessError, "cannot write the output");
                } else {
                    current = o.argument(1);
                    writeFileAtomically(disk, current, encodeLegendFile(d.paletteColors, d.paletteSymbols));
                }
                return kExitDone;
            }
            const ChartFileBytes file = readChartFileBytes(current);
            if (file.document && dump) {
                dumpDocument(file, out);
                return kExitDone;
            }
            if (file.document) {
                const std::vector<uint8_t> again = documentWrittenAgain(file);
                current = o.argument(1);
                writeFileAtomically(disk, current, again);
                return kExitDone;
            }
            const ProjectFileData d = decodeProjectFile(file.bytes.data(), file.bytes.size());
            if (dump) {
                writeProjectJson(d, out);
                out.flush();
                if (!out)
                    throw ProcessError(err::PathFileAccessError, "cannot write the output");
            } else {
                current = o.argument(1);
                writeFileAtomically(disk, current, encodeProjectFile(d));
            }
        } catch (const std::exception& e) {
            // A file that cannot be written is said in plain words; one that
            // cannot be read keeps the reader's reason.
            if (roundtrip && current == o.argument(1))
                throw CommandFailure(cannotWriteText(current, e));
            throw CommandFailure(current + ": " + e.what());
        }
        return kExitDone;
    });
}

} // namespace tess
