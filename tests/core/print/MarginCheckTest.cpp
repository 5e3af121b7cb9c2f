// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "print/MarginCheck.h"

namespace tess::test {
namespace {

TEST(VerifyMargin, OffsetsAndNumbersSetTheMinimum) {
    struct Case {
        double offX, offY;
        bool numbers;
        float topBottom, leftRight;
        float minTB, minLR;
        bool tbSmall, lrSmall;
    } cases[] = {
        // 100 device units = 240 twips; "00" is 96 twips wide and high.
        {100, 100, true, 0.5f, 0.5f, 336 / 1440.f, 336 / 1440.f, false, false},
        {100, 100, true, 0.2f, 0.2f, 336 / 1440.f, 336 / 1440.f, true, true},
        {100, 0, false, 0.1f, 0.1f, 0, 240 / 1440.f, false, true},
        {0, 0, false, 0, 0, 0, 0, false, false}, // a brick chart on a borderless printer
        {-5, -5, true, 0.0667f, 0.0667f, 96 / 1440.f, 96 / 1440.f, false, false},
    };
    for (const Case& c : cases) {
        FakePrinter printer;
        ScriptedPrompter prompter;
        printer.offsetX = c.offX;
        printer.offsetY = c.offY;
        MarginCheck r{c.topBottom, c.leftRight, 1, 1, 9, 9};
        verify_margin(r, printer, prompter, true, c.numbers);
        EXPECT_NEAR(r.minTopBottom, c.minTB, 1e-6) << c.offX;
        EXPECT_NEAR(r.minLeftRight, c.minLR, 1e-6) << c.offX;
        EXPECT_EQ(r.topBottomTooSmall != 0, c.tbSmall) << c.offX << " " << c.topBottom;
        EXPECT_EQ(r.leftRightTooSmall != 0, c.lrSmall) << c.offX << " " << c.leftRight;
        EXPECT_TRUE(printer.landscape);
    }
}

TEST(VerifyMargin, NoPrinterLeavesTheFlagsCleared) {
    FakePrinter printer;
    printer.present = false;
    ScriptedPrompter prompter;
    prompter.expectMessage(
        "Process Error:\n482   Printer error\nThis Error might occur if a Default Printer driver "
        "does not exist for your computer.",
        "modTestMargins [verify_margin]", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    MarginCheck r{0, 0, -1, -1, 5, 5};
    verify_margin(r, printer, prompter, false, true);
    EXPECT_EQ(r.topBottomTooSmall, 0);
    EXPECT_EQ(r.leftRightTooSmall, 0);
    EXPECT_EQ(r.minTopBottom, 0);
}

TEST(MarginErrorText, SentencesForEachFlag) {
    const std::string tb =
        "The Top-Bottom margin setting of your Project is outside your Default Printer margins.";
    const std::string lr =
        "The Left-Right margin setting of your Project is outside your Default Printer margins.";
    const std::string tail =
        "\r\n\r\nThe above margin error(s) will cause unpredicable results when printing.\r\n"
        "To correct this error change the appropriate margin(s).";
    MarginCheck r;
    EXPECT_EQ(marginErrorText(r), "");
    r.topBottomTooSmall = -1;
    EXPECT_EQ(marginErrorText(r), tb + tail);
    r.leftRightTooSmall = -1;
    EXPECT_EQ(marginErrorText(r), tb + "\r\n\r\n" + lr + tail);
    r.topBottomTooSmall = 0;
    EXPECT_EQ(marginErrorText(r), lr + tail);
}

} // namespace
} // namespace tess::test
