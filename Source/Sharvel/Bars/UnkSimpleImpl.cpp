#include "Sharvel/Bars/UnkSimpleImpl.h"

namespace kvx::nmZTUI {

std::uint32_t CUnkSimpleImpl::QueryInterface(const void *, void **object)
{
    if (object)
        *object = nullptr;
    return kNotImplemented;
}

std::uint32_t CUnkSimpleImpl::Release()
{
    const std::uint32_t count = --m_nRefCount;
    if (count == 0)
        delete this;
    return count;
}

} // namespace kvx::nmZTUI
