#include "Tessarin/Layout/BoundPool.h"

namespace kvx::nsLayout {

namespace {
// Blocks grow from 16 nodes to 64 Ki nodes, so that small outlines stay small and a run over
// a million boxes takes few allocations.
constexpr int firstBlockNodes = 16;
constexpr int largestBlockNodes = 65536;
} // namespace

SBoundNode *CBoundPool::Allocate()
{
    ++m_inUse;
    if (m_free) {
        SBoundNode *node = m_free;
        m_free = node->next;
        *node = SBoundNode();
        return node;
    }
    if (m_usedInLast == m_lastSize) {
        m_lastSize = m_lastSize == 0 ? firstBlockNodes
                                     : (m_lastSize < largestBlockNodes ? m_lastSize * 2
                                                                       : largestBlockNodes);
        m_blocks.push_back(std::make_unique<SBoundNode[]>(size_t(m_lastSize)));
        m_usedInLast = 0;
    }
    return &m_blocks.back()[size_t(m_usedInLast++)];
}

void CBoundPool::Release(SBoundNode *node)
{
    --m_inUse;
    node->next = m_free;
    m_free = node;
}

long CBoundPool::Capacity() const
{
    long total = 0;
    int size = firstBlockNodes;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        total += size;
        size = size < largestBlockNodes ? size * 2 : largestBlockNodes;
    }
    return total;
}

} // namespace kvx::nsLayout
