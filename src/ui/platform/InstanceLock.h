// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One Tessarine per user: a lock file in the runtime (or temporary) folder.
#include <QLockFile>
#include <memory>

namespace tess::ui {

class InstanceLock {
  public:
    // lockPath empty: the user's runtime folder.
    explicit InstanceLock(const QString& lockPath = {});
    // True when no other instance holds the lock; the lock is kept until destruction.
    bool acquire();
    static QString defaultPath();

  private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace tess::ui
