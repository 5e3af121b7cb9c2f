// SPDX-License-Identifier: GPL-3.0-or-later
// GUI tests run offscreen with scripted dialogs; nothing here waits for a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "ui/platform/WindowFonts.h"

int main(int argc, char** argv) {
    // Set before QApplication exists: test discovery runs this binary at build
    // time, where CTest's environment does not apply.
    // A run that names its own offscreen screens (a config file) keeps them.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // As the program does at start-up.
    tess::ui::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
