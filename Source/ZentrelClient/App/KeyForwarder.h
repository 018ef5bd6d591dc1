#pragma once
// CKeyForwarder: the application's IDefaultEventHandler. A forwarded key is posted to the
// active chart view as a key press (QKeyEvent), so the view handles it in its own turn as a key
// typed into it; without an active chart view nothing is posted. Nothing in the program
// forwards keys through it yet (only its tests do).

#include "Panovex/Panels/IDefaultEventHandler.h"

#include <functional>

class QWidget;

namespace kvx {

class CKeyForwarder final : public IDefaultEventHandler
{
public:
    /// `activeView` answers the window of the active chart view, null without one.
    explicit CKeyForwarder(std::function<QWidget *()> activeView)
        : m_activeView(std::move(activeView))
    {}

    bool ForwardKeyDown(int key, int repeat, Qt::KeyboardModifiers modifiers) override;

private:
    std::function<QWidget *()> m_activeView;
};

} // namespace kvx
