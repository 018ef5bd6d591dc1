#pragma once
// The item data the find pages' combo boxes hold: a comparison or an And/Or as its number, a
// field definition as its address (none: "Any Field").

#include <QtCore/QVariant>

#include <type_traits>

namespace nsFind::Utils {

template <typename T> QVariant ComboItemData(const T &value)
{
    if constexpr (std::is_pointer_v<T>)
        return QVariant::fromValue(reinterpret_cast<quintptr>(value));
    else
        return QVariant(static_cast<int>(value));
}

} // namespace nsFind::Utils
