#include "ui/platform/QtPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tess::ui {

std::string QtPlatform::documentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    return docs.toStdString();
}

std::string QtPlatform::appDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

bool QtPlatform::folderExists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }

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

}  // namespace tess::ui
