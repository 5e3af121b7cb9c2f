// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-user settings addressed by section and key; every value is text.
#include <map>
#include <string>
#include <utility>

namespace tess {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or fallback when the key is missing.
    virtual std::string get(const std::string& section, const std::string& key,
                            const std::string& fallback) const = 0;
    virtual void set(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// An in-memory store for tests and for running without a settings file.
class MemorySettingsStore : public SettingsStore {
  public:
    std::string get(const std::string& section, const std::string& key,
                    const std::string& fallback) const override {
        auto it = values_.find({section, key});
        return it == values_.end() ? fallback : it->second;
    }
    void set(const std::string& section, const std::string& key, const std::string& value) override {
        values_[{section, key}] = value;
    }
    bool has(const std::string& section, const std::string& key) const {
        return values_.count({section, key}) != 0;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

} // namespace tess
