// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The custom colour dialog (frmColor) without its widgets: twelve preset
// wells, the preview, three sliders and three text boxes that follow each
// other, and Apply, which writes only into the Customize dialog's colour box.
#include <array>
#include <functional>
#include <string>

#include "model/Records.h"

namespace tess {

class Prompter;

// The preset wells lbl0 .. lbl11.
extern const std::array<ColorValue, 12> kColorPresets;

class ColorMixer {
  public:
    enum Channel { Red = 0, Green = 1, Blue = 2 };

    // Apply hands the preview colour to this, with the slot number.
    using ApplyTarget = std::function<void(int slot, ColorValue color)>;

    explicit ColorMixer(Prompter& prompter) : prompter_(prompter) {}

    // Opening: slot number 1..19 and its current colour, then iniColorForm.
    void open(int slot, ColorValue current, ApplyTarget target);
    void iniColorForm();

    void presetClicked(int well); // 0..11
    // A library colour chosen in the picker: the preview as for a preset, and
    // Apply hands its description ("DMC 321 Red") to the description target
    // as long as the preview still shows that colour.
    using DescriptionTarget = std::function<void(int slot, const std::string& description)>;
    void setDescriptionTarget(DescriptionTarget target) { descriptionTarget_ = std::move(target); }
    void libraryColourPicked(ColorValue color, const std::string& description);
    const std::string& pickedDescription() const { return pickedDescription_; }
    // "Change": a move ended, or the value was set by code.
    void sliderChange(Channel c, int value);
    // "Scroll": the slider is being dragged.
    void sliderScroll(Channel c, int value);
    // "KeyPress": false when the key is discarded.
    bool keyPress(Channel c, int keyCode);
    // "Change": the box now holds text.
    void textChange(Channel c, const std::string& text);
    void lostFocus(Channel c);
    void cmdApply_Click();

    int lblNum() const { return slot_; }
    ColorValue lblEdit() const { return edit_; }
    ColorValue lblNew() const { return preview_; }
    int slider(Channel c) const { return sliders_[c]; }
    const std::string& text(Channel c) const { return texts_[c]; }
    const std::string& previous(Channel c) const { return previous_[c]; }
    // The box that should hold the focus and its caret, after a refusal or a
    // change made by the dialog itself.
    int focusBox() const { return focus_; }
    // The box to focus once, then -1 until the next refusal.
    int takeFocusBox() {
        const int box = focus_;
        focus_ = -1;
        return box;
    }
    size_t caret(Channel c) const { return carets_[c]; }
    bool sliderGuard() const { return settingSlider_; }
    bool scrollGuard() const { return scrolling_; }

    // The leading decimal number of a text; an empty text is 0.
    static double numberOf(const std::string& text);

  private:
    // One colour component from a box's number, at most 255.
    int component(Channel c) const;
    void setText(Channel c, const std::string& text);
    void refuseTooLarge(Channel c);
    void showColor(ColorValue color);
    void applyText(Channel c);

    Prompter& prompter_;
    ApplyTarget target_;
    DescriptionTarget descriptionTarget_;
    std::string pickedDescription_;
    ColorValue pickedColor_ = 0;
    int slot_ = 0;
    ColorValue edit_ = 0;
    ColorValue preview_ = 0;
    std::array<int, 3> sliders_{};
    std::array<std::string, 3> texts_{"0", "0", "0"};
    std::array<std::string, 3> previous_{};
    std::array<size_t, 3> carets_{};
    int focus_ = -1;
    bool settingSlider_ = false; // the dialog sets a slider from a text box
    bool scrolling_ = false;     // a slider is being dragged
    bool refusing_ = false;      // the warning is up; leaving the box is not news
};

} // namespace tess
