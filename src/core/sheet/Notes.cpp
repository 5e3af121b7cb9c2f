// SPDX-License-Identifier: GPL-3.0-or-later
// Note labels of a sheet window.
#include "sheet/SheetWindow.h"

namespace tess {

NoteLabel& SheetWindow::addNoteLabel(int index, const std::string& text, double left, double top) {
    NoteLabel& note = notes.labels[index];
    note.left = left;
    note.top = top;
    note.fontSize = 8 * s_.chart.settings.viewScale;
    note.height = notes.templateHeight * s_.chart.settings.viewScale;
    setNoteText(note, text);
    return note;
}

void SheetWindow::setNoteText(NoteLabel& note, const std::string& text) {
    note.text = text;
    sizeNote(note);
}

void SheetWindow::sizeNote(NoteLabel& note) {
    // Labels size themselves to their text; measure without disturbing the
    // surface's own font.
    const std::string font = surface_.fontName();
    const double size = surface_.fontSize();
    surface_.setFont("Arial", note.fontSize);
    note.width = surface_.textWidth(note.text) + 30;
    surface_.setFont(font, size);
}

void SheetWindow::rescaleNotes() {
    if (notes.count() <= 1)
        return;
    const double vs = s_.chart.settings.viewScale;
    const NoteLabel& first = notes.labels.begin()->second;
    const bool sameHeight = first.height == notes.templateHeight;
    if (!sameHeight && vs == 1) {
        // Laid out at 75 %, now shown at 100 %.
        for (auto& [index, note] : notes.labels) {
            note.fontSize = 8 * vs;
            note.height = notes.templateHeight;
            note.top /= 0.75;
            note.left /= 0.75;
            sizeNote(note);
        }
    } else if (sameHeight && vs == 0.75) {
        for (auto& [index, note] : notes.labels) {
            note.fontSize = 8 * vs;
            note.height = notes.templateHeight * vs;
            note.top *= vs;
            note.left *= vs;
            sizeNote(note);
        }
    }
}

void SheetWindow::notesFromChart() {
    notes.labels.clear();
    notes.noteMoving = false;
    for (size_t k = 1; k < s_.chart.notes.size(); ++k) {
        const ChartNote& n = s_.chart.notes[k];
        addNoteLabel(notes.nextIndex(), n.text, noteOriginX_ + n.left, noteOriginY_ + n.top);
    }
}

std::vector<ChartNote> SheetWindow::gatherNotes() const {
    std::vector<ChartNote> out(1);
    for (const auto& [index, note] : notes.labels)
        out.push_back(ChartNote{note.text, static_cast<float>(note.left - noteOriginX_),
                                static_cast<float>(note.top - noteOriginY_)});
    return out;
}

} // namespace tess
