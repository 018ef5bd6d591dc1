#pragma once
// nsFind::Utils::ReactionDelegate: a delegate that hands each new value of its property to a
// function after the change (told of the current value at once when asked). The find pages
// keep their own reactions in these.

#include "Panovex/Find/BaseDelegate.h"

#include <functional>
#include <memory>
#include <utility>

namespace nsFind::Utils {

template <typename T> class ReactionDelegate final : public BaseDelegate<T>
{
public:
    using Reaction = std::function<void(const T &)>;

    ReactionDelegate(nsProp::Property<T> *property, Reaction reaction, bool now)
        : BaseDelegate<T>(property)
        , m_reaction(std::move(reaction))
    {
        if (now && m_reaction)
            if (nsProp::Property<T> *watched = this->GetProperty())
                m_reaction(watched->Value());
    }

    bool OnChanged(const T &, const T &newValue) override
    {
        if (m_reaction)
            m_reaction(newValue);
        return true;
    }

private:
    Reaction m_reaction;
};

} // namespace nsFind::Utils
