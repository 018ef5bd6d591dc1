#include "Corvalin/BoxLayouts/L6ItemRecordSet.h"

#include <new>

namespace kvx {

CL6ItemRecordSet::Ref CL6ItemRecordSet::Make(const Records &records)
{
    return Ref(new (std::nothrow) CL6ItemRecordSet(records));
}

void CL6ItemRecordSet::Ref::Reset() noexcept
{
    CL6ItemRecordSet *set = std::exchange(m_set, nullptr);
    if (set && --set->m_holds == 0)
        delete set;
}

const CL6ItemRecordSet::Records &CL6ItemRecordSet::None() noexcept
{
    static const Records none{};
    return none;
}

void CL6ItemRecordSet::Ref::Put(int slot, CDataUnknown *record)
{
    const auto at = static_cast<std::size_t>(slot);
    if (at >= l6records::slotCount || Slots()[at].Get() == record)
        return;
    if (!m_set || m_set->m_holds > 1) {
        Ref own = Make(Slots());
        if (!own)
            return;
        *this = std::move(own);
    }
    m_set->m_records[at] = record;
}

} // namespace kvx
