#include "Tessarin/Layout/BoundPool.h"

#include <new>

namespace kvx::nsLayout {

namespace {
// Blocks grow from 16 nodes to 64 Ki nodes, so that small outlines stay small and a run over
// a million boxes takes few allocations.
constexpr int firstBlockNodes = 16;
constexpr int largestBlockNodes = 65536;

size_t boundPoolBlockBytes(int nodes)
{
    return size_t(nodes) * sizeof(SBoundNode);
}
} // namespace

CBoundPool::CBoundPool(std::pmr::memory_resource *upstream)
    : m_upstream(upstream ? upstream : std::pmr::new_delete_resource())
{}

CBoundPool::~CBoundPool()
{
    int size = firstBlockNodes;
    for (SBoundNode *block : m_blocks) {
        m_upstream->deallocate(block, boundPoolBlockBytes(size), alignof(SBoundNode));
        size = size < largestBlockNodes ? size * 2 : largestBlockNodes;
    }
}

void CBoundPool::addBlock()
{
    m_lastSize = m_lastSize == 0
                     ? firstBlockNodes
                     : (m_lastSize < largestBlockNodes ? m_lastSize * 2 : largestBlockNodes);
    m_blocks.push_back(static_cast<SBoundNode *>(
        m_upstream->allocate(boundPoolBlockBytes(m_lastSize), alignof(SBoundNode))));
    m_usedInLast = 0;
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
