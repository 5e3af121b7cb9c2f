// SPDX-License-Identifier: GPL-3.0-or-later
// GUI tests run offscreen with scripted dialogs; nothing here waits for a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    // Set before QApplication exists: test discovery runs this binary at build
    // time, where CTest's environment does not apply.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
