// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/HeadlessChart.h"

#include "app/Settings.h"
#include "legend/DefaultLegend.h"

namespace tess::ui {

HeadlessChart::HeadlessChart(const std::string& folder)
    : platform_(folder), controller_(state_, settings_, prompter_, platform_, surfaces_, printer_) {
    // What start-up gives a program, without the data folder it would make.
    setDefaultLegend(state_);
    state_.documentsFolder = folder;
    readSettings(state_, settings_);
}

} // namespace tess::ui
