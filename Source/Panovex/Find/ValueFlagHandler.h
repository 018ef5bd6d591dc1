#pragma once
// nsFind::Utils::ValueFlagHandler: keeps a flag of its owner telling whether its property
// holds the trigger value. The flag is down while a change is told (whatever the value
// becomes), and up again after it when the new value is the trigger: a page remembers no
// focus that its own showing and hiding, or another page's, moves. At its creation it takes
// the current value.

#include "Panovex/Find/BaseDelegate.h"

namespace nsFind::Utils {

template <typename T> class ValueFlagHandler final : public BaseTrigger<T>
{
public:
    ValueFlagHandler(T trigger, nsProp::Property<T> *property, bool *flag)
        : BaseTrigger<T>(std::move(trigger), property)
        , m_flag(flag)
    {
        *m_flag = this->CurrentValue() == this->Trigger();
    }

    bool OnChanging(const T &, const T &) override
    {
        *m_flag = false;
        return true;
    }
    bool OnChanged(const T &, const T &newValue) override
    {
        *m_flag = newValue == this->Trigger();
        return true;
    }

private:
    bool *m_flag;
};

} // namespace nsFind::Utils
