#pragma once

// The memory of a chart's nodes: blocks of 2 MB, each cut into slots of one size, asked to be
// backed by huge pages, so that building a tree of a million boxes touches a few hundred pages
// instead of a hundred thousand. A block goes back to the system when its last slot is freed
// (one empty block per size is kept). Any thread may allocate and free. Under the address
// sanitizer the nodes come from the ordinary heap, so that its checks still see every node.

#include <cstddef>
#include <mutex>

namespace kvx {

class CNodeBlocks
{
public:
    /// Slots are 16-byte aligned; sizes past the largest slot come from the ordinary heap.
    static constexpr std::size_t largestSlot = 1008;

    CNodeBlocks() = default;
    ~CNodeBlocks();
    CNodeBlocks(const CNodeBlocks &) = delete;
    CNodeBlocks &operator=(const CNodeBlocks &) = delete;

    void *Allocate(std::size_t size);
    /// `size` is the one `node` was allocated with.
    void Free(void *node, std::size_t size);
    /// Blocks held from the system.
    std::size_t BlockCount() const;

private:
    struct Block;
    static constexpr std::size_t sizeClasses = largestSlot / 16 + 1;

    mutable std::mutex m_lock;
    Block *m_partial[sizeClasses] = {};
    std::size_t m_blocks = 0;
};

void *AllocateChartNode(std::size_t size);
void FreeChartNode(void *node, std::size_t size);

} // namespace kvx
