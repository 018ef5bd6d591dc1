#pragma once

// The memory of a chart's nodes: blocks of 2 MB, each cut into slots of one size, whose pages
// are faulted in by the system all at once when the block is taken (one call instead of a
// fault per page while the tree is built; huge pages would be cheaper still when the system
// has them at hand, but where memory is fragmented it compacts memory for them while the
// faulting thread waits, which made a build's time swing fourfold). A block goes back to the
// system when its last slot is freed (one empty block per size is kept). Any thread may
// allocate and free. Under the address sanitizer the nodes come from the ordinary heap, so
// that its checks still see every node.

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
