#pragma once
// nsFind::Utils::WindowDisablerTrigger: enables or disables a window as its property reaches
// or leaves the trigger value: at the trigger the window is disabled when the flag is set
// (enabled when clear), leaving it does the opposite, other changes leave it. At its
// creation it sets the window's state from the current value. The window is watched: once it
// is gone the binder does nothing.

#include "Panovex/Find/BaseDelegate.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

template <typename T> class WindowDisablerTrigger final : public BaseTrigger<T>
{
public:
    WindowDisablerTrigger(T trigger, QWidget *window, nsProp::Property<T> *property,
                          bool disableAtTrigger)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_window(window)
        , m_disableAtTrigger(disableAtTrigger)
    {
        OnChanging(this->Trigger(), this->CurrentValue());
    }

    bool OnChanging(const T &oldValue, const T &newValue) override
    {
        if (!m_window)
            return true;
        if (newValue == this->Trigger())
            m_window->setEnabled(!m_disableAtTrigger);
        else if (oldValue == this->Trigger())
            m_window->setEnabled(m_disableAtTrigger);
        return true;
    }

private:
    QPointer<QWidget> m_window;
    bool m_disableAtTrigger;
};

} // namespace nsFind::Utils
