#pragma once
// F1 inside a panel that has a help topic of its own: the main window's F1 (its help index) is
// a shortcut, which Qt would run before the panel sees the key; a panel answers the shortcut's
// override with this, so the key comes to its keyPressEvent instead.

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>

namespace kvx {

/// Takes a shortcut override of a plain F1 (accepts the event and answers true); any other
/// event is left alone (false).
inline bool TakePanelHelpKey(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    event->accept();
    return true;
}

} // namespace kvx
