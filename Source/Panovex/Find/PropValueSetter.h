#pragma once
// nsFind::Utils::PropValueSetter: an action that sets one property to one value. It leaves a
// property that is gone alone.

#include "Panovex/Find/Property.h"
#include "Panovex/Find/TrigAction.h"

#include <memory>
#include <utility>

namespace nsFind::Utils {

template <typename T> class PropValueSetter final : public ITrigAction
{
public:
    PropValueSetter(T value, nsProp::Property<T> *target)
        : m_value(std::move(value))
        , m_target(target)
        , m_lifetime(target ? target->Lifetime() : std::weak_ptr<bool>())
    {}

    void Run() override
    {
        const std::shared_ptr<bool> alive = m_lifetime.lock();
        if (alive && *alive)
            m_target->Set(m_value);
    }

private:
    T m_value;
    nsProp::Property<T> *m_target;
    std::weak_ptr<bool> m_lifetime;
};

} // namespace nsFind::Utils
