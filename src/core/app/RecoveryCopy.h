// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery copy: written while the project has unsaved changes, removed by
// a completed Save, Close or Exit, and offered at the next start when the
// program did not get that far.
#include <chrono>
#include <functional>
#include <optional>

#include "app/AppState.h"
#include "model/RecoveryStore.h"

namespace tess {

class MainController;

class RecoveryCopy {
  public:
    explicit RecoveryCopy(MainController& app);

    // The one trigger: the chart changed. Cheap; the copy is written later.
    // Called for every edit the chart's door announces.
    void noteChartChanged() { chartChanged_ = true; }
    // The periodic chance to write the recovery copy: only after a change,
    // never during a mouse stroke, at most once per interval (a minute).
    void recoveryTick();
    // A completed Save or Close: nothing is left to recover.
    void discardRecoveryCopy();
    // At start-up: offers a copy left by a crash; true when the recovered
    // project is now open.
    bool offerRecovery();

    RecoveryStore& recoveryStore() { return store_; }
    using RecoveryClock = std::function<std::chrono::steady_clock::time_point()>;
    void setRecoveryClock(RecoveryClock clock) { clock_ = std::move(clock); }
    void setRecoveryInterval(std::chrono::steady_clock::duration d) { interval_ = d; }

  private:
    void setRecoveryCopyAside();

    MainController& app_;
    AppState& s_;
    RecoveryStore store_;
    bool chartChanged_ = false;
    RecoveryClock clock_ = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::duration interval_ = std::chrono::minutes(1);
    std::optional<std::chrono::steady_clock::time_point> lastWrite_;
};

} // namespace tess
