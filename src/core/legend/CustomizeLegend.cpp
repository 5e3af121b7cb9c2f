// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/CustomizeLegend.h"

#include <algorithm>

#include "chart/SymbolTable.h"
#include "codec/LegendFile.h"
#include "legend/ColorMixer.h"
#include "legend/DefaultLegend.h"
#include "legend/LegendFolder.h"
#include "legend/LegendNames.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "render/Color.h"

namespace tess {

CustomizeLegend::CustomizeLegend(const std::vector<LegendItem>& paletteColors,
                                 const std::vector<SymbolItem>& paletteSymbols, bool brick,
                                 Prompter& prompter, ApplyLegendFn apply)
    : paletteColors_(paletteColors), paletteSymbols_(paletteSymbols), brick_(brick), prompter_(prompter),
      apply_(std::move(apply)) {}

void CustomizeLegend::Form_Load() {
    try {
        legendFileExt = kLegendFileExt;
        workColors = paletteColors_;
        workSymbols = paletteSymbols_;
        caption = brick_ ? "Customize Color Pallet" : "Customize Color Palette and Symbols";
        headingCaption = brick_ ? "COLOR PALLET" : "COLOR PALETTE & SYMBOL GROUPS";
        symbolHeadingsVisible = !brick_;
        label1Visible = brick_;
        buildItemRows();
    } catch (const std::exception& e) {
        prompter_.processError(err::SubscriptOutOfRange, e.what(),
                               processErrorTitle("frmLegend", "Form_Load"));
    }
}

void CustomizeLegend::setShow(ItemRow& r, bool yes) {
    r.showCaption = yes ? "Y" : "N";
    r.showForeColor = yes ? kYesColor : kNoColor;
}

void CustomizeLegend::buildItemRows() {
    rows_.clear();
    ++rowsGeneration_;
    frameItemsVisible = false;

    const double h = kRowHeight;
    double top = kFirstRowTop;
    for (int i = 0; i < static_cast<int>(workColors.size()); ++i) {
        const LegendItem& c = workColors[i];
        ItemRow r;
        r.kind = ItemRow::Kind::Color;
        r.entry = i;
        r.number = i + 1;
        r.numberRect = {50, top, 250, h};
        r.box = ItemRow::Box::Color;
        r.boxRect = {300, top, 300, h};
        r.background = c.color;
        r.showRect = {695, top, 300, h};
        setShow(r, c.inLegend != 0);
        r.descriptionRect = {1090, top, 2000, h};
        r.description = c.description;
        rows_.push_back(std::move(r));
        top += h + 30;
    }

    if (!brick_ && workSymbols.size() >= static_cast<size_t>(kPaletteSymbolCount)) {
        double columnTop = kFirstRowTop;
        double left = buildSymbolRows(0, 7, h, columnTop, 3390);
        left = buildSymbolRows(16, 24, h, columnTop, 3390);
        columnTop = kFirstRowTop;
        left = buildSymbolRows(8, 11, h, columnTop, left);
        columnTop = kFirstRowTop;
        buildSymbolRows(12, 15, h, columnTop, left);
    }
    frameItemsVisible = true;
}

double CustomizeLegend::buildSymbolRows(int first, int last, double rowHeight, double& top, double left) {
    double descriptionLeft = left;
    for (int i = first; i <= last && i < static_cast<int>(workSymbols.size()); ++i) {
        const SymbolItem& sym = workSymbols[i];
        ItemRow r;
        r.kind = ItemRow::Kind::Symbol;
        r.entry = i;
        const bool text = sym.symbolKey.rfind("lbl", 0) == 0;
        r.box = text ? ItemRow::Box::TextSymbol : ItemRow::Box::Picture;
        r.span = sym.span;
        r.boxRect = {left, top, rowHeight * sym.span, rowHeight};
        r.showRect = {r.boxRect.right() + 50, top, 300, rowHeight};
        r.descriptionRect = {r.showRect.left + 300 + 50, top, 2000, rowHeight};
        descriptionLeft = r.descriptionRect.left;

        // The boxes show what the main window's palette control of that key shows.
        if (const PaletteSymbol* control = findPaletteSymbolByControl(sym.symbolKey)) {
            if (text)
                r.caption = std::to_string(control->index - 15);
            else if (sym.symbolKey.rfind("image", 0) == 0)
                r.picture = std::string(control->key);
            setShow(r, sym.inLegend != 0);
            r.description = sym.description;
        }
        rows_.push_back(std::move(r));
        top += rowHeight + 30;
    }
    return descriptionLeft + 2000 + 300;
}

namespace {

template <class Rows> auto* findRow(Rows& rows, ItemRow::Kind kind, int entry) {
    for (auto& r : rows)
        if (r.kind == kind && r.entry == entry)
            return &r;
    return static_cast<decltype(&rows[0])>(nullptr);
}

} // namespace

ItemRow* CustomizeLegend::row(ItemRow::Kind kind, int entry) {
    return findRow(rows_, kind, entry);
}

const ItemRow* CustomizeLegend::colorRow(int number) const {
    return findRow(rows_, ItemRow::Kind::Color, number - 1);
}

const ItemRow* CustomizeLegend::symbolRow(int entry) const {
    return findRow(rows_, ItemRow::Kind::Symbol, entry);
}

void CustomizeLegend::openColorDialog(int number, ColorMixer& mixer) {
    const ItemRow* r = colorRow(number);
    if (!r)
        return;
    mixer.open(number, r->background, [this](int slot, ColorValue color) { setColorBox(slot, color); });
}

void CustomizeLegend::setColorBox(int number, ColorValue color) {
    if (ItemRow* r = row(ItemRow::Kind::Color, number - 1))
        r->background = color;
}

void CustomizeLegend::colorDialogClosed(int number) {
    if (const ItemRow* r = colorRow(number))
        workColors[r->entry].color = r->background;
}

void CustomizeLegend::colorShowClicked(int number) {
    ItemRow* r = row(ItemRow::Kind::Color, number - 1);
    if (!r)
        return;
    const bool yes = r->showCaption != "Y";
    setShow(*r, yes);
    workColors[r->entry].inLegend = yes ? kTrue16 : kFalse16;
}

void CustomizeLegend::symbolShowClicked(int entry) {
    ItemRow* r = row(ItemRow::Kind::Symbol, entry);
    if (!r)
        return;
    const bool yes = r->showCaption != "Y";
    setShow(*r, yes);
    workSymbols[entry].inLegend = yes ? kTrue16 : kFalse16;
}

void CustomizeLegend::colorDescriptionChanged(int number, const std::string& text) {
    if (ItemRow* r = row(ItemRow::Kind::Color, number - 1)) {
        r->description = text;
        workColors[r->entry].description = text;
    }
}

void CustomizeLegend::symbolDescriptionChanged(int entry, const std::string& text) {
    if (ItemRow* r = row(ItemRow::Kind::Symbol, entry)) {
        r->description = text;
        workSymbols[entry].description = text;
    }
}

void CustomizeLegend::cmdClearText_Click() {
    // Emptying a box is a change only when it held text.
    for (ItemRow& r : rows_) {
        if (r.description.empty())
            continue;
        if (r.kind == ItemRow::Kind::Color)
            colorDescriptionChanged(r.number, "");
        else
            symbolDescriptionChanged(r.entry, "");
    }
}

void CustomizeLegend::cmdClearColors_Click() {
    for (LegendItem& c : workColors)
        c.color = kWhite;
    for (ItemRow& r : rows_)
        if (r.kind == ItemRow::Kind::Color)
            r.background = kWhite;
}

void CustomizeLegend::cmdRestore_Click() {
    workColors = dialogDefaultColors();
    workSymbols = defaultSymbols();
    buildItemRows();
}

void CustomizeLegend::cmdApply_Click() {
    try {
        if (apply_)
            apply_(workColors, workSymbols, cellRecolour());
        recolour_.clear();
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle("frmLegend", "cmdApply_Click"));
    } catch (const std::exception& e) {
        prompter_.processError(err::SubscriptOutOfRange, e.what(),
                               processErrorTitle("frmLegend", "cmdApply_Click"));
    }
}

