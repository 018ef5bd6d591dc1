#pragma once

// The spacing a maker reads from its contour (layout units). Nearly every maker of a tree
// has the same nine values, so the makers share records kept by their arena instead of
// each holding its own copy: the passes read one record that stays in the cache, and every
// maker is smaller by the values. A maker that changes a value (a list's gap above its first
// box, a co-manager's least bottom spacing) first gets a record of its own.

#include "Tessarin/Layout/LayoutUnits.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <type_traits>

namespace kvx::nsLayout {

class CLayoutMaker;

struct SMakerSpacing
{
    /// The values without the owner.
    struct SValues
    {
        int top = 0;    ///< above the children's row, below the box's bottom allowance
        int bottom = 0; ///< below the stem's end, above the children
        int horizontal = 0;
        int vertical = 0;
        int groupDistance = 0;
        CSize sideAllowance;
        CSize bottomAllowance;
        /// Compared as bytes (nine ints, no padding): a few vector compares where the
        /// member-wise compare takes each value out of its register.
        bool SameAs(const SValues &other) const
        {
            return std::memcmp(this, &other, sizeof(SValues)) == 0;
        }
    };
    static_assert(std::has_unique_object_representations_v<SValues>);
    SValues values;
    /// The one maker that may change the record; none while it is shared.
    const CLayoutMaker *owner = nullptr;
};

/// The spacing of a maker that has not measured yet: all zero, shared by every tree.
inline constexpr SMakerSpacing noSpacing{};

class CMakerSpacings
{
public:
    /// Records come from `resource` (the run's arena) and go with it.
    explicit CMakerSpacings(std::pmr::memory_resource *resource)
        : m_resource(resource)
    {}
    CMakerSpacings(const CMakerSpacings &) = delete;
    CMakerSpacings &operator=(const CMakerSpacings &) = delete;

    /// A shared record with `values`: the one handed out last when it has them (nearly
    /// always), else one of the few handed out before, else a new one.
    const SMakerSpacing *Shared(const SMakerSpacing::SValues &values)
    {
        if (m_lastShared && m_lastShared->values.SameAs(values))
            return m_lastShared;
        return sharedAfterMiss(values);
    }
    /// A new record of `owner`'s own with `values`.
    SMakerSpacing *Own(const SMakerSpacing::SValues &values, const CLayoutMaker *owner);

private:
    const SMakerSpacing *sharedAfterMiss(const SMakerSpacing::SValues &values);

    static constexpr size_t recentCount = 8;
    std::pmr::memory_resource *m_resource;
    /// The shared records handed out last (a tree has few spacings, one per style in use).
    std::array<const SMakerSpacing *, recentCount> m_recent{};
    const SMakerSpacing *m_lastShared = nullptr; ///< the record handed out last
    size_t m_next = 0;                           ///< the entry a new record takes
};

} // namespace kvx::nsLayout
