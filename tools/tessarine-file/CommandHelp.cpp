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
    Command{"dump", "Usage: tessarine-file dump FILE\n"
                    "Prints the file as JSON on standard output. A Tessarine document becomes its\n"
                    "JSON form (docs/file-format.md), which load reads back. A project file (.kgd)\n"
                    "becomes one object with its blocks under their field names, the cells in file\n"
                    "order with their row and column; a legend file (.kgl) becomes its two lists,\n"
                    "the colours and the symbols. The content tells a document from a .kgd.\n"},
    Command{"roundtrip", "Usage: tessarine-file roundtrip IN OUT\n"
                         "Reads IN and writes it again as OUT, in the same kind: a legend file when IN\n"
                         "ends in .kgl, else a Tessarine document or a project file as IN is one.\n"
                         "OUT is replaced only once it is written whole.\n"},
    Command{"load", "Usage: tessarine-file load JSON OUT\n"
                    "Writes a Tessarine document OUT from the chart's JSON form, as dump prints\n"
                    "it or a script writes it (docs/file-format.md). JSON that is not valid, is\n"
                    "of a newer version or holds a value outside the limits is refused with the\n"
                    "place it names, and nothing is written.\n"},
    Command{"thumbnail", "Usage: tessarine-file thumbnail IN OUT.png [--size N]\n"
                         "Writes the chart's picture as a PNG, as file managers show it: the one a\n"
                         "document stores, or one drawn from the cells at another size or for a .kgd.\n"
                         "  --size N  the longer side in pixels, 16 to 2048 (a document's own, or 256)\n"},
    Command{"convert", "Usage: tessarine-file convert IN OUT.kgd|OUT.tessarine [--force]\n"
                       "Writes the chart in IN as the kind of file OUT's ending names: a Tessarine\n"
                       "chart (.tessarine), or a project file (.kgd) when one sheet can hold it.\n"
                       "IN is told by its content, whatever its name. When a .kgd file cannot hold\n"
                       "the chart, nothing is written and the reason is given.\n"
                       "  --force  replace OUT when it exists\n"},
    Command{"counts", "Usage: tessarine-file counts IN [--json] [--fabric-count N] [--strands N]\n"
                      "Lists how many cells of each colour and of each symbol the chart uses, with\n"
                      "the legend's words for them, the library colour a description names and\n"
                      "what to buy: skeins of thread, or beads, grams and tubes.\n"
                      "  --json            print the counts as JSON\n"
                      "  --fabric-count N  stitches per inch of the fabric (a document's fabric, or a\n"
                      "                    .kgd's squares per inch)\n"
                      "  --strands N       strands of thread in the needle, 1 to 6 (2)\n"},
    Command{
        "instructions",
        "Usage: tessarine-file instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]\n"
        "Writes a knitting chart (a .kgd sheet or a Tessarine document) out as a\n"
        "pattern: the cast-on, each row in standard abbreviations with its stitch\n"
        "count, rows that read alike written once, the document's repeat boxes as\n"
        "repeats, the special stitches, the abbreviations and the colors. Knitted\n"
        "flat, right-side rows are read right to left and wrong-side rows left to\n"
        "right, in their wrong-side forms. A document is written whole, its rows\n"
        "numbered as the chart numbers them; a sheet from its drawn area, numbered\n"
        "from 1 at its bottom, and the first line says which sheet rows those are.\n"
        "  --json          print the rows, groups, repeats, key and colours as JSON\n"
        "  --round         knitted in the round: every row is read right to left\n"
        "  --first-ws      the first row is a wrong-side row\n"
        "  --whole         the whole sheet, not only the drawn area\n"
        "  --area COLS:ROWS  only these columns and rows, as the chart numbers them\n"
        "                  (columns from the right, rows from the bottom), e.g. 3-24:32-46\n"},
    Command{"export",
            "Usage: tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N]\n"
            "                             [--size N] [--force]\n"
            "Draws a .kgd chart's pages at their true size, as printing would, without a\n"
            "window or a printer. The ending of OUT chooses the format. A Tessarine\n"
            "document is drawn as one PNG picture of its cells, symbols, grid and lines\n"
            "(its printed pages are a pattern: tessarine-file pattern).\n"
            "  --sheets chart|legend|both  the sheets to draw: a PDF holds both by\n"
            "                              default, a PNG one sheet (the chart by default)\n"
            "  --dpi N                     PNG only: pixels per inch, 10 to 1200 (300)\n"
            "  --size N                    a document only: the longer side at most N\n"
            "                              pixels, 16 to 8000, each cell whole pixels\n"
            "                              (cells of 20 pixels, up to 4000)\n"
            "  --force                     replace OUT when it exists\n"},
    Command{"import", "Usage: tessarine-file import IMAGE OUT.kgd|OUT.tessarine [OPTION...]\n"
                      "Makes a new chart from a picture (PNG, JPEG, BMP, GIF): each cell takes the\n"
                      "picture's average color over it, reduced to K palette colors. OUT ending in\n"
                      ".kgd makes one printed sheet; ending in .tessarine, a chart of any size.\n"
                      "  --grid s|k|b          squares, knitting or brick (s)\n"
                      "  --columns N           cells (beads) across: on a .kgd sheet up to what the\n"
                      "                        sheet holds for the picture (fitted to it by default),\n"
                      "                        on a .tessarine chart 1 to 1000 (100)\n"
                      "  --colors K            2 to 19 colors on a .kgd sheet, 2 to 256 on a .tessarine\n"
                      "                        chart (8); --colours is the same\n"
                      "  --dither N            error diffusion between the colors, 0 (none) to 100;\n"
                      "                        50 with --library, else 0\n"
                      "  --tidy N              merge lone stitches and regions of fewer than N cells\n"
                      "                        into the color around them, 0 (off) to 12 (4)\n"
                      "  --library NAME|FILE.csv  the colors of a thread or bead library, each at most once\n"
                      "  --background none|auto|#RRGGBB  cells left empty besides transparent ones\n"
                      "  --density N           .kgd squares or knitting: squares, or stitches and rows,\n"
                      "                        per inch, 3 to 15 (10); brick sheets take the largest beads\n"
                      "                        that hold --columns\n"
                      "  --fabric aida|evenweave  .tessarine squares: the fabric (aida)\n"
                      "  --count N             .tessarine squares: the fabric's count, Aida 6, 8, 11, 14,\n"
                      "                        16, 18 or 22 (14); evenweave 25, 28, 32, 36 or 40 (28)\n"
                      "  --over 1|2            .tessarine squares: threads a stitch covers (Aida 1,\n"
                      "                        evenweave 2)\n"
                      "  --gauge S/R           .tessarine knitting: stitches and rows per inch (5/7)\n"
                      "  --force               replace OUT when it exists\n"},
    Command{"pattern",
            "Usage: tessarine-file pattern IN OUT.pdf [--paper letter|a4] [--landscape] [--overlap N]\n"
            "                              [--cells-per-inch N] [--show symbols|colours|both]\n"
            "                              [--force]\n"
            "Makes a pattern to work from as a PDF: a cover with a picture of the chart, the\n"
            "key, and the chart on pages that overlap, with a symbol for every colour; a\n"
            "knitting chart adds its stitches and written instructions. IN is a .kgd or a\n"
            "Tessarine document; a document's own page setup is the default.\n"
            "  --paper letter|a4             the paper (letter)\n"
            "  --landscape                   pages lie on their side\n"
            "  --overlap N                   rows and columns repeated from the neighboring\n"
            "                                page, 0 to 10 (2)\n"
            "  --cells-per-inch N            cells to the inch on paper, 4 to 25 (10)\n"
            "  --show symbols|colours|both   what the cells show (both)\n"
            "  --force                       replace OUT when it exists\n"},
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
           "Looks into Tessarine documents (.tessarine), project (.kgd) and legend (.kgl)\n"
           "files, writes documents from JSON and draws a chart's pages and pictures.\n"
           "Wherever a command reads a chart (IN), it takes either kind of chart file.\n"
           "\n"
           "Commands:\n"
           "  dump FILE                      print the file as JSON\n"
           "  load JSON OUT                  write a document from its JSON form\n"
           "  roundtrip IN OUT               read IN and write it again\n"
           "  convert IN OUT [--force]       a .kgd as a Tessarine chart (.tessarine), or back\n"
           "  thumbnail IN OUT.png [--size N]\n"
           "                                 the chart's picture, as file managers show it\n"
           "  counts IN [--json] [--fabric-count N] [--strands N]\n"
           "                                 colours and symbols used, and what to buy\n"
           "  instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]\n"
           "                                 a knitting chart written as a pattern\n"
           "  export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N] [--size N]\n"
           "         [--force]\n"
           "                                 draw the chart's pages, no window needed\n"
           "  import IMAGE OUT.kgd|OUT.tessarine [OPTION...]\n"
           "                                 a new chart made from a picture\n"
           "  pattern IN OUT.pdf [OPTION...]\n"
           "                                 a pattern to work from, as a PDF\n"
           "  help [COMMAND]                 this overview, or one command's help\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and the licence and exit\n"
           "\n"
           "import, export, convert and pattern replace an existing OUT only with --force.\n"
           "\n"
           "Exit status: 0 when done; 1 when a file cannot be read, drawn or written,\n"
           "OUT exists, or a picture gives no cells; 2 for wrong usage, a value past its\n"
           "limits among it. The manual page tessarine-file(1) says more.\n";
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
        return misuse("unknown option " + first, err);
    // A mistyped command gets the overview, which lists the real ones.
    if (!find(first))
        return misuse("no command '" + first + "'", err);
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
