#pragma once
// nsFind::Utils::ValueCopierHandler: after every change of its source, sets the target to the
// same value (the text to find goes into the first criteria row's contents).

#include "Panovex/Find/BaseDelegate.h"

namespace nsFind::Utils {

template <typename T> class ValueCopierHandler final : public BaseDelegate<T>
{
public:
    ValueCopierHandler(nsProp::Property<T> *source, nsProp::Property<T> *target)
        : BaseDelegate<T>(source)
        , m_target(target)
    {}

    bool OnChanged(const T &, const T &newValue) override
    {
        if (m_target)
            m_target->Set(newValue);
        return true;
    }

private:
    nsProp::Property<T> *m_target;
};

} // namespace nsFind::Utils
