#pragma once
// nsFind::Utils::BaseDelegate: a delegate connected to one property from its construction to
// its destruction; both reactions do nothing and answer true. Derived delegates override one
// or both. A delegate should go before its property; one that outlives it (its owner let the
// property go first) leaves the property alone.

#include "Panovex/Find/Property.h"

#include <memory>
#include <utility>

namespace nsFind::Utils {

template <typename T> class BaseDelegate : public nsProp::IDelegate<T>
{
public:
    explicit BaseDelegate(nsProp::Property<T> *property)
        : m_property(property)
    {
        if (m_property) {
            m_lifetime = m_property->Lifetime();
            m_property->AddDelegate(this);
        }
    }
    BaseDelegate(const BaseDelegate &) = delete;
    BaseDelegate &operator=(const BaseDelegate &) = delete;
    ~BaseDelegate() override
    {
        if (nsProp::Property<T> *property = GetProperty())
            property->RemoveDelegate(this);
    }

    bool OnChanging(const T &, const T &) override { return true; }
    bool OnChanged(const T &, const T &) override { return true; }

    /// The property watched; none once it is gone.
    nsProp::Property<T> *GetProperty() const
    {
        const std::shared_ptr<bool> alive = m_lifetime.lock();
        return alive && *alive ? m_property : nullptr;
    }

private:
    nsProp::Property<T> *m_property;
    std::weak_ptr<bool> m_lifetime;
};

/// A delegate that reacts to one value of its property, given first to its constructor.
template <typename T> class BaseTrigger : public BaseDelegate<T>
{
public:
    BaseTrigger(T trigger, nsProp::Property<T> *property)
        : BaseDelegate<T>(property)
        , m_trigger(std::move(trigger))
    {}

    const T &Trigger() const { return m_trigger; }

protected:
    /// The state a trigger binder takes at its construction: its reaction to a change from
    /// the trigger value to the current one.
    const T &CurrentValue() const
    {
        nsProp::Property<T> *property = this->GetProperty();
        return property ? property->Value() : m_trigger;
    }

private:
    T m_trigger;
};

} // namespace nsFind::Utils
