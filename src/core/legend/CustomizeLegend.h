// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Customize Color Palette and Symbols dialog (frmLegend) without its
// widgets: the working copies of the project's two legend lists, the item
// rows the dialog shows for them, the buttons, the import of a legend file
// and the question on closing.
#include <functional>
#include <string>
#include <vector>

#include "legend/LibraryMatch.h"
#include "model/Records.h"
#include "render/PageLayout.h"

namespace tess {

class Prompter;
class ColorMixer;

// One row of the table: a colour (numbered 1..19) or a symbol, with its Y/N
// box and its description box. Positions are twips inside frameItems.
struct ItemRow {
    enum class Kind { Color, Symbol };
    enum class Box { Color, TextSymbol, Picture };

    Kind kind = Kind::Color;
    int entry = 0; // index in workColors or workSymbols

    // Colour rows: the number label lblNum.
    int number = 0;
    TwipRect numberRect;

    // lblColor, lblSymbol or imageSymb.
    Box box = Box::Color;
    TwipRect boxRect;
    ColorValue background = 0; // the colour box
    std::string caption;       // the digit of a text symbol
    std::string picture;       // the pen key of a picture symbol, "" for none
    int span = 1;

    // lblShowColor / lblShowSymbol.
    TwipRect showRect;
    std::string showCaption; // "Y", "N", or "" when the symbol has no control
    ColorValue showForeColor = 0;

    // txtTextColor / txtTextSymbol.
    TwipRect descriptionRect;
    std::string description;
};

// The legend box sizes and entries follow the lists: this runs "Apply to
// Project" for the dialog (it copies the lists into the project, gives the
// cells of each replaced colour the colour the recolouring names, and lays
// the legend out again).
using ApplyLegendFn =
    std::function<void(const std::vector<LegendItem>&, const std::vector<SymbolItem>&, const CellRecolour&)>;

class CustomizeLegend {
  public:
    static constexpr ColorValue kYesColor = 0 + 256 * 192; // green 192
    static constexpr ColorValue kNoColor = 255;            // red
    static constexpr double kRowHeight = 300;
    static constexpr double kFirstRowTop = 700;

    CustomizeLegend(const std::vector<LegendItem>& paletteColors,
                    const std::vector<SymbolItem>& paletteSymbols, bool brick, Prompter& prompter,
                    ApplyLegendFn apply);

    // Opening: copies of the project's lists, then the rows.
    void Form_Load();

    // Rows for every working entry, the symbol columns unless on a brick chart.
    void buildItemRows();
    // Rows for symbol entries first..last in one column from top at left;
    // top moves on past them. Returns the left of the next column.
    double buildSymbolRows(int first, int last, double rowHeight, double& top, double left);

    // ---- Events ----
    // A colour box opens the colour dialog for its slot; the dialog's Apply
    // writes the box, and closing it copies the box into the working colour.
    void openColorDialog(int number, ColorMixer& mixer);
    void setColorBox(int number, ColorValue color);
    void colorDialogClosed(int number);
    void colorShowClicked(int number);
    void symbolShowClicked(int entry);
    void colorDescriptionChanged(int number, const std::string& text);
    void symbolDescriptionChanged(int entry, const std::string& text);
    void cmdClearText_Click();
    void cmdClearColors_Click();
    void cmdRestore_Click();
    void cmdApply_Click();
    // Closing by "Close" or the close box: true when the dialog may close.
    bool queryClose();
    // Reads the legend file of that name into the working copies; the project
    // stays as it is. A damaged or missing file leaves the copies untouched.
    void importLegend(const std::string& dataFolder, const std::string& name);

    // The working copies differ from the project's lists.
    bool hasChanges() const;

    // "Match Palette to Library..." on what the dialog shows: each working
    // colour takes its nearest library colour and its description the
    // library colour's, the user's own words kept. The project is untouched
    // until "Apply to Project", which then also gives the cells painted with
    // a replaced colour its successor.
    PaletteMatch matchToLibrary(const LoadedLibrary& library, LibraryCatalogue& catalogue);
    // What the next Apply does to the cells: each colour a match replaced and
    // its successor, while a working colour still holds that successor.
    CellRecolour cellRecolour() const;

    std::vector<LegendItem> workColors;
    std::vector<SymbolItem> workSymbols;
    std::string legendFileExt;

    const std::vector<ItemRow>& rows() const { return rows_; }
    // Counts the row builds; a new number means the widgets must be made again.
    int rowsGeneration() const { return rowsGeneration_; }
    // The row of colour number n (1..19) or of symbol entry i, or nullptr.
    const ItemRow* colorRow(int number) const;
    const ItemRow* symbolRow(int entry) const;

    bool brick() const { return brick_; }
    std::string caption;
    std::string headingCaption;
    bool symbolHeadingsVisible = true;
    bool label1Visible = false; // "Symbols do not apply to the Brick Grid"
    bool frameItemsVisible = true;

  private:
    ItemRow* row(ItemRow::Kind kind, int entry);
    static void setShow(ItemRow& r, bool yes);

    const std::vector<LegendItem>& paletteColors_;
    const std::vector<SymbolItem>& paletteSymbols_;
    bool brick_;
    Prompter& prompter_;
    ApplyLegendFn apply_;
    CellRecolour recolour_; // from the matches since the last Apply
    std::vector<ItemRow> rows_;
    int rowsGeneration_ = 0;
};

} // namespace tess
