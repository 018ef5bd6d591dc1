#pragma once
// nsProp::IValueChangeChecker: whether a proposed value of an observable value is a change.
// StandardValueChecker: the two values differ: numbers, enumerations, flags and raw pointers
// by value, shared pointers by the object they point to, texts case-sensitively.

#include <memory>

namespace nsProp {

template <typename T> class IValueChangeChecker
{
public:
    virtual ~IValueChangeChecker() = default;
    virtual bool IsChange(const T &current, const T &proposed) const = 0;
};

template <typename T> class StandardValueChecker final : public IValueChangeChecker<T>
{
public:
    bool IsChange(const T &current, const T &proposed) const override
    {
        return !(current == proposed);
    }
    /// The one checker of T that every property of T may share.
    static std::shared_ptr<IValueChangeChecker<T>> Shared()
    {
        static const std::shared_ptr<IValueChangeChecker<T>> checker =
            std::make_shared<StandardValueChecker<T>>();
        return checker;
    }
};

} // namespace nsProp
