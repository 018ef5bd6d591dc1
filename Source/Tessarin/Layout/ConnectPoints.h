#pragma once

// The connection points of the makers the connecting walk still needs (see CLayoutMaker).
// A maker's points are made when the walk enters it and read until its superior's connectors
// are made (an assistant's branch until its owner's), so they live on a stack beside the walk
// instead of in every maker: most of the stack stays in the cache, and a maker is smaller for
// the passes that never read its points. Entries stay where they are while the stack grows
// (blocks of a fixed size), so a maker keeps a pointer to its own.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

namespace kvx::nsLayout {

class CLayoutMaker;

/// A maker's connection points (inches): the top point is (centre x, topY), the side points
/// are (leftX, centre y) and (rightX, centre y), and the bottom point is where the stem to
/// the children leaves.
struct SConnectPoints
{
    const CLayoutMaker *maker = nullptr; ///< whose points these are (none once dropped)
    CDPoint centre;
    double topY = 0;
    double leftX = 0;
    double rightX = 0;
    CDPoint bottom;
};

class CConnectPointStack
{
public:
    /// Blocks come from `resource` (the run's arena) and go with it.
    explicit CConnectPointStack(std::pmr::memory_resource *resource);
    CConnectPointStack(const CConnectPointStack &) = delete;
    CConnectPointStack &operator=(const CConnectPointStack &) = delete;

    size_t Size() const { return m_size; }
    /// An entry for `maker` on top of the stack; the connecting walk writes every point.
    SConnectPoints *Push(const CLayoutMaker *maker)
    {
        if (m_next == m_end)
            nextBlock();
        // Made in place as it is pushed: a new block is not written through before its use.
        SConnectPoints *entry = new (m_next++) SConnectPoints;
        ++m_size;
        entry->maker = maker;
        return entry;
    }
    /// Drops the entries above the first `size`; their blocks serve the next ones.
    void Truncate(size_t size)
    {
        if (size >= m_size)
            return;
#ifndef NDEBUG
        // A dropped entry names no maker, so that a read of it is caught at once.
        for (size_t at = size; at < m_size; ++at)
            m_blocks[at / blockEntries][at % blockEntries].maker = nullptr;
#endif
        m_size = size;
        if (size % blockEntries == 0) {
            m_next = m_end = nullptr; // the next push starts the block
        } else {
            SConnectPoints *block = m_blocks[size / blockEntries];
            m_next = block + size % blockEntries;
            m_end = block + blockEntries;
        }
    }

private:
    static constexpr size_t blockEntries = 1024;
    /// Starts the block the next entry goes into (made when the stack first reaches it).
    void nextBlock();

    std::pmr::memory_resource *m_resource;
    std::pmr::vector<SConnectPoints *> m_blocks;
    SConnectPoints *m_next = nullptr; ///< where the next entry goes, in the block of m_end
    SConnectPoints *m_end = nullptr;
    size_t m_size = 0;
};

} // namespace kvx::nsLayout
