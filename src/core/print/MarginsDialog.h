// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The margins dialog (frmMargins, "Paper Margins") without its widgets: the
// two margins in inches, the printer's minimums, the check's verdict, and
// Apply and OK, which store the margins and lay the sheet out again.
#include <functional>
#include <string>

namespace tess {

struct EditorState;
class PrinterInfo;
class Prompter;
class SettingsStore;
class SheetWindow;

class MarginsDialog {
  public:
    // sheet: the open sheet window, laid out again when the margins change.
    MarginsDialog(EditorState& state, SettingsStore& settings, PrinterInfo& printer, Prompter& prompter,
                  SheetWindow* sheet);

    std::string txtTopBottom;
    std::string txtLeftRight;
    std::string txtPrinter;
    std::string lblMinTop;
    std::string lblMinLeftRight;
    std::string txtMargin = "none";
    bool txtMarginRed = false;

    // Called around the re-layout after the margins changed: the dialog hides
    // while the sheet is laid out and shows again after Apply.
    std::function<void()> hideForLayout;
    std::function<void()> showAfterLayout;

    void load();
    // Digits, the period and backspace pass; every other typed character is dropped.
    static bool acceptKey(int character);
    // Apply: the dialog stays open. True when the margins changed.
    bool cmdApply();
    // OK: true when the dialog closes.
    bool cmdOK();

  private:
    bool validate();
    // The check of the two boxes against the printer; the verdict shown.
    void checkBoxes();
    void showVerdict();
    enum class Stored { Unchanged, Changed, Cancelled };
    // Stores the boxes as the margins, asking first when the new grid would
    // lose painted cells or lines; Cancel puts the stored margins back in the boxes.
    Stored storeMargins();
    void relayout();

    EditorState& s_;
    SettingsStore& settings_;
    PrinterInfo& printer_;
    Prompter& prompter_;
    SheetWindow* sheet_;
};

// A margin in inches as the boxes show it: two decimals ("0.50").
std::string formatMarginInches(double inches);
// The minimum as the labels show it: two decimals, never below the true value.
std::string formatMinimumInches(float minimum);

} // namespace tess
