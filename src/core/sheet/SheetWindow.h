#pragma once
// What every sheet window owns, in twips: the page, its place in the main
// window and the header box. The square/knitting sheet and the brick sheet
// build on it.
#include <string>

#include "model/AppState.h"
#include "render/DrawSurface.h"
#include "sheet/LegendBox.h"
#include "sheet/Notes.h"
#include "sheet/SheetTypes.h"

namespace tess {

class Prompter;

class SheetWindow {
public:
    SheetWindow(AppState& state, DrawSurface& surface, Prompter& prompter, std::string name);
    virtual ~SheetWindow() = default;
    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    const std::string& name() const { return name_; }
    AppState& state() { return s_; }
    const AppState& state() const { return s_; }
    DrawSurface& surface() { return surface_; }
    Prompter& prompter() { return prompter_; }

    // The page at the current view scale, and the window's place in the main window.
    double width() const { return width_; }
    double height() const { return height_; }
    double left = 200;
    double top = 200;

    const HeaderBox& header() const { return header_; }
    // The bottom of the header box, where the legend box and notes begin.
    double headerBottom() const { return header_.frame.top + header_.frame.height; }

    // Mouse buttons as the handlers receive them.
    enum Button { NoButton = 0, LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    // The selection rectangle and the drop target of a copy or move.
    bool shapeSelectVisible = false;
    bool shapeDragVisible = false;
    // The tool pointer picture: 0 the default arrow, 1 copy, 2 move, 3 pen,
    // 4 fill, 5 select, 6 erase, 7 draw line, 8 delete line.
    int toolPointer = 0;

    // The legend box.
    LegendBox legend;
    // Rebuilds the legend box's entries; rescale converts the box's own place
    // and size first, after a change of view scale.
    void configLegend(bool rescale);
    // Places the box for a new chart or a grid type switch.
    void placeLegendForNewChart();
    // Mouse on the legend box, in twips relative to the box.
    void legendMouseDown(int button, double x, double y);
    void legendMouseMove(int buttons, double x, double y);
    void legendMouseUp();
    // The box's rectangle as the project stores it, rounded to whole twips.
    LegendBoxRect legendBoxRect() const;

    // Note labels.
    NoteLabels notes;
    // Adds a note label at the given index with its size from the text.
    NoteLabel& addNoteLabel(int index, const std::string& text, double left, double top);
    void setNoteText(NoteLabel& note, const std::string& text);
    // The notes as the project records them: entry 0 empty, then every label.
    std::vector<ChartNote> gatherNotes() const;

    // Sizes the window to the page and lays out the header box.
    void size_form();
    // Puts the project texts into the header box.
    void write_header();

protected:
    void layoutPage();
    void buildLegendEntries();
    void sizeNote(NoteLabel& note);

    AppState& s_;
    DrawSurface& surface_;
    Prompter& prompter_;
    std::string name_;
    double width_ = 0;
    double height_ = 0;
    HeaderBox header_;
};

}  // namespace tess
