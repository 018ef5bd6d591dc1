#pragma once
// nsFind::Utils::WindowShowerTrigger: shows or hides a window as its property reaches or
// leaves the trigger value: at the trigger the window is hidden when the flag is set (shown
// when clear), leaving it does the opposite, other changes leave it. At its creation it sets
// the window's state from the current value. The window is watched: once it
// is gone the binder does nothing.

#include "Panovex/Find/BaseDelegate.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

template <typename T> class WindowShowerTrigger final : public BaseTrigger<T>
{
public:
    WindowShowerTrigger(T trigger, QWidget *window, nsProp::Property<T> *property,
                          bool hideAtTrigger)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_window(window)
        , m_hideAtTrigger(hideAtTrigger)
    {
        OnChanging(this->Trigger(), this->CurrentValue());
    }

    bool OnChanging(const T &oldValue, const T &newValue) override
    {
        if (!m_window)
            return true;
        if (newValue == this->Trigger())
            m_window->setVisible(!m_hideAtTrigger);
        else if (oldValue == this->Trigger())
            m_window->setVisible(m_hideAtTrigger);
        return true;
    }

private:
    QPointer<QWidget> m_window;
    bool m_hideAtTrigger;
};

} // namespace nsFind::Utils
