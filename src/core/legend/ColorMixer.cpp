// SPDX-License-Identifier: GPL-3.0-or-later
#include "legend/ColorMixer.h"

#include <algorithm>
#include <cctype>

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "render/Color.h"

namespace tess {

// White, black and the dialog's default colours, then a pale green and a grey.
const std::array<ColorValue, 12> kColorPresets{
    rgbValue(255, 255, 255), rgbValue(0, 0, 0),     rgbValue(255, 0, 0),     rgbValue(255, 192, 128),
    rgbValue(255, 255, 0),   rgbValue(0, 255, 0),   rgbValue(0, 0, 255),     rgbValue(192, 0, 192),
    rgbValue(255, 192, 255), rgbValue(128, 128, 0), rgbValue(192, 220, 192), rgbValue(192, 192, 192),
};

namespace {
constexpr int kBackspace = 8;
} // namespace

double ColorMixer::numberOf(const std::string& text) {
    size_t k = 0;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+'))
        negative = text[k++] == '-';
    double n = 0;
    for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k)
        n = std::min(n * 10 + (text[k] - '0'), 1e300);
    return negative ? -n : n;
}

int ColorMixer::component(Channel c) const {
    return static_cast<int>(std::clamp(numberOf(texts_[c]), 0.0, 255.0));
}

void ColorMixer::open(int slot, ColorValue current, ApplyTarget target) {
    slot_ = slot;
    edit_ = current;
    target_ = std::move(target);
    iniColorForm();
}

void ColorMixer::iniColorForm() {
    showColor(edit_);
}

void ColorMixer::presetClicked(int well) {
    if (well < 0 || well >= static_cast<int>(kColorPresets.size()))
        return;
    showColor(kColorPresets[well]);
}

void ColorMixer::libraryColourPicked(ColorValue color, const std::string& description) {
    showColor(color);
    pickedColor_ = color;
    pickedDescription_ = description;
}

void ColorMixer::showColor(ColorValue color) {
    preview_ = color;
    const int parts[3] = {redOf(color), greenOf(color), blueOf(color)};
    // Setting a slider raises its Change when the value moves; then the boxes.
    for (int c = 0; c < 3; ++c)
        if (sliders_[c] != parts[c])
            sliderChange(static_cast<Channel>(c), parts[c]);
    for (int c = 0; c < 3; ++c)
        setText(static_cast<Channel>(c), std::to_string(parts[c]));
}

void ColorMixer::setText(Channel c, const std::string& text) {
    carets_[c] = text.size();
    if (texts_[c] == text)
        return;
    textChange(c, text);
}

void ColorMixer::sliderChange(Channel c, int value) {
    sliders_[c] = std::clamp(value, 0, 255);
    if (settingSlider_)
        return;
    setText(c, std::to_string(sliders_[c]));
}

void ColorMixer::sliderScroll(Channel c, int value) {
    sliders_[c] = std::clamp(value, 0, 255);
    if (settingSlider_)
        return;
    scrolling_ = true;
    int parts[3] = {component(Red), component(Green), component(Blue)};
    parts[c] = sliders_[c];
    preview_ = rgbValue(parts[0], parts[1], parts[2]);
    scrolling_ = false;
}

bool ColorMixer::keyPress(Channel c, int keyCode) {
    if (scrolling_)
        return true;
    const bool accepted = keyCode == kBackspace || (keyCode >= '0' && keyCode <= '9');
    previous_[c] = texts_[c];
    return accepted;
}

void ColorMixer::textChange(Channel c, const std::string& text) {
    texts_[c] = text;
    if (scrolling_)
        return;
    const double n = numberOf(text);
    if (n > 256) {
        refuseTooLarge(c);
        return;
    }
    if (n == 256) {
        // The sliders and a colour component end at 255: so does the box.
        texts_[c] = "255";
        carets_[c] = texts_[c].size();
    }
    applyText(c);
}

void ColorMixer::applyText(Channel c) {
    settingSlider_ = true;
    const int value = component(c);
    if (sliders_[c] != value)
        sliderChange(c, value);
    settingSlider_ = false;
    preview_ = rgbValue(sliders_[Red], component(Green), component(Blue));
}

void ColorMixer::refuseTooLarge(Channel c) {
    focus_ = c;
    refusing_ = true;
    prompter_.message("Color Value cannot exceed 256", "Customize Color", MsgIcon::Exclamation,
                      MsgButtons::Ok);
    refusing_ = false;
    texts_[c] = previous_[c];
    carets_[c] = texts_[c].size();
    // Putting the previous text back is a change of its own.
    if (numberOf(texts_[c]) <= 255)
        applyText(c);
}

void ColorMixer::lostFocus(Channel c) {
    if (scrolling_ || refusing_)
        return;
    const double n = numberOf(texts_[c]);
    if (n > 256)
        refuseTooLarge(c);
    else if (texts_[c].empty() || n == 0)
        setText(c, "0");
}

void ColorMixer::cmdApply_Click() {
    try {
        edit_ = preview_;
        if (target_)
            target_(slot_, preview_);
        if (descriptionTarget_ && !pickedDescription_.empty() && preview_ == pickedColor_)
            descriptionTarget_(slot_, pickedDescription_);
    } catch (const std::exception& e) {
        prompter_.processError(err::InvalidPropertyValue, e.what(),
                               processErrorTitle("frmColor", "cmdApply_Click"));
    }
}

} // namespace tess
