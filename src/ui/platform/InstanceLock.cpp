// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace tess::ui {

InstanceLock::InstanceLock(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath.isEmpty() ? defaultPath() : lockPath)) {}

QString InstanceLock::defaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + "/tessarine.lock";
}

bool InstanceLock::acquire() {
    // A lock left by a crashed instance is taken over (QLockFile checks the pid).
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

} // namespace tess::ui
