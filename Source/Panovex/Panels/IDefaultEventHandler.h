#pragma once
// IDefaultEventHandler: a key that a panel or dialog does not take itself handed on to the
// chart window the user works in, as if it had been pressed there. The panels find the face
// through the application's service context (XChartApp::Services()). No panel or dialog of the
// program calls it yet: the application registers it, and only its tests forward keys.

#include <QtCore/Qt>

namespace kvx {

class IDefaultEventHandler
{
public:
    /// Posts the key press `key` (a Qt::Key), with `repeat` presses and the modifier keys
    /// `modifiers`, to the active chart view, when there is one. Always false: the key counts
    /// as not handled by the caller's window.
    virtual bool ForwardKeyDown(int key, int repeat, Qt::KeyboardModifiers modifiers) = 0;

protected:
    ~IDefaultEventHandler() = default;
};

} // namespace kvx
