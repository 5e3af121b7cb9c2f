// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program with no window and no user: a chart made, laid out and saved by
// code. tessarine-file import makes its chart in one; the Import Image
// dialog lays out the new chart it previews in one, without touching the
// open project. Needs a QGuiApplication (the offscreen platform will do).
#include <string>

#include "app/AppState.h"
#include "app/MainController.h"
#include "model/QuietPrompter.h"
#include "model/SettingsStore.h"
#include "ui/platform/FolderPlatform.h"
#include "ui/platform/SheetSurfaces.h"

namespace tess::ui {

class HeadlessChart {
  public:
    // Files are written into folder; nothing is written until asked.
    explicit HeadlessChart(const std::string& folder);
    HeadlessChart(const HeadlessChart&) = delete;
    HeadlessChart& operator=(const HeadlessChart&) = delete;

    MainController& app() { return controller_; }
    AppState& state() { return state_; }
    // The first message the program would have shown, "" when none.
    const std::string& firstMessage() const { return prompter_.firstMessage; }

  private:
    AppState state_;
    MemorySettingsStore settings_;
    QuietPrompter prompter_;
    FolderPlatform platform_;
    SheetSurfaces surfaces_;
    BorderlessPrinter printer_;
    MainController controller_;
};

} // namespace tess::ui
