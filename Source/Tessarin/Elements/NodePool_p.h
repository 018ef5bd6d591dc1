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

#include <algorithm>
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
    /// Slots are whole multiples of this; a slot's size class is its size over it.
    static constexpr std::size_t slotAlign = 16;
    static constexpr std::size_t sizeClasses = largestSlot / slotAlign + 1;

public:
    /// Slots of one size class and one block held by a thread: freed slots, each holding the
    /// next, then a range never handed out.
    struct SRunSlots
    {
        void *freed = nullptr;
        char *next = nullptr;
        char *end = nullptr;
    };

    /// The slots one thread takes a run at a time, under one hold of the lock, and hands out
    /// without it; what it still holds goes back to the blocks when it ends. Its slots count as
    /// taken, so their block stays while it holds them. Used by one thread; the slots it hands
    /// out are freed to the blocks, by any thread. The blocks must outlive it.
    class CRun
    {
    public:
        explicit CRun(CNodeBlocks &blocks);
        ~CRun();
        CRun(const CRun &) = delete;
        CRun &operator=(const CRun &) = delete;

        void *Allocate(std::size_t size)
        {
            const std::size_t sizeClass = sizeClassOf(size);
            if (sizeClass >= sizeClasses)
                return ::operator new(size);
            SRunSlots &held = m_slots[sizeClass];
            if (void *slot = held.freed) {
                held.freed = *static_cast<void **>(slot);
                return slot;
            }
            if (held.next != held.end) {
                void *slot = held.next;
                held.next += sizeClass * slotAlign;
                return slot;
            }
            return refill(sizeClass);
        }

    private:
        void *refill(std::size_t sizeClass);

        CNodeBlocks &m_blocks;
        SRunSlots m_slots[sizeClasses];
    };

private:
    /// Slots a run takes at most at once: the lock held once for so many nodes made.
    static constexpr std::size_t runSlots = 32;

    static Block *blockOf(void *slot);
    static std::size_t sizeClassOf(std::size_t size)
    {
        return (std::max<std::size_t>(size, 1) + slotAlign - 1) / slotAlign;
    }
    /// The block slots of `sizeClass` are taken from next, made when there is none; under the
    /// lock.
    Block *partialBlock(std::size_t sizeClass);
    /// Takes a run of slots of `sizeClass` into `slots`, which holds none.
    void takeRun(std::size_t sizeClass, SRunSlots &held);
    /// Gives back what `slots` holds.
    void giveBack(std::size_t sizeClass, SRunSlots &held);
    /// Frees `node` of `block`; under the lock. Inlined into its callers (all in the blocks'
    /// own source file): every node freed takes it.
    [[gnu::always_inline]] inline void freeHeld(Block *block, std::size_t sizeClass, void *node);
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
