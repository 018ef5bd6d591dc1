#pragma once

// The memory of a chart's nodes: blocks of 2 MB, each cut into slots of one size. A size's
// first block is faulted in page by page as it is used (a size with few nodes holds only what
// they use); the pages of its further blocks are faulted in by the system all at once when the
// block is taken (one call instead of a fault per page while the tree is built; huge pages
// would be cheaper still when the system has them at hand, but where memory is fragmented it
// compacts memory for them while the faulting thread waits, which made a build's time swing
// fourfold; a maker given to the blocks has blocks ready on huge pages, made on a thread of
// its own, and a block the taking thread has to make itself when none is ready stays on small
// pages). A block goes back to the system when its last slot is freed (one empty block per
// size is kept). Any thread may allocate and free. Under the address sanitizer the nodes come
// from the ordinary heap, so that its checks still see every node.

#include <atomic>
#include <cstddef>
#include <new>

namespace kvx {

class CNodeBlockMaker;

class CNodeBlocks
{
public:
    /// Slots are 16-byte aligned; sizes past the largest slot come from the ordinary heap.
    static constexpr std::size_t largestSlot = 1008;

    /// A block's size, and its alignment.
    static constexpr std::size_t blockBytes = std::size_t(2) << 20;
    /// Block memory and slots 64 bytes apart and more are aligned to 64.
    static constexpr std::size_t blockAlign = 64;

    /// Blocks are taken from `maker`, when given, when it has one ready; it must outlive them.
    explicit CNodeBlocks(CNodeBlockMaker *maker = nullptr);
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
    /// Where a block's memory came from, and goes back to.
    enum class EOrigin : unsigned char { heap, maker, fresh };
    static constexpr std::size_t sizeClasses = largestSlot / 16 + 1;

    void release(Block *block);

    /// The blocks' lock, taken for every node made or freed: a word set and cleared at once
    /// while no other thread holds it (a chart's nodes are made by one thread at a time); a
    /// thread that finds it held waits for it, spinning a little, then giving its core up.
    class CLock
    {
    public:
        void lock()
        {
            while (m_held.exchange(true, std::memory_order_acquire))
                waitForRelease();
        }
        void unlock() { m_held.store(false, std::memory_order_release); }

    private:
        void waitForRelease() const;
        std::atomic<bool> m_held{false};
    };

    CNodeBlockMaker *const m_maker;
    mutable CLock m_lock;
    Block *m_partial[sizeClasses] = {};
    /// Blocks held of each size.
    std::size_t m_sizeBlocks[sizeClasses] = {};
    std::size_t m_blocks = 0;
};

void *AllocateChartNode(std::size_t size);
void FreeChartNode(void *node, std::size_t size);
/// For classes aligned to more than 16 bytes (at most CNodeBlocks::blockAlign, and `size` a
/// multiple of the alignment).
void *AllocateChartNode(std::size_t size, std::align_val_t align);
void FreeChartNode(void *node, std::size_t size, std::align_val_t align);

} // namespace kvx
