// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An export's file: written as a temporary file beside the target and renamed
// over it only once complete, so a failed or cut-short export never leaves a
// half-written file under the target's name (or spoils the one there).
#include <QString>
#include <QTemporaryFile>
#include <string>

namespace tess::ui {

class FileBeside {
  public:
    // Throws ProcessError when the folder does not exist or takes no file.
    explicit FileBeside(const std::string& target);
    // Where to write.
    QString path() const { return temp_.fileName(); }
    // Puts the written file in place of the target. Throws ProcessError when
    // nothing was written or the rename fails; the temporary file then goes.
    void commit();

  private:
    QString target_;
    QTemporaryFile temp_;
};

} // namespace tess::ui
