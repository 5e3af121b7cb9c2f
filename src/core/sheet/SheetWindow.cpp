// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/SheetWindow.h"

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "model/TextUtil.h"

namespace tess {

SheetWindow::SheetWindow(EditorState& state, DrawSurface& surface, Prompter& prompter, std::string name)
    : s_(state), surface_(surface), prompter_(prompter), name_(std::move(name)) {
    header_.label1.text = "Revision:";
    header_.label2.text = "Created:";
    // The note template: one line of "note" at 8.25 points.
    const std::string font = surface_.fontName();
    const double size = surface_.fontSize();
    surface_.setFont("Arial", 8.25);
    notes.templateHeight = surface_.textHeight("note");
    surface_.setFont(font, size);
}

void SheetWindow::size_form() {
    try {
        layoutPage();
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle(name_, "size_form"));
    }
}

void SheetWindow::layoutPage() {
    const double vs = s_.chart.settings.viewScale;
    if (s_.chart.settings.sheetOrientation == 1) {
        width_ = 15840 * vs;
        height_ = 12240 * vs;
    } else {
        width_ = 12240 * vs;
        height_ = 15840 * vs;
    }
    surface_.clear();

    HeaderBox& h = header_;
    h.frame.top = s_.chart.settings.marginTop * vs;
    h.frame.width = width_ - (s_.chart.settings.marginLeft + s_.chart.settings.marginRight) * vs;
    h.frame.left = (width_ - h.frame.width) / 2;
    h.frame.height = 600 * vs;

    for (LabelBox* b : {&h.lblDesigner, &h.lblDescription, &h.lblCreated, &h.lblRev}) {
        b->rect.top = 280 * vs;
        b->rect.height = 255 * vs;
        b->fontSize = 8 * vs;
    }
    for (LabelBox* b : {&h.label1, &h.label2}) {
        b->rect.height = 195 * vs;
        b->fontSize = 8 * vs;
    }

    // Positions inside the frame; the three 30-twip gaps are not scaled.
    h.lblDesigner.rect.left = 100 * vs;
    h.lblDesigner.rect.width = 2000 * vs;
    h.lblRev.rect.width = 1300 * vs;
    h.lblRev.rect.left = h.frame.width - h.lblRev.rect.width - h.lblDesigner.rect.left;
    h.lblCreated.rect.width = h.lblRev.rect.width;
    h.lblCreated.rect.left = h.lblRev.rect.left - h.lblCreated.rect.width - 30;
    h.lblDescription.rect.left = h.lblDesigner.rect.left + h.lblDesigner.rect.width + 30;
    h.lblDescription.rect.width = h.lblCreated.rect.left - h.lblDescription.rect.left - 30;

    h.label1.rect.top = h.lblCreated.rect.top - h.label1.rect.height - 20;
    h.label1.rect.left = h.lblRev.rect.left;
    h.label1.rect.width = h.lblRev.rect.width;
    h.label2.rect.top = h.label1.rect.top;
    h.label2.rect.left = h.lblCreated.rect.left;
    h.label2.rect.width = h.lblCreated.rect.width;
}

void SheetWindow::write_header() {
    const ProjectInfo& p = s_.chart.projectInfo;
    header_.caption = "Project Name:  [" + p.projectName + "]       ...FileName:  [" + s_.fileName + "]";
    header_.lblDesigner.text = p.designer;
    header_.lblDescription.text = flattenLineBreaks(p.description);
    header_.lblCreated.text = p.created;
    header_.lblRev.text = p.revised;
}

} // namespace tess
