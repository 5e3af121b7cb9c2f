// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/ExportCommand.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/MainController.h"
#include "codec/DocumentFile.h"
#include "codec/ProjectFile.h"
#include "legend/DefaultLegend.h"
#include "model/CommandLine.h"
#include "model/CommandOptions.h"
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

} // namespace

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    const char* usage = "usage: tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] "
                        "[--dpi N] [--size N] [--force]\n";
    return answerCommand(err, usage, [&] {
        const CommandOptions o(args, {"IN", "OUT"},
                               {{"--sheets", true}, {"--dpi", true}, {"--size", true}, {"--force", false}});
        const std::string in = o.argument(0), target = o.argument(1);
        const std::string ext = lowerExtension(target);
        if (ext != ".pdf" && ext != ".png")
            throw UsageError("OUT must end in .pdf or .png: " + target);
        const bool pdf = ext == ".pdf";
        // Values past their limits are told before the file is read.
        const std::string sheetsWord =
            o.oneOf("--sheets", {"chart", "legend", "both"}, pdf ? "both" : "chart");
        const int dpi = o.wholeNumber("--dpi", 10, 1200, kDefaultPngDpi);
        std::optional<int> size;
        if (o.has("--size"))
            size = o.wholeNumber("--size", kMinDocumentPictureSide, kMaxDocumentPictureSide, 0);

        std::vector<uint8_t> bytes;
        try {
            bytes = readWholeFile(in, kMaxDocumentFileBytes);
        } catch (const std::exception& e) {
            throw CommandFailure(in + ": " + oneLine(e.what()));
        }
        if (looksLikeDocument(bytes.data(), bytes.size())) {
            // A document has no sheets: it is drawn as one picture of its
            // cells. Its printed pages are a pattern, which tessarine-file
            // pattern makes.
            if (pdf)
                throw UsageError("a Tessarine document exports as a PNG picture of the chart; its pages "
                                 "are printed as a pattern (tessarine-file pattern)");
            for (const char* sheetOption : {"--sheets", "--dpi"})
                if (o.has(sheetOption))
                    throw UsageError(std::string(sheetOption) +
                                     " applies to a .kgd's sheets; a document's picture takes --size");
            checkOutputFile(target, o.has("--force"));
            Chart chart;
            try {
                chart = decodeDocument(bytes.data(), bytes.size());
            } catch (const std::exception& e) {
                throw CommandFailure(in + ": " + oneLine(e.what()));
            }
            try {
                exportDocumentPng(chart, target, size, screenTwipsPerPixel());
            } catch (const std::exception& e) {
                // A folder or disk in the way is said in plain words; a
                // picture that cannot be drawn at this size keeps its reason.
                const int number = errorNumber(e, 0);
                if (!outputProblem(target).empty() || number == err::DiskFull ||
                    number == err::PermissionDenied)
                    throw CommandFailure(cannotWriteText(target, e));
                throw CommandFailure(target + ": " + oneLine(e.what()));
            }
            return kExitDone;
        }
        if (size)
            throw UsageError("--size applies to a Tessarine document; a .kgd's sheets take --dpi");
        const ExportSheets sheets = sheetsWord == "chart"    ? ExportSheets::Chart
                                    : sheetsWord == "legend" ? ExportSheets::Legend
                                                             : ExportSheets::Both;
        if (pdf && o.has("--dpi"))
            throw UsageError("--dpi applies to PNG output only");
        if (!pdf && sheets == ExportSheets::Both)
            throw UsageError("a PNG holds one sheet: --sheets chart or --sheets legend");
        checkOutputFile(target, o.has("--force"));

        // The file must read as a project before anything is laid out.
        try {
            if (bytes.size() > kMaxProjectFileBytes)
                throw ProcessError(err::PathFileAccessError, "File too large for a project");
            (void)decodeProjectFile(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            throw CommandFailure(in + ": " + oneLine(e.what()));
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
            throw CommandFailure(in + ": " +
                                 (prompter.firstMessage.empty() ? "cannot lay the chart out"
                                                                : oneLine(prompter.firstMessage)));
        try {
            if (pdf)
                exportPdf(*sheet, target, sheets, screenTwipsPerPixel());
            else
                exportPng(*sheet, target, sheets, dpi, screenTwipsPerPixel());
        } catch (const std::exception& e) {
            throw CommandFailure(cannotWriteText(target, e));
        }
        return kExitDone;
    });
}

} // namespace tess::ui
