// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/Shortcuts.h"

#include <QAction>
#include <QKeySequence>

#include "ui/app/MainWindow.h"

namespace tess::ui {

void addStandardShortcuts(MainWindow& w) {
    // The desktop's own keys where it names them; the common key where a
    // desktop leaves one out (some have no Save As or Quit key).
    struct Entry {
        const char* action;
        QKeySequence::StandardKey key;
        QKeySequence fallback;
    };
    const Entry entries[] = {
        {"mnuFileNew", QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnuFileOpen", QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuFileSave", QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuFileSaveAs", QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnuFilePrint", QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuFileClose", QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mnuFileExit", QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuHelpHelp", QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)},
    };
    // Undo and redo take the keys every editor answers to, whatever the desktop names.
    if (QAction* undo = w.action("mnuEditUndo"))
        undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    if (QAction* redo = w.action("mnuEditRedo"))
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The window's zoom: Ctrl++ (also Ctrl+= on keyboards where + needs Shift), Ctrl+- and Ctrl+0.
    if (QAction* in = w.action("mnuViewZoomIn"))
        in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    if (QAction* out = w.action("mnuViewZoomOut"))
        out->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    if (QAction* actual = w.action("mnuViewActualSize"))
        actual->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0)});
    for (const Entry& e : entries) {
        QAction* a = w.action(e.action);
        if (!a)
            continue;
        QList<QKeySequence> keys = QKeySequence::keyBindings(e.key);
        if (keys.isEmpty())
            keys << e.fallback;
        // A hidden entry's keys are quiet, as the entry is (Save with no project).
        a->setShortcuts(keys);
    }
}

} // namespace tess::ui
