#pragma once
// nsProp::Property: one observable value of the find engine. Set tells every connected
// delegate before the value changes and after it changed, and only when the checker (none:
// every set) agrees that the new value is a change. Delegates are called in the order they
// connected, each at most once per set; one released while the others are told is
// skipped, and one connected meanwhile is first told of the next set, so a reaction that
// lets another reaction go never reaches a freed one. A set inside a reaction runs to its
// end first; the after-notifications give the value the property holds. The value itself is
// read with Value, which never notifies. A property destroyed while it notifies stops there.
// User-interface thread only.

#include "Panovex/Find/PropDelegate.h"
#include "Panovex/Find/ValueChangeChecker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace nsProp {

namespace Utils {

/// What a property applies to each delegate: the change before it happens, or after.
template <typename T> struct CDelegateFunctor
{
    const T *oldValue;
    const T *newValue;
    bool after;

    void operator()(IDelegate<T> *delegate) const
    {
        if (after)
            delegate->OnChanged(*oldValue, *newValue);
        else
            delegate->OnChanging(*oldValue, *newValue);
    }
};

} // namespace Utils

template <typename T> class Property
{
public:
    using Checker = std::shared_ptr<IValueChangeChecker<T>>;

    /// A property holding `initial`, with the standard checker unless another (or none) is
    /// given.
    explicit Property(T initial = T{}, Checker checker = StandardValueChecker<T>::Shared())
        : m_value(std::move(initial))
        , m_checker(std::move(checker))
    {}
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;
    /// Releases the checker; tells nobody.
    ~Property() { *m_alive = false; }

    const T &Value() const { return m_value; }

    void Set(const T &value)
    {
        if (m_checker && !m_checker->IsChange(m_value, value))
            return;
        const T proposed = value; // `value` may be a value a reaction changes
        const std::shared_ptr<bool> alive = m_alive;
        // Delegates hear of a change in the order they connected.
        Snapshot told(m_delegates.begin(), m_delegates.end());
        std::sort(told.begin(), told.end(),
                  [](const auto &a, const auto &b) { return a.second < b.second; });
        if (!notify(told, alive, m_value, proposed, false))
            return;
        const T old = m_value;
        m_value = proposed;
        notify(told, alive, old, m_value, true);
    }

    /// Connects `delegate` (once, however often it is added).
    void AddDelegate(IDelegate<T> *delegate)
    {
        if (delegate && m_delegates.find(delegate) == m_delegates.end())
            m_delegates.emplace(delegate, ++m_lastSerial);
    }
    void RemoveDelegate(IDelegate<T> *delegate) { m_delegates.erase(delegate); }
    std::size_t DelegateCount() const { return m_delegates.size(); }
    /// Expires with the property: a delegate that outlives it leaves it alone.
    std::weak_ptr<bool> Lifetime() const { return m_alive; }

private:
    using Snapshot = std::vector<std::pair<IDelegate<T> *, std::uint64_t>>;

    /// Tells every delegate of `told` that is still connected (by the same connection);
    /// false when the property went meanwhile.
    bool notify(const Snapshot &told, const std::shared_ptr<bool> &alive, const T &oldValue,
                const T &newValue, bool after)
    {
        const Utils::CDelegateFunctor<T> tell{&oldValue, &newValue, after};
        for (const auto &[delegate, serial] : told) {
            const auto at = m_delegates.find(delegate);
            if (at == m_delegates.end() || at->second != serial)
                continue;
            tell(delegate);
            if (!*alive)
                return false;
        }
        return true;
    }

    std::map<IDelegate<T> *, std::uint64_t> m_delegates;
    T m_value;
    Checker m_checker;
    std::uint64_t m_lastSerial = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace nsProp
