#pragma once
// nsFind::Utils::FocusSetterHandler: when its property reaches the trigger value, gives a
// window the keyboard focus; the owning page may name another window to focus. At its
// creation it acts when the current value is the trigger. Once the window is gone it does
// nothing.

#include "Panovex/Find/BaseDelegate.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

template <typename T> class FocusSetterHandler final : public BaseTrigger<T>
{
public:
    FocusSetterHandler(T trigger, nsProp::Property<T> *property, QWidget *window)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_window(window)
    {
        OnChanging(this->Trigger(), this->CurrentValue());
    }

    void SetWindow(QWidget *window) { m_window = window; }
    QWidget *Window() const { return m_window.data(); }

    bool OnChanging(const T &, const T &newValue) override
    {
        if (newValue == this->Trigger() && m_window)
            m_window->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace nsFind::Utils