bool CustomizeLegend::hasChanges() const {
    if (workColors.size() != paletteColors_.size() || workSymbols.size() != paletteSymbols_.size())
        return true;
    for (size_t i = 0; i < workColors.size(); ++i) {
        const LegendItem &w = workColors[i], &p = paletteColors_[i];
        if (w.color != p.color || w.description != p.description || w.inLegend != p.inLegend)
            return true;
    }
    for (size_t i = 0; i < workSymbols.size(); ++i) {
        const SymbolItem &w = workSymbols[i], &p = paletteSymbols_[i];
        if (w.inLegend != p.inLegend || w.description != p.description)
            return true;
    }
    return false;
}

PaletteMatch CustomizeLegend::matchToLibrary(const LoadedLibrary& library, LibraryCatalogue& catalogue) {
    const PaletteMatch plan = planPaletteMatch(workColors, library);
    if (plan.entries.empty())
        return plan;
    const std::vector<LegendItem> after = matchedPalette(workColors, plan, library, catalogue);
    // A colour an earlier match put in place moves on with this one.
    const CellRecolour now = planRecolour(plan, library);
    for (auto& [from, to] : recolour_)
        if (const auto next = now.find(to); next != now.end())
            to = next->second;
    for (const auto& [from, to] : now)
        recolour_.emplace(from, to);
    for (size_t k = 0; k < after.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        setColorBox(number, after[k].color);
        colorDialogClosed(number);
        colorDescriptionChanged(number, after[k].description);
    }
    return plan;
}

CellRecolour CustomizeLegend::cellRecolour() const {
    CellRecolour out;
    for (const auto& entry : recolour_) {
        const auto& to = entry.second;
        if (std::any_of(workColors.begin(), workColors.end(),
                        [&to](const LegendItem& c) { return std::to_string(c.color) == to; }))
            out.emplace(entry.first, to);
    }
    return out;
}

bool CustomizeLegend::queryClose() {
    if (hasChanges()) {
        switch (prompter_.message("Do you wish to Apply Changes", "Close", MsgIcon::Question,
                                  MsgButtons::YesNoCancel)) {
        case MsgAnswer::Cancel:
            return false;
        case MsgAnswer::Yes:
            cmdApply_Click();
            break;
        default:
            break;
        }
    }
    workColors.clear();
    workSymbols.clear();
    rows_.clear();
    return true;
}

void CustomizeLegend::importLegend(const std::string& dataFolder, const std::string& name) {
    const std::string path = legendFilePath(dataFolder, name);
    try {
        LegendFileData d = readLegendFileInFolder(dataFolder, name);
        workColors = std::move(d.paletteColors);
        workSymbols = std::move(d.paletteSymbols);
    } catch (const ProcessError& e) {
        prompter_.message(legendFileErrorText("Can't Open this file: ", path, e.number(), e.description()),
                          processErrorTitle("frmLegend", "import"), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    buildItemRows();
}

} // namespace tess
