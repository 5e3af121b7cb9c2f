// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandHelp.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "ui/app/CommandLine.h"

namespace tess::filetool {
namespace {

struct Command {
    std::string_view name;
    std::string_view help;
};

constexpr std::array kCommands = {
    Command{"dump", "Usage: tessarine-file dump FILE.kgd|FILE.kgl\n"
                    "Prints the file as JSON on standard output. A project file (.kgd) becomes one\n"
                    "object with its blocks under their field names, the cells in file order with\n"
                    "their row and column; a legend file (.kgl) becomes its two lists, the colours\n"
                    "and the symbols.\n"},
    Command{"roundtrip", "Usage: tessarine-file roundtrip IN OUT\n"
                         "Reads IN and writes it again as OUT: a legend file when IN ends in .kgl,\n"
                         "else a project file. OUT is replaced only once it is written whole.\n"},
    Command{"counts", "Usage: tessarine-file counts IN.kgd [--json] [--fabric-count N] [--strands N]\n"
                      "Lists how many cells of each colour and of each symbol the chart uses, with\n"
                      "the legend's words for them, the library colour a description names and\n"
                      "what to buy: skeins of thread, or beads, grams and tubes.\n"
                      "  --json            print the counts as JSON\n"
                      "  --fabric-count N  stitches per inch of the fabric (the chart's squares per inch)\n"
                      "  --strands N       strands of thread in the needle, 1 to 6 (2)\n"},
    Command{"instructions",
            "Usage: tessarine-file instructions IN.kgd [--json] [--round] [--whole] [--first-ws]\n"
            "Writes a knitting chart out as rows of stitches in standard abbreviations,\n"
            "from row 1 (the bottom row of the drawn area) upwards, with each row's stitch\n"
            "count and a stitch key. Knitted flat, right-side rows are read right to\n"
            "left and wrong-side rows left to right, in their wrong-side forms.\n"
            "  --json      print the rows, the key and the colours as JSON\n"
            "  --round     knitted in the round: every row is read right to left\n"
            "  --whole     the whole sheet, not only the drawn area\n"
            "  --first-ws  the first row is a wrong-side row\n"},
    Command{"export", "Usage: tessarine-file export IN.kgd OUT.pdf|OUT.png [--sheets chart|legend|both] "
                      "[--dpi N]\n"
                      "Draws the chart's pages at their true size, as printing would, without a\n"
                      "window or a printer. The ending of OUT chooses the format.\n"
                      "  --sheets chart|legend|both  the sheets to draw: a PDF holds both by\n"
                      "                              default, a PNG one sheet (the chart by default)\n"
                      "  --dpi N                     PNG only: pixels per inch, 10 to 1200 (300)\n"},
    Command{"import",
            "Usage: tessarine-file import IMAGE OUT.kgd [--grid s|k|b] [--density N] [--columns N]\n"
            "                             [--colours K] [--dither] [--library NAME|FILE.csv]\n"
            "                             [--background none|auto|#RRGGBB]\n"
            "Makes a new chart from a picture (PNG, JPEG, BMP, GIF): each cell takes the\n"
            "picture's average colour over it, reduced to K palette colours.\n"
            "  --grid s|k|b          squares, knitting or brick (s)\n"
            "  --density N           squares, stitches or rows per inch\n"
            "  --columns N           the picture this many cells wide (fitted to the grid)\n"
            "  --colours K           2 to 19 colours (8)\n"
            "  --dither              error diffusion between the colours\n"
            "  --library NAME|FILE.csv  the colours of a thread or bead library, each at most once\n"
            "  --background none|auto|#RRGGBB  cells left empty besides transparent ones\n"},
    Command{"pattern",
            "Usage: tessarine-file pattern IN OUT.pdf [--paper letter|a4] [--landscape] [--overlap N]\n"
            "                              [--cells-per-inch N] [--show symbols|colours|both]\n"
            "Makes a pattern to work from as a PDF: a cover with a picture of the chart, the\n"
            "key, and the chart on pages that overlap, with a symbol for every colour; a\n"
            "knitting chart adds its stitches and written instructions. IN is a .kgd or a\n"
            "Tessarine document; a document's own page setup is the default.\n"
            "  --paper letter|a4             the paper (letter)\n"
            "  --landscape                   pages lie on their side\n"
            "  --overlap N                   rows and columns repeated from the neighboring\n"
            "                                page, 0 to 10 (2)\n"
            "  --cells-per-inch N            cells to the inch on paper, 4 to 25 (10)\n"
            "  --show symbols|colours|both   what the cells show (both)\n"},
    Command{"help", "Usage: tessarine-file help [COMMAND]\n"
                    "Shows the overview of the commands, or the help of one COMMAND.\n"},
};

std::optional<std::string_view> find(std::string_view name) {
    const auto it =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.name == name; });
    if (it == kCommands.end())
        return std::nullopt;
    return it->help;
}

