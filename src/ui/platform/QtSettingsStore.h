// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings store as an INI file for the application "Tessarine"; sections
// are groups.
#include <QSettings>
#include <memory>

#include "model/SettingsStore.h"

namespace tess::ui {

class QtSettingsStore : public SettingsStore {
  public:
    // The user's own settings file.
    QtSettingsStore();
    // A settings file at an explicit path (tests, portable use).
    explicit QtSettingsStore(const QString& iniPath);

    std::string get(const std::string& section, const std::string& key,
                    const std::string& fallback) const override;
    void set(const std::string& section, const std::string& key, const std::string& value) override;
    void sync() { settings_->sync(); }
    QString fileName() const { return settings_->fileName(); }

  private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tess::ui
