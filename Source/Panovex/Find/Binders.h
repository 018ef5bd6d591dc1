#pragma once
// nsFind::Utils::Binders: the delegates of one owner (a find page, the find window, a
// settings object): kept by shared pointer until the owner goes or clears them, when each
// disconnects from its property.

#include "Panovex/Find/ReactionDelegate.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace nsFind::Utils {

class Binders
{
public:
    Binders() = default;
    Binders(const Binders &) = delete;
    Binders &operator=(const Binders &) = delete;
    ~Binders() { Clear(); }

    /// Keeps `delegate` until Clear.
    template <typename D> D *Keep(std::shared_ptr<D> delegate)
    {
        D *kept = delegate.get();
        m_kept.push_back(std::move(delegate));
        return kept;
    }
    /// Makes a delegate of type D from `args` and keeps it.
    template <typename D, typename... A> D *Make(A &&...args)
    {
        return Keep(std::make_shared<D>(std::forward<A>(args)...));
    }
    /// Hands each new value of `property` to `reaction` (with `now`, its value at once).
    template <typename T>
    void React(nsProp::Property<T> &property, typename ReactionDelegate<T>::Reaction reaction,
               bool now = true)
    {
        Make<ReactionDelegate<T>>(&property, std::move(reaction), now);
    }
    void Clear()
    {
        std::vector<std::shared_ptr<void>> kept;
        kept.swap(m_kept);
        kept.clear(); // each delegate disconnects as it goes
    }
    std::size_t Count() const { return m_kept.size(); }

private:
    std::vector<std::shared_ptr<void>> m_kept;
};

} // namespace nsFind::Utils
