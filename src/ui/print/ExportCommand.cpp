// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/ExportCommand.h"

#include <algorithm>
#include <cctype>

#include "app/MainController.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/QuietPrompter.h"
#include "model/SettingsStore.h"
#include "model/TextUtil.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/SheetSurfaces.h"
#include "ui/platform/Twips.h"
#include "ui/print/ChartExport.h"

namespace tess::ui {
namespace {

// Nobody is there to answer: the first message is kept as the reason a
// failed open gives.
// Paper without a border: the export draws with zero offsets, so the margin
// check has nothing to say.
class BorderlessPaper : public PrinterInfo {
  public:
    void setUp(bool) override {}
    std::string deviceName() override { return "PDF file"; }
    double physicalOffsetX() override { return 0; }
    double physicalOffsetY() override { return 0; }
    void setFontSize(double) override {}
    double textWidth(const std::string&) override { return 0; }
    double textHeight(const std::string&) override { return 0; }
};

struct Failure {
    std::string reason;
};

std::string lowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    const char* usage =
        "usage: tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N] "
        "[--size N]";
    std::string subject = args.size() > 1 ? args[1] : "export";
    try {
        if (args.size() < 3 || args[0] != "export")
            throw Failure{usage};
        const std::string in = args[1], target = args[2];
        const std::string ext = lowerExtension(target);
        if (ext != "pdf" && ext != "png")
            throw Failure{"the output must end in .pdf or .png: " + target};
        const bool pdf = ext == "pdf";
        ExportSheets sheets = pdf ? ExportSheets::Both : ExportSheets::Chart;
        int dpi = kDefaultPngDpi;
        // Which options were given: a document takes --size, a .kgd the others.
        std::optional<int> size;
        std::string sheetOption;
        for (size_t i = 3; i < args.size(); i += 2) {
            const std::string& option = args[i];
            if (i + 1 >= args.size())
                throw Failure{"the option " + option + " needs a value"};
            const std::string& value = args[i + 1];
            if (option != "--size")
                sheetOption = option;
            if (option == "--size") {
                const auto n = parseInteger(value);
                if (!n || *n < kMinDocumentPictureSide || *n > kMaxDocumentPictureSide)
                    throw Failure{"--size takes a whole number from " +
                                  std::to_string(kMinDocumentPictureSide) + " to " +
                                  std::to_string(kMaxDocumentPictureSide) + ", not " + value};
                size = static_cast<int>(*n);
            } else if (option == "--sheets") {
                if (value == "chart")
                    sheets = ExportSheets::Chart;
                else if (value == "legend")
                    sheets = ExportSheets::Legend;
                else if (value == "both")
                    sheets = ExportSheets::Both;
                else
                    throw Failure{"--sheets takes chart, legend or both, not " + value};
            } else if (option == "--dpi") {
                const auto n = parseInteger(value);
                if (!pdf && n && *n >= 10 && *n <= 1200)
                    dpi = static_cast<int>(*n);
                else if (pdf)
                    throw Failure{"--dpi applies to PNG output only"};
                else
                    throw Failure{"--dpi takes a whole number from 10 to 1200, not " + value};
            } else {
                throw Failure{"unknown option " + option};
            }
        }
        if (!pdf && sheets == ExportSheets::Both)
            throw Failure{"a PNG holds one sheet: --sheets chart or --sheets legend"};

        // The file must read as a chart before anything is laid out.
        {
            const std::vector<uint8_t> bytes = readWholeFile(in, kMaxDocumentFileBytes);
            if (looksLikeDocument(bytes.data(), bytes.size())) {
                // A document has no sheets: it is drawn as one picture of
                // its cells. Its printed pages are a pattern, which
                // tessarine-file pattern makes.
                if (pdf)
                    throw Failure{"a Tessarine document exports as a PNG picture of the chart; its pages "
                                  "are printed as a pattern (tessarine-file pattern)"};
                if (!sheetOption.empty())
                    throw Failure{sheetOption +
                                  " applies to a .kgd's sheets; a document's picture takes --size"};
                const Chart chart = decodeDocument(bytes.data(), bytes.size());
                subject = target;
                exportDocumentPng(chart, target, size, screenTwipsPerPixel());
                return 0;
            }
            if (size)
                throw Failure{"--size applies to a Tessarine document; a .kgd's sheets take --dpi"};
            if (bytes.size() > kMaxProjectFileBytes)
                throw ProcessError(err::PathFileAccessError, "File too large for a project");
            (void)decodeProjectFile(bytes.data(), bytes.size());
        }

        AppState state;
        state.chart.paletteColors = startupDefaultColors();
        state.chart.paletteSymbols = defaultSymbols();
        MemorySettingsStore settings;
        QuietPrompter prompter;
        QtPlatform platform;
        SheetSurfaces surfaces;
        BorderlessPaper paper;
        MainController controller(state, settings, prompter, platform, surfaces, paper);

        const ProjectPath named = splitProjectPath(in);
        state.fileName = named.fileName;
        state.fileFolder = named.fileFolder;
        ProjectFiles& files = controller.files();
        const bool opened = files.openProject(in) && files.load_existing_project(in);
        SheetWindow* sheet = controller.sheets().activeSheet();
        if (!opened || !state.projectOpen() || !sheet)
            throw Failure{prompter.firstMessage.empty() ? "cannot lay the chart out"
                                                        : oneLine(prompter.firstMessage)};

        subject = target;
        if (pdf)
            exportPdf(*sheet, target, sheets, screenTwipsPerPixel());
        else
            exportPng(*sheet, target, sheets, dpi, screenTwipsPerPixel());
    } catch (const Failure& f) {
        err << "tessarine-file: " << f.reason << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "tessarine-file: " << subject << ": " << oneLine(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tess::ui
