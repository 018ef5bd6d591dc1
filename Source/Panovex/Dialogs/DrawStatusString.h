#pragma once
// IDrawStatusString: how a dialog shows a hint in the status bar of the program's main window
// (its first pane) through the window it was opened from.

#include <QtCore/QString>

namespace kvx {

class IDrawStatusString
{
public:
    /// Shows `text` in the main window's status bar; nothing without a main window.
    virtual void DrawStatusString(const QString &text) = 0;

protected:
    ~IDrawStatusString() = default;
};

} // namespace kvx
