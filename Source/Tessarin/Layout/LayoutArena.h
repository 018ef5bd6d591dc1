#pragma once

// CLayoutArena: the memory of one maker tree. Makers and their child arrays come from one
// growing buffer, outline nodes from one pool; the tree is destroyed by destroying the arena,
// which runs the makers' destructors in a loop (newest first) and frees the buffer at once:
// no walk of the tree, however deep.

#include "Tessarin/Layout/BoundPool.h"

#include <memory_resource>
#include <unordered_map>
#include <new>
#include <utility>
#include <vector>

namespace kvx::nsLayout {

class CLayoutMaker;
class ISegment;

class CLayoutArena
{
public:
    CLayoutArena();
    ~CLayoutArena();
    CLayoutArena(const CLayoutArena &) = delete;
    CLayoutArena &operator=(const CLayoutArena &) = delete;

    template<class Maker, class... Args>
    Maker *Make(Args &&...args)
    {
        void *memory = m_buffer.allocate(sizeof(Maker), alignof(Maker));
        Maker *maker = new (memory) Maker(std::forward<Args>(args)...);
        adopt(maker);
        return maker;
    }

    CBoundPool &Pool() { return m_pool; }
    std::pmr::memory_resource *Resource() { return &m_buffer; }
    size_t MakerCount() const { return m_makers.size(); }

    /// A further chain that ends in `segment` (branches of connectors meeting in it).
    void JoinChain(ISegment *segment, ISegment *other) { m_joined.emplace(segment, other); }
    /// Appends the chains joined to `segment` to `out`.
    void JoinedChains(ISegment *segment, std::vector<ISegment *> &out) const;

private:
    void adopt(CLayoutMaker *maker);

    std::pmr::monotonic_buffer_resource m_buffer;
    CBoundPool m_pool;
    std::vector<CLayoutMaker *> m_makers;
    std::unordered_multimap<ISegment *, ISegment *> m_joined;
};

} // namespace kvx::nsLayout
