#pragma once
// nsProp::IDelegate: what follows one observable value (a window's state, another setting, a
// watcher that rebuilds): it is told before the value changes and after, with the old value
// first. The answers are not used.

namespace nsProp {

template <typename T> class IDelegate
{
public:
    virtual bool OnChanging(const T &oldValue, const T &newValue) = 0;
    virtual bool OnChanged(const T &oldValue, const T &newValue) = 0;
    virtual ~IDelegate() = default;
};

} // namespace nsProp
