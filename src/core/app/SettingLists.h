// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setting lists: what the user changes there goes into the chart's
// settings through its door; and the lists as the settings or the stored
// defaults say.
#include <string>

#include "app/AppState.h"
#include "codec/ProjectFile.h"

namespace tess {

class MainController;

class SettingLists {
  public:
    explicit SettingLists(MainController& app);

    void comboSquares_Click();
    void comboStitches_Click();
    void comboRows_Click();
    void comboOrientation_Click();
    void comboScale_Click();
    void comboLineWidth_Click();
    void comboGrid_Click();
    void comboBrickOrientation_Click();
    void comboGridColor_Click();

    void applyLineWidth();
    // The chart's settings take what the lists and menus now show: the user
    // changed one, or the window was set up for a new or opened chart.
    void takeSettingsFromLists();
    // The lists, menu checks and captions as the chart's settings say.
    void showSettingsOnLists();
    // The lists as the stored defaults for a new chart say.
    void setListsFromDefaults();
    // chartSetup as the main window's lists show it.
    ChartSetup setupFromLists() const;
    // Selects the grid colour list item of gridColorName and runs its click.
    void selectStoredGridColor();
    // Inside a settings edit: records what a re-layout may change.
    void recordRelayout();
    bool has_data() const;

  private:
    void densityListChanged(ListState& list, const std::string& prompt, const std::string& title);

    MainController& app_;
    AppState& s_;
};

} // namespace tess
