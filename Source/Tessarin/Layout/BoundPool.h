#pragma once

// The nodes of outline bounds, handed out from blocks and taken back on a free list. One pool
// serves every outline of a layout run, so that outlines can pass their nodes to each other
// (splice) instead of copying them; an outline made alone keeps a pool of its own.

#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

namespace kvx::nsLayout {

/// One segment of a bound: x for every height from top to bottom. Values are relative: the
/// bound adds the sum of the links from its head (and its own offset) to read them, so that a
/// whole tail can be moved by changing one link.
struct SBoundNode
{
    int x = 0;
    int top = 0;
    int bottom = 0;
    int linkDx = 0;
    int linkDy = 0;
    SBoundNode *next = nullptr;
};

class CBoundPool
{
public:
    /// Blocks come from `upstream` (a run's arena: its memory is reused from run to run and
    /// goes at once), by default from the heap.
    explicit CBoundPool(std::pmr::memory_resource *upstream = nullptr);
    ~CBoundPool();
    CBoundPool(const CBoundPool &) = delete;
    CBoundPool &operator=(const CBoundPool &) = delete;

    /// From the free list, else from the last block (a new block when it is full). A node
    /// from the free list keeps what it held: its one taker (the bound's insert) sets every
    /// member, and clearing it first was three stores the compiler kept.
    SBoundNode *Allocate()
    {
        ++m_inUse;
        if (m_free) {
            SBoundNode *node = m_free;
            m_free = node->next;
            return node;
        }
        if (m_usedInLast == m_lastSize)
            addBlock();
        return new (&m_blocks.back()[size_t(m_usedInLast++)]) SBoundNode();
    }
    void Release(SBoundNode *node)
    {
        --m_inUse;
        node->next = m_free;
        m_free = node;
    }
    /// Nodes handed out and not taken back (a check for tests and the benchmark).
    long InUse() const { return m_inUse; }
    long Capacity() const;
    /// Set while the owner of the pool tears down: outlines then leave their nodes, which go
    /// with the pool's blocks, instead of giving them back one by one.
    void SetClosing() { m_closing = true; }
    bool IsClosing() const { return m_closing; }

private:
    /// Out of line: it comes once a block, and a walk that inlines everything (the bound's
    /// insert) should not take it in.
    [[gnu::noinline]] void addBlock();

    std::pmr::memory_resource *m_upstream;
    std::vector<SBoundNode *> m_blocks;
    SBoundNode *m_free = nullptr;
    int m_usedInLast = 0;
    int m_lastSize = 0;
    long m_inUse = 0;
    bool m_closing = false;
};

} // namespace kvx::nsLayout
