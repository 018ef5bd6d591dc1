#include "Tessarin/Layout/MakerSpacing.h"

#include <new>

namespace kvx::nsLayout {

SMakerSpacing *CMakerSpacings::Own(const SMakerSpacing::SValues &values, const CLayoutMaker *owner)
{
    void *memory = m_resource->allocate(sizeof(SMakerSpacing), alignof(SMakerSpacing));
    return new (memory) SMakerSpacing{values, owner};
}

const SMakerSpacing *CMakerSpacings::sharedAfterMiss(const SMakerSpacing::SValues &values)
{
    for (size_t i = 0; i < recentCount; ++i) {
        const SMakerSpacing *record = m_recent[i];
        if (record && record->values.SameAs(values)) {
            m_lastShared = record;
            return record;
        }
    }
    // More spacings than entries: the oldest entry makes room (its makers keep their record).
    const SMakerSpacing *record = Own(values, nullptr);
    m_lastShared = record;
    m_recent[m_next] = record;
    m_next = (m_next + 1) % recentCount;
    return record;
}

} // namespace kvx::nsLayout
