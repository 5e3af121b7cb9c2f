// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Grid menu's grid types and the Options menu: Show or Hide Grid and
// Legend, and the copy and move confirmations.
#include <string>

#include "app/AppState.h"

namespace tess {

class MainController;

class SettingMenus {
  public:
    explicit SettingMenus(MainController& app);

    void mnuGridSquare_Click();
    void mnuGridknitting_Click();
    void mnuGridBrick_Click();
    void mnuShowGrid_Click();
    void mnuOptionsHideLegend_Click();
    void mnuOptionsConfirmCopy_Click();
    void mnuOptionsConfirmMove_Click();

  private:
    void switchGridType(const std::string& newType);

    MainController& app_;
    AppState& s_;
};

} // namespace tess
