// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPrompter.h"
#include "legend/ColorMixer.h"
#include "render/Color.h"

namespace tess::test {
namespace {

using C = ColorMixer::Channel;

struct Mixer {
    Mixer() {
        mixer.open(3, rgbValue(128, 64, 32), [this](int slot, ColorValue c) {
            applied.push_back({slot, c});
        });
    }
    // Types one key the way a text box does: the filter, then the change.
    void type(C c, char key) {
        if (mixer.keyPress(c, key))
            mixer.textChange(
                c, key == 8 ? mixer.text(c).substr(0, mixer.text(c).size() - (mixer.text(c).empty() ? 0 : 1))
                            : mixer.text(c) + key);
    }
    void typeText(C c, const std::string& keys) {
        for (char k : keys)
            type(c, k);
    }
    ScriptedPrompter prompter;
    ColorMixer mixer{prompter};
    std::vector<std::pair<int, ColorValue>> applied;
};

void expectShows(const ColorMixer& m, int r, int g, int b) {
    EXPECT_EQ(m.slider(C::Red), r);
    EXPECT_EQ(m.slider(C::Green), g);
    EXPECT_EQ(m.slider(C::Blue), b);
    EXPECT_EQ(m.text(C::Red), std::to_string(r));
    EXPECT_EQ(m.text(C::Green), std::to_string(g));
    EXPECT_EQ(m.text(C::Blue), std::to_string(b));
    EXPECT_EQ(m.lblNew(), rgbValue(r, g, b));
}

TEST(ColorMixer, OpeningSplitsTheSlotColour) {
    Mixer f;
    EXPECT_EQ(f.mixer.lblNum(), 3);
    EXPECT_EQ(f.mixer.lblEdit(), rgbValue(128, 64, 32));
    expectShows(f.mixer, 128, 64, 32);

    // Presets: twelve wells, the dialog defaults first.
    EXPECT_EQ(kColorPresets[0], 16777215);
    EXPECT_EQ(kColorPresets[9], 32896);
    EXPECT_EQ(kColorPresets[10], rgbValue(192, 220, 192));
    f.mixer.presetClicked(7);
    expectShows(f.mixer, 192, 0, 192);
    EXPECT_EQ(f.mixer.lblEdit(), rgbValue(128, 64, 32)); // only Apply moves the slot's box
}

TEST(ColorMixer, KeyFilterTakesDigitsAndBackspaceOnly) {
    Mixer f;
    for (int key : {int('a'), int('-'), int(' '), int('.'), 22 /* Ctrl+V */}) {
        EXPECT_FALSE(f.mixer.keyPress(C::Red, key)) << key;
        EXPECT_EQ(f.mixer.previous(C::Red), "128");
    }
    EXPECT_TRUE(f.mixer.keyPress(C::Red, 8));
    EXPECT_TRUE(f.mixer.keyPress(C::Red, '0'));
    f.typeText(C::Red, "\b\b");
    EXPECT_EQ(f.mixer.text(C::Red), "1");
    EXPECT_EQ(f.mixer.slider(C::Red), 1);
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(1, 64, 32));
    f.typeText(C::Red, "x9");
    EXPECT_EQ(f.mixer.text(C::Red), "19");
    EXPECT_EQ(f.mixer.previous(C::Red), "1");
}

TEST(ColorMixer, TooLargeAValueIsRefusedAndThePreviousTextComesBack) {
    Mixer f;
    f.typeText(C::Green, "\b\b"); // "64" -> ""
    f.typeText(C::Green, "30");
    EXPECT_EQ(f.mixer.slider(C::Green), 30);
    f.prompter.expectMessage("Color Value cannot exceed 256", "Customize Color", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Exclamation);
    f.type(C::Green, '0');
    EXPECT_EQ(f.mixer.text(C::Green), "30");
    EXPECT_EQ(f.mixer.caret(C::Green), 2u);
    EXPECT_EQ(f.mixer.focusBox(), C::Green);
    EXPECT_EQ(f.mixer.slider(C::Green), 30);
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(128, 30, 32));

    // Text that arrives without keys (pasted) is checked the same way.
    f.prompter.expectMessage("Color Value cannot exceed 256", "Customize Color", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Exclamation);
    f.mixer.textChange(C::Green, "999");
    EXPECT_EQ(f.mixer.text(C::Green), "30");
    EXPECT_TRUE(f.prompter.done());
}

TEST(ColorMixer, TwoHundredFiftySixIsTheTopOfTheScale) {
    Mixer f;
    f.typeText(C::Green, "\b\b256");
    EXPECT_EQ(f.mixer.text(C::Green), "255");
    EXPECT_EQ(f.mixer.slider(C::Green), 255);
    // Green stays green: nothing spills into blue.
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(128, 255, 32));
}

TEST(ColorMixer, AnEmptiedBoxBecomesZeroWhenLeft) {
    Mixer f;
    f.typeText(C::Blue, "\b\b");
    EXPECT_EQ(f.mixer.text(C::Blue), "");
    f.mixer.lostFocus(C::Blue);
    EXPECT_EQ(f.mixer.text(C::Blue), "0");
    EXPECT_EQ(f.mixer.slider(C::Blue), 0);
    f.typeText(C::Blue, "00");
    f.mixer.lostFocus(C::Blue);
    EXPECT_EQ(f.mixer.text(C::Blue), "0");
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(128, 64, 0));
}

TEST(ColorMixer, SlidersAndBoxesDoNotFeedBack) {
    Mixer f;
    // A box sets its slider without the slider rewriting the box.
    f.typeText(C::Red, "\b\b\b007");
    EXPECT_EQ(f.mixer.text(C::Red), "007");
    EXPECT_EQ(f.mixer.slider(C::Red), 7);
    EXPECT_FALSE(f.mixer.sliderGuard());

    // Dragging moves the preview only; the box follows when the drag ends.
    f.mixer.sliderScroll(C::Green, 200);
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(7, 200, 32));
    EXPECT_EQ(f.mixer.text(C::Green), "64");
    EXPECT_FALSE(f.mixer.scrollGuard());
    f.mixer.sliderChange(C::Green, 200);
    EXPECT_EQ(f.mixer.text(C::Green), "200");
    EXPECT_EQ(f.mixer.caret(C::Green), 3u);
    EXPECT_EQ(f.mixer.lblNew(), rgbValue(7, 200, 32));
}

TEST(ColorMixer, ApplyWritesTheSlotAndTheLastApplyWins) {
    Mixer f;
    f.mixer.presetClicked(2);
    f.mixer.cmdApply_Click();
    f.mixer.presetClicked(6);
    f.mixer.cmdApply_Click();
    ASSERT_EQ(f.applied.size(), 2u);
    EXPECT_EQ(f.applied[0], (std::pair<int, ColorValue>{3, 255}));
    EXPECT_EQ(f.applied[1], (std::pair<int, ColorValue>{3, 16711680}));
    EXPECT_EQ(f.mixer.lblEdit(), 16711680);
}

TEST(ColorMixer, NumbersAreTheLeadingDigits) {
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"12abc", 12}, {"  7", 7}, {"abc", 0}, {"300", 300}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(ColorMixer::numberOf(text), n) << text;
}

} // namespace
} // namespace tess::test
