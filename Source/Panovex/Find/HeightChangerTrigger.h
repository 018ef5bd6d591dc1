#pragma once
// nsFind::Utils::HeightChangerTrigger: when its property reaches the trigger value, gives the
// find window's container a height (dialog units); leaving the value does nothing. At its
// creation it acts when the current value is the trigger. A container that is a window is
// watched: once it is gone the binder does nothing.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/FindSettingsContainer.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace nsFind::Utils {

template <typename T> class HeightChangerTrigger final : public BaseTrigger<T>
{
public:
    HeightChangerTrigger(T trigger, int height, nsProp::Property<T> *property,
                         IFindSettingsContainer *container)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_container(container)
        , m_window(dynamic_cast<QObject *>(container))
        , m_isWindow(m_window != nullptr)
        , m_height(height)
    {
        OnChanging(this->Trigger(), this->CurrentValue());
    }

    bool OnChanging(const T &, const T &newValue) override
    {
        if (newValue == this->Trigger() && m_container && (!m_isWindow || m_window))
            m_container->SetHeight(m_height);
        return true;
    }

private:
    IFindSettingsContainer *m_container;
    QPointer<QObject> m_window;
    bool m_isWindow;
    int m_height;
};

} // namespace nsFind::Utils
