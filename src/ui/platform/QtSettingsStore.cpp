// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/QtSettingsStore.h"

namespace tess::ui {
namespace {

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tessarine",
                                            "Tessarine")) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

std::string QtSettingsStore::get(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    const QVariant v = settings_->value(keyPath(section, key));
    if (!v.isValid())
        return fallback;
    return v.toString().toStdString();
}

void QtSettingsStore::set(const std::string& section, const std::string& key, const std::string& value) {
    settings_->setValue(keyPath(section, key), QString::fromStdString(value));
}

} // namespace tess::ui
