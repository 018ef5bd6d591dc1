#include "Smorvale/Model/XObj.h"

namespace kvx {

CObj::~CObj() = default;

unsigned long CObj::AddRef()
{
    return static_cast<unsigned long>(m_refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

unsigned long CObj::Release()
{
    const std::int32_t remaining = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining != 0)
        return static_cast<unsigned long>(remaining);
    // Back to 1 before destroying, so that references the destructor takes and drops never
    // bring the count to zero a second time.
    m_refCount.fetch_add(1, std::memory_order_relaxed);
    delete this;
    return 0;
}

} // namespace kvx
