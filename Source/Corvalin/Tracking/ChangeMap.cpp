#include "Corvalin/Tracking/ChangeMap.h"

#include "Corvalin/Undo/Doing.h"

#include <cstring>

namespace kvx {

namespace change_map_impl {

/// Compares two values by their little-endian bytes as unsigned bytes: -1, 0 or 1.
template <class T> int compareBytes(T a, T b)
{
    unsigned char left[sizeof(T)];
    unsigned char right[sizeof(T)];
    std::memcpy(left, &a, sizeof(T));
    std::memcpy(right, &b, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

} // namespace change_map_impl

bool CChangeMap::SKeyOrder::operator()(const SKey &a, const SKey &b) const
{
    using change_map_impl::compareBytes;
    // The larger key first.
    if (const int c = compareBytes(a.property, b.property); c != 0)
        return c > 0;
    if (const int c = compareBytes(reinterpret_cast<std::uintptr_t>(a.object),
                                   reinterpret_cast<std::uintptr_t>(b.object));
        c != 0)
        return c > 0;
    return compareBytes(a.operation, b.operation) > 0;
}

void CChangeMap::Add(CDoing *step)
{
    ChangedValues changes;
    if (!CDoing::GetChangedValues(step, changes, drfOld | drfNew))
        return;
    for (auto &[key, values] : changes) {
        SMemberChanges &entry = m_entries[SKey{key.tag, key.object, key.kind}];
        if (!entry.oldData)
            entry.oldData = std::move(values.oldData);
        if (values.newData)
            entry.newData = std::move(values.newData);
    }
}

} // namespace kvx
