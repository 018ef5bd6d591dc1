#include "ZentrelClient/Frame/FrameAccelerators.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtGui/QAction>

#include <array>

namespace kvx {
namespace {

constexpr std::array kStandardKeys{
    CFrameAccelerators::SKey{nmCommand::kFileNew, QKeySequence::New},
    CFrameAccelerators::SKey{nmCommand::kFileOpen, QKeySequence::Open},
    CFrameAccelerators::SKey{nmCommand::kFileSave, QKeySequence::Save},
    CFrameAccelerators::SKey{nmCommand::kFilePrint, QKeySequence::Print},
    CFrameAccelerators::SKey{nmCommand::kEditUndo, QKeySequence::Undo},
    CFrameAccelerators::SKey{nmCommand::kEditRedo, QKeySequence::Redo},
    CFrameAccelerators::SKey{nmCommand::kEditCut, QKeySequence::Cut},
    CFrameAccelerators::SKey{nmCommand::kEditCopy, QKeySequence::Copy},
    CFrameAccelerators::SKey{nmCommand::kEditPaste, QKeySequence::Paste},
    CFrameAccelerators::SKey{nmCommand::kEditClear, QKeySequence::Delete},
    CFrameAccelerators::SKey{nmCommand::kEditFind, QKeySequence::Find},
    CFrameAccelerators::SKey{nmCommand::kFontBold, QKeySequence::Bold},
    CFrameAccelerators::SKey{nmCommand::kFontItalic, QKeySequence::Italic},
    CFrameAccelerators::SKey{nmCommand::kFontUnderline, QKeySequence::Underline},
};

} // namespace

std::span<const CFrameAccelerators::SKey> CFrameAccelerators::Keys()
{
    return kStandardKeys;
}

void CFrameAccelerators::Install(CMainFrameBase &frame)
{
    for (const SKey &entry : kStandardKeys) {
        QAction *action = frame.CommandAction(entry.id);
        if (!action)
            continue;
        QList<QKeySequence> keys = QKeySequence::keyBindings(entry.key);
        // Redo is Ctrl+Y on every desktop (its menu item shows it), beside the desktop's key.
        if (const QKeySequence redo(Qt::CTRL | Qt::Key_Y);
            entry.id == nmCommand::kEditRedo && !keys.contains(redo))
            keys.prepend(redo);
        action->setShortcuts(keys);
        if (!frame.actions().contains(action))
            frame.addAction(action);
    }
    // F7 checks the spelling of the chart shown.
    if (QAction *spelling = frame.CommandAction(nmCommand::kSpelling)) {
        spelling->setShortcut(QKeySequence(Qt::Key_F7));
        if (!frame.actions().contains(spelling))
            frame.addAction(spelling);
    }
    // Until the route answers, a key whose command is not there does nothing.
    frame.Commands().UpdateKeyActions();
}

} // namespace kvx
