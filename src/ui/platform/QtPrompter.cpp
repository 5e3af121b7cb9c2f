// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/QtPrompter.h"

#include <limits>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace tess::ui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A folder that is not there would show its parent with the folder's name
// typed in as the file name; the home folder is always there.
QString existingFolder(const std::string& folder) {
    const QString f = q(folder);
    return !f.isEmpty() && QFileInfo(f).isDir() ? f : QDir::homePath();
}

} // namespace

QString qtFilter(const std::string& filter) {
    // Pairs of "description|pattern"; Qt wants "description (patterns)".
    QStringList parts = q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        if (!desc.contains('('))
            desc += " (" + parts[i + 1].replace(';', ' ') + ")";
        out << desc;
    }
    return out.join(";;");
}

MsgAnswer QtPrompter::message(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(q(title));
    box.setText(q(text));
    switch (icon) {
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Cancel;
    }
}

bool QtPrompter::inputText(const std::string& prompt, const std::string& title, std::string& text) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(q(title));
    dialog.setLabelText(q(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    // A line edit stops at 32767 characters without a word; the callers check
    // the length themselves and say so.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
    dialog.setTextValue(q(text));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue().toStdString();
    return true;
}

std::string QtPrompter::openFile(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, q(request.title), existingFolder(request.initialFolder),
                       qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.initialName.empty())
        dialog.selectFile(q(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return "";
    return dialog.selectedFiles().first().toStdString();
}

std::string QtPrompter::saveFile(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, q(request.title), existingFolder(request.initialFolder),
                       qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks its own replace question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.initialName.empty())
        dialog.selectFile(q(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return "";
    QString chosen = dialog.selectedFiles().first();
    // A name typed without an ending takes the chosen filter's, so picking
    // "Tessarine chart" saves a document.
    const QString filter = dialog.selectedNameFilter();
    const int star = filter.indexOf("*.");
    if (star >= 0 && !QFileInfo(chosen).fileName().contains('.')) {
        QString ending = filter.mid(star + 1);
        ending = ending.left(ending.indexOf(QRegularExpression("[ );]")));
        chosen += ending;
    }
    return chosen.toStdString();
}

std::string QtPrompter::chooseFolder(const std::string& title, const std::string& startFolder) {
    return QFileDialog::getExistingDirectory(parent_, q(title), existingFolder(startFolder)).toStdString();
}

} // namespace tess::ui
