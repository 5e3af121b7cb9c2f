// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/FileBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

#include "model/ProcessError.h"

namespace tess::ui {
namespace {

[[noreturn]] void fail(const std::string& why) {
    throw ProcessError(err::PathFileAccessError, why);
}

} // namespace

FileBeside::FileBeside(const std::string& target) : target_(QString::fromStdString(target)) {
    const QFileInfo info(target_);
    if (!info.absoluteDir().exists())
        fail("the folder " + info.absolutePath().toStdString() + " does not exist");
    temp_.setFileTemplate(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    temp_.setAutoRemove(true);
    if (!temp_.open())
        fail("cannot write in " + info.absolutePath().toStdString());
    temp_.close();
}

void FileBeside::commit() {
    if (QFileInfo(path()).size() <= 0)
        fail("nothing was written");
    // A new file gets the permissions the user's umask gives any file,
    // not the temporary file's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path()).constData(), 0666 & ~mask);
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(path()).constData(), QFile::encodeName(target_).constData()) != 0)
        fail("cannot write " + target_.toStdString());
    temp_.setAutoRemove(false);
}

} // namespace tess::ui
