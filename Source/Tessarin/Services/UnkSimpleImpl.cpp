#include "Tessarin/Services/UnkSimpleImpl.h"

namespace kvx {

std::int32_t CUnkSimpleImpl::QueryInterface(const QUuid &, void **object)
{
    if (object != nullptr)
        *object = nullptr;
    return kNotImplemented;
}

unsigned long CUnkSimpleImpl::AddRef()
{
    return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

unsigned long CUnkSimpleImpl::Release()
{
    const unsigned long count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

} // namespace kvx