bool isHelpOption(const std::string& a) {
    return a == "-h" || a == "--help";
}

int misuse(const std::string& what, std::ostream& err) {
    err << "tessarine-file: " << what << "\n\n" << usage();
    err.flush();
    return 2;
}

} // namespace

std::string usage() {
    return "Usage: tessarine-file COMMAND ARGUMENT...\n"
           "Looks into Tessarine project (.kgd) and legend (.kgl) files and draws a\n"
           "chart's pages.\n"
           "\n"
           "Commands:\n"
           "  dump FILE.kgd|FILE.kgl         print the file as JSON\n"
           "  roundtrip IN OUT               read IN and write it again (.kgd or .kgl)\n"
           "  counts IN.kgd [--json] [--fabric-count N] [--strands N]\n"
           "                                 colours and symbols used, and what to buy\n"
           "  instructions IN.kgd [--json] [--round] [--whole] [--first-ws]\n"
           "                                 a knitting chart as written rows\n"
           "  export IN.kgd OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N]\n"
           "                                 draw the chart's pages, no window needed\n"
           "  import IMAGE OUT.kgd [OPTION...]\n"
           "                                 a new chart made from a picture\n"
           "  pattern IN OUT.pdf [OPTION...]\n"
           "                                 a pattern to work from, as a PDF\n"
           "  help [COMMAND]                 this overview, or one command's help\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and the licence and exit\n"
           "\n"
           "Exit status: 0 when done, 1 when a file cannot be read, drawn or written,\n"
           "2 for wrong usage. The manual page tessarine-file(1) says more.\n";
}

std::optional<std::string> commandHelp(const std::string& command) {
    const auto help = find(command);
    if (!help)
        return std::nullopt;
    return std::string(*help);
}

std::optional<int> answerConventions(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
    if (args.empty())
        return misuse("a command is needed", err);
    const std::string& first = args[0];
    if (isHelpOption(first) || (first == "help" && args.size() == 1)) {
        out << usage();
        out.flush();
        return 0;
    }
    if (first == "--version") {
        out << ui::versionText("tessarine-file");
        out.flush();
        return 0;
    }
    if (first == "help") {
        if (args.size() > 2)
            return misuse("help takes one command", err);
        const auto help = commandHelp(args[1]);
        if (!help)
            return misuse("no command '" + args[1] + "'", err);
        out << *help;
        out.flush();
        return 0;
    }
    if (first.size() > 1 && first[0] == '-')
        return misuse("unknown option '" + first + "'", err);
    // "COMMAND --help" alone asks for that command's help. Any other command
    // line goes to the commands, which answer a wrong one with their usage.
    if (args.size() == 2 && isHelpOption(args[1]) && find(first)) {
        out << *commandHelp(first);
        out.flush();
        return 0;
    }
    return std::nullopt;
}

} // namespace tess::filetool
