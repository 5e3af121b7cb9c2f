// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "BuildInfo.h"

namespace tess::ui {

std::string QtPlatform::documentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return docs.toStdString();
}

std::string QtPlatform::homeFolder() {
    return QDir::homePath().toStdString();
}

std::string QtPlatform::appDataFolder() {
    // Unlike the per-user application data folder elsewhere, ~/.local/share
    // need not exist on a fresh account; the program's folder goes below it.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.isEmpty())
        QDir().mkpath(base);
    return base.toStdString();
}

bool QtPlatform::folderExists(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

bool QtPlatform::createFolder(const std::string& path) {
    // One level only: the parent must already be there.
    return QDir().mkdir(QString::fromStdString(path));
}

bool QtPlatform::fileExists(const std::string& path) {
    QFileInfo info(QString::fromStdString(path));
    return info.exists() && info.isFile();
}

bool QtPlatform::isReadOnlyFile(const std::string& path) {
    QFileInfo info(QString::fromStdString(path));
    return info.exists() && info.isFile() && !info.isWritable();
}

std::string QtPlatform::programFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtPlatform::sharedDataFolder() {
    // Found from the program's own place, so an installation under any prefix
    // (~/.local, /usr, a scratch folder) finds its own files.
    const QString folder = QCoreApplication::applicationDirPath() + "/" + kDataFolderFromProgram;
    return QDir::cleanPath(folder).toStdString();
}

bool QtPlatform::openDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace tess::ui
