// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program does with a Tessarine document (.tessarine), a chart of
// any size: File > Chart of Any Size..., opening and saving one, Save As
// between a document and a .kgd, and the legend panel beside the large
// chart's view, where the pen takes its colour and stitch and the palette's
// colours are added, changed and removed.
//
// Every edit goes through the chart's door like the sheet's, so undo, the
// recovery copy and the change tracker follow documents without knowing them.
#include <string>
#include <vector>

#include "app/AppState.h"

namespace tess {

class MainController;

// What File > Chart of Any Size... asks for.
struct NewDocumentRequest {
    GridKind kind = GridKind::Squares;
    int cols = 100; // stitches or beads across
    int rows = 100;
    Fabric fabric;              // squares
    double stitchesPerInch = 5; // knitting gauge
    double rowsPerInch = 7;
    int beadSizeIndex = 1;         // brick: 0.125, 0.187 or 0.25 inch
    int brickOrientationIndex = 0; // rows of beads across (0) or down (1)
};

// The size of the finished piece in inches, and as the dialog shows it:
// "7.14 x 7.14 in (18.1 x 18.1 cm)". Zero when the request gives none.
struct FinishedSize {
    double width = 0;
    double height = 0;
};
FinishedSize finishedSize(const NewDocumentRequest& r);
std::string finishedSizeText(const NewDocumentRequest& r);
// Why the request makes no chart, as a sentence; "" when it does.
std::string newDocumentProblem(const NewDocumentRequest& r);

// The dialog's fabric choices: Aida at its counts, evenweave at its thread
// counts (worked over one or two threads).
struct FabricChoice {
    const char* kind;
    int count;
};
const std::vector<FabricChoice>& fabricChoices();

class DocumentCommands {
  public:
    explicit DocumentCommands(MainController& app);

    // File > Chart of Any Size..., after its dialog: asks to save the open
    // chart first, then makes the new one.
    void newDocument(const NewDocumentRequest& request);

    // A file is a document by its content (an SQLite database), or by its
    // name when it cannot be read.
    bool isDocumentFile(const std::string& path) const;
    // Reads a document and makes it the open chart. A file that cannot be
    // read is told in one message, and the chart that was open stays.
    void openDocumentFile(const std::string& path);
    // Reads a document, leaving the open chart alone; false (told, titled
    // title) when it cannot.
    bool readDocument(const std::string& path, Chart& out, const std::string& title);
    // Puts a read document in place as the open chart, named after path, and
    // shows it; false when it cannot be shown.
    bool takeDocument(Chart&& chart, const std::string& path);

    // The open document's bytes as Save writes them (with the notes the view
    // shows), and the write itself; false (told) when nothing was written.
    std::vector<uint8_t> documentBytes() const;
    bool writeDocument(const std::string& path);
    // Save As from one kind to the other: the open chart written as the other
    // kind and opened from the written file. A document that does not fit a
    // .kgd is refused with the reason and nothing is written.
    bool saveAsOtherKind(const std::string& path, bool asDocument);

    // The legend panel.
    void penFromColor(int index);
    void penFromStitch(const std::string& key);
    void clearPenStitch();
    // Adds a palette colour; false when the palette is full (told).
    bool addColor(const LegendItem& item);
    // Changes a palette colour; cells of the old colour take the new one.
    bool changeColor(int index, const LegendItem& item);
    // Removes a palette colour; cells of it, if any, become empty after the
    // user agrees.
    bool removeColor(int index);
    // Options > Bold Line Every...: asks for the spacing.
    void mnuOptionsBoldEvery_Click();

  private:
    // The main window as a document shows it: no sheet lists, its settings on
    // the mirror, then the document's view laid out; false when it cannot be.
    bool showDocument(const std::string& path);
    // Writes the current chart converted to a document / a .kgd at path.
    bool writeAsDocument(const std::string& path);
    bool writeAsSheet(const std::string& path);

    MainController& app_;
    AppState& s_;
};

} // namespace tess
