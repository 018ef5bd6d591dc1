#pragma once
// CFrameAccelerators: the main window's standard keys. New, Open, Save, Print, Undo, Redo,
// Cut, Copy, Paste, Delete and Find take the keys the desktop gives them
// (QKeySequence::StandardKey) on the window's command actions (Redo Ctrl+Y first, beside the
// desktop's own key), so a key goes the way of its command through the route; a command no
// level answers (not built yet) stays disabled, and its key then reaches the focused widget as
// an ordinary key.

#include <QtGui/QKeySequence>

#include <cstdint>
#include <span>

namespace kvx {

class CMainFrameBase;

class CFrameAccelerators
{
public:
    struct SKey
    {
        std::uint32_t id;
        QKeySequence::StandardKey key;
    };
    /// The commands and their standard keys.
    static std::span<const SKey> Keys();
    /// Puts the keys on the actions of `frame`'s commands.
    static void Install(CMainFrameBase &frame);
};

} // namespace kvx
