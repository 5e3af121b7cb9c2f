// SPDX-License-Identifier: GPL-3.0-or-later
// tessarine-file: looks into chart and legend files from the command line.
// Every command that reads a chart (IN) takes a Tessarine document or a .kgd.
//   tessarine-file dump FILE                prints the file as JSON (a document's JSON
//                                            form, a .kgd's blocks, a .kgl's two lists)
//   tessarine-file load JSON OUT            a document written from its JSON form
//   tessarine-file roundtrip IN OUT         reads IN and writes it again
//   tessarine-file convert IN OUT [--force]  IN written as OUT's kind (.kgd or .tessarine)
//   tessarine-file thumbnail IN OUT.png [--size N]
//                                            the chart's picture, for file managers
//   tessarine-file counts IN [--json] [--fabric-count N] [--strands N]
//                                            colours and symbols used, with their counts,
//                                            library colours and what to buy
//   tessarine-file instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]
//                                            a knitting chart as written rows
//   tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N] [--size N] [--force]
//                                            draws the chart's pages, no window needed
//   tessarine-file import IMAGE OUT.kgd|OUT.tessarine [--grid s|k|b] [--columns N] [--colors K]
//                  [--dither N] [--tidy N] [--library NAME] [--background ...] [--force] ...
//                                            a picture made into a new chart
//   tessarine-file pattern IN OUT.pdf [--paper letter|a4] [--landscape] [--overlap N]
//                  [--cells-per-inch N] [--show symbols|colours|both]
//                                            a pattern to work from: cover, key, chart pages
//   tessarine-file help [COMMAND], --help, --version
#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "CommandHelp.h"
#include "ProjectJson.h"
#include "ui/app/ImportCommand.h"
#include "ui/platform/PosixDisk.h"
#include "ui/print/ExportCommand.h"
#include "ui/print/PatternCommand.h"

namespace {

// Where the shipped colour libraries are: installed beside the other shared
// files, or in the build tree, where this program sits one folder below them.
std::vector<std::string> libraryFolders() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const fs::path dir = self.parent_path();
    return {(dir / tess::ui::kDataFolderFromProgram / "libraries").lexically_normal().string(),
            (dir / "libraries").string(), (dir.parent_path() / "libraries").string()};
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = tess::filetool::answerConventions(args, std::cout, std::cerr))
        return *status;
    if (!args.empty() && args[0] == "export") {
        // Fonts and the PDF writer need a GUI application, never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tess::ui::runExportCommand(args, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "import") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tess::ui::runImportCommand(args, std::cout, std::cerr, libraryFolders());
    }
    if (!args.empty() && args[0] == "pattern") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tess::ui::runPatternCommand(args, std::cout, std::cerr, libraryFolders());
    }
    tess::ui::PosixDisk disk;
    return tess::runFileTool(args, std::cout, std::cerr, disk, libraryFolders());
}
