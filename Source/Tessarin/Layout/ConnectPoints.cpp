#include "Tessarin/Layout/ConnectPoints.h"

namespace kvx::nsLayout {

CConnectPointStack::CConnectPointStack(std::pmr::memory_resource *resource)
    : m_resource(resource)
    , m_blocks(resource)
{}

void CConnectPointStack::nextBlock()
{
    const size_t index = m_size / blockEntries;
    if (index == m_blocks.size()) {
        void *memory =
            m_resource->allocate(blockEntries * sizeof(SConnectPoints), alignof(SConnectPoints));
        m_blocks.push_back(static_cast<SConnectPoints *>(memory));
    }
    m_next = m_blocks[index];
    m_end = m_next + blockEntries;
}

} // namespace kvx::nsLayout
