#pragma once
// nsFind::Utils::ChangePropertyHandler: runs the actions registered for a value, in the order
// they were registered, each time its property is about to take that value. An action added
// for the value the property holds runs at once.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/TrigAction.h"

#include <map>
#include <memory>
#include <vector>

namespace nsFind::Utils {

template <typename T> class ChangePropertyHandler final : public BaseDelegate<T>
{
public:
    explicit ChangePropertyHandler(nsProp::Property<T> *property)
        : BaseDelegate<T>(property)
    {}

    void AddAction(const T &value, std::shared_ptr<ITrigAction> action)
    {
        if (!action)
            return;
        m_actions.emplace(value, action);
        if (nsProp::Property<T> *property = this->GetProperty())
            if (property->Value() == value)
                action->Run();
    }

    bool OnChanging(const T &, const T &newValue) override
    {
        // The actions of this moment: one that a run adds waits for the next change.
        std::vector<std::shared_ptr<ITrigAction>> due;
        const auto [first, last] = m_actions.equal_range(newValue);
        for (auto at = first; at != last; ++at)
            due.push_back(at->second);
        for (const auto &action : due)
            action->Run();
        return true;
    }

private:
    std::multimap<T, std::shared_ptr<ITrigAction>> m_actions;
};

} // namespace nsFind::Utils
