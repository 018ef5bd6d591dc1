#include "Platform/Heap/LargePageBlocks.h"
#include "Tessarin/Elements/NodeBlockMaker_p.h"
#include "Tessarin/Elements/NodePool_p.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define ZT_CHART_NODES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_CHART_NODES_FROM_HEAP 1
#endif
#endif

namespace kvx {

namespace {
constexpr std::size_t nodeBlockBytes = CNodeBlocks::blockBytes;
} // namespace

struct CNodeBlocks::Block
{
    std::size_t slotSize;
    std::size_t live;
    void *freeSlots; ///< freed slots of this block, each holding the next
    char *unused;    ///< first slot never handed out
    char *end;
    Block *prevPartial;
    Block *nextPartial;
    bool partial;
    EOrigin origin;
};

namespace {
constexpr std::size_t nodeBlockHeader = 64;

/// A block of fresh pages, mapped here and aligned to its size: nothing of it is resident until
/// its pages are touched. Null when the system has no room.
void *mapFreshBlock()
{
    return zt::platform::MapAlignedRegion(nodeBlockBytes, nodeBlockBytes);
}

template <class Block> void linkPartialBlock(Block *&head, Block *block)
{
    block->prevPartial = nullptr;
    block->nextPartial = head;
    if (head)
        head->prevPartial = block;
    head = block;
    block->partial = true;
}

template <class Block> void unlinkPartialBlock(Block *&head, Block *block)
{
    if (block->prevPartial)
        block->prevPartial->nextPartial = block->nextPartial;
    else
        head = block->nextPartial;
    if (block->nextPartial)
        block->nextPartial->prevPartial = block->prevPartial;
    block->partial = false;
}
} // namespace

void CNodeBlocks::CLock::waitForRelease() const
{
    // A few reads while the holder, on another core, ends its short step; then the core goes
    // to the other threads (the holder may be waiting for this very core).
    constexpr int spinsBeforeYield = 64;
    for (int spins = 0; m_held.load(std::memory_order_relaxed); ++spins) {
        if (spins < spinsBeforeYield) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

CNodeBlocks::CNodeBlocks(CNodeBlockMaker *maker)
    : m_maker(maker)
{}

void CNodeBlocks::release(Block *block)
{
    --m_sizeBlocks[block->slotSize / slotAlign];
    switch (block->origin) {
    case EOrigin::maker: m_maker->Release(block); break;
    case EOrigin::fresh: munmap(block, nodeBlockBytes); break;
    case EOrigin::heap: std::free(block); break;
    }
}

CNodeBlocks::~CNodeBlocks()
{
    // Only empty blocks may be left when the owner goes; blocks with live slots stay mapped.
    for (Block *&head : m_partial) {
        for (Block *block = head; block;) {
            Block *next = block->nextPartial;
            if (block->live == 0)
                release(block);
            block = next;
        }
        head = nullptr;
    }
}

std::size_t CNodeBlocks::BlockCount() const
{
    std::lock_guard<CLock> guard(m_lock);
    return m_blocks;
}

CNodeBlocks::Block *CNodeBlocks::blockOf(void *slot)
{
    return reinterpret_cast<Block *>(reinterpret_cast<std::uintptr_t>(slot) &
                                     ~(nodeBlockBytes - 1));
}

CNodeBlocks::Block *CNodeBlocks::partialBlock(std::size_t sizeClass)
{
    Block *&head = m_partial[sizeClass];
    if (head)
        return head;
    static_assert(sizeof(Block) <= nodeBlockHeader && nodeBlockHeader % blockAlign == 0);
    // A size's first block is of fresh pages, faulted in as its slots are taken: most
    // sizes of a chart hold a few hundred nodes or a few thousand, for which a block
    // populated whole would hold 2 MB. A size that fills its first block is growing: its
    // next blocks come populated, made ahead or here.
    EOrigin origin = EOrigin::fresh;
    void *memory = m_sizeBlocks[sizeClass] == 0 ? mapFreshBlock() : nullptr;
    if (!memory && m_maker) {
        memory = m_maker->Take();
        origin = EOrigin::maker;
    }
    if (!memory) {
        memory = std::aligned_alloc(nodeBlockBytes, nodeBlockBytes);
        if (!memory)
            throw std::bad_alloc();
        origin = EOrigin::heap;
        // Best effort: where the system cannot populate ahead, the pages fault in on use.
        madvise(memory, nodeBlockBytes, MADV_POPULATE_WRITE);
    }
    ++m_sizeBlocks[sizeClass];
    auto *block = static_cast<Block *>(memory);
    block->slotSize = sizeClass * slotAlign;
    block->live = 0;
    block->freeSlots = nullptr;
    block->unused = static_cast<char *>(memory) + nodeBlockHeader;
    block->end = static_cast<char *>(memory) + nodeBlockBytes;
    block->origin = origin;
    linkPartialBlock(head, block);
    ++m_blocks;
    return block;
}

void *CNodeBlocks::Allocate(std::size_t size)
{
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass >= sizeClasses)
        return ::operator new(size);
    std::lock_guard<CLock> guard(m_lock);
    Block *block = partialBlock(sizeClass);
    void *slot = block->freeSlots;
    if (slot) {
        block->freeSlots = *static_cast<void **>(slot);
    } else {
        slot = block->unused;
        block->unused += block->slotSize;
    }
    ++block->live;
    if (!block->freeSlots && block->unused + block->slotSize > block->end)
        unlinkPartialBlock(m_partial[sizeClass], block);
    return slot;
}

void CNodeBlocks::freeHeld(Block *block, std::size_t sizeClass, void *node)
{
    Block *&head = m_partial[sizeClass];
    if (node) {
        *static_cast<void **>(node) = block->freeSlots;
        block->freeSlots = node;
    }
    --block->live;
    if (!block->partial)
        linkPartialBlock(head, block);
    // An empty block goes back, unless it is the only one left to its size: a node made and
    // freed over and over then does not map a block each time.
    if (block->live == 0 && !(head == block && !block->nextPartial)) {
        unlinkPartialBlock(head, block);
        release(block);
        --m_blocks;
    }
}

void CNodeBlocks::takeRun(std::size_t sizeClass, SRunSlots &held)
{
    std::lock_guard<CLock> guard(m_lock);
    Block *block = partialBlock(sizeClass);
    // The block's freed slots first, in the order a slot at a time would hand them out, then
    // its slots never handed out.
    std::size_t taken = 0;
    if (void *first = block->freeSlots) {
        void *last = first;
        for (taken = 1; taken < runSlots && *static_cast<void **>(last); ++taken)
            last = *static_cast<void **>(last);
        block->freeSlots = *static_cast<void **>(last);
        *static_cast<void **>(last) = nullptr;
        held.freed = first;
    } else {
        taken = std::min<std::size_t>(
            runSlots, static_cast<std::size_t>(block->end - block->unused) / block->slotSize);
        held.next = block->unused;
        block->unused += taken * block->slotSize;
        held.end = block->unused;
    }
    block->live += taken;
    if (!block->freeSlots && block->unused + block->slotSize > block->end)
        unlinkPartialBlock(m_partial[sizeClass], block);
}

void CNodeBlocks::giveBack(std::size_t sizeClass, SRunSlots &held)
{
    if (!held.freed && held.next == held.end)
        return;
    std::lock_guard<CLock> guard(m_lock);
    const std::size_t slotSize = sizeClass * slotAlign;
    for (void *slot = held.freed; slot;) {
        void *next = *static_cast<void **>(slot);
        freeHeld(blockOf(slot), sizeClass, slot);
        slot = next;
    }
    held.freed = nullptr;
    if (held.next != held.end) {
        Block *block = blockOf(held.next);
        if (block->unused == held.end) {
            // Nothing was taken after the range: the block takes it back untouched.
            const std::size_t count = static_cast<std::size_t>(held.end - held.next) / slotSize;
            block->unused = held.next;
            block->live -= count - 1;
            freeHeld(block, sizeClass, nullptr);
        } else {
            for (char *slot = held.next; slot != held.end; slot += slotSize)
                freeHeld(block, sizeClass, slot);
        }
    }
    held.next = held.end = nullptr;
}

void CNodeBlocks::Free(void *node, std::size_t size)
{
    if (!node)
        return;
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass >= sizeClasses) {
        ::operator delete(node);
        return;
    }
    std::lock_guard<CLock> guard(m_lock);
    freeHeld(blockOf(node), sizeClass, node);
}

CNodeBlocks::CRun::CRun(CNodeBlocks &blocks)
    : m_blocks(blocks)
{}

CNodeBlocks::CRun::~CRun()
{
    for (std::size_t sizeClass = 0; sizeClass < sizeClasses; ++sizeClass)
        m_blocks.giveBack(sizeClass, m_slots[sizeClass]);
}

void *CNodeBlocks::CRun::refill(std::size_t sizeClass)
{
    m_blocks.takeRun(sizeClass, m_slots[sizeClass]);
    return Allocate(sizeClass * slotAlign);
}

#ifdef ZT_CHART_NODES_FROM_HEAP

void *AllocateChartNode(std::size_t size)
{
    return ::operator new(size);
}

void FreeChartNode(void *node, std::size_t)
{
    ::operator delete(node);
}

void *AllocateChartNode(std::size_t size, std::align_val_t align)
{
    return ::operator new(size, align);
}

void FreeChartNode(void *node, std::size_t, std::align_val_t align)
{
    ::operator delete(node, align);
}

#else

namespace {
// Two: with one the building thread still made a few blocks of its own while the maker's
// thread waited for its turn on the same core.
constexpr std::size_t nodeBlocksMadeAhead = 2;

CNodeBlocks &chartNodeBlocks()
{
    // Never destroyed: nodes may be freed by destructors of other statics, and the maker's
    // thread waits on its members until the process ends.
    static CNodeBlocks *blocks =
        new CNodeBlocks(new CNodeBlockMaker(nodeBlockBytes, nodeBlocksMadeAhead));
    return *blocks;
}

// The thread's run on the chart's blocks, made with its first node and given back when the
// thread ends. The run is reached through a plain thread-local word (one load, no call); the
// owner, whose destructor needs the thread's first use checked, only where the run is made.
// Nodes a thread makes after its run went (in destructors of thread-locals after it) are
// taken a slot at a time.
__attribute__((tls_model("initial-exec"))) thread_local CNodeBlocks::CRun *threadRun = nullptr;
__attribute__((tls_model("initial-exec"))) thread_local bool threadRunGone = false;

struct SThreadRunOwner
{
    CNodeBlocks::CRun run{chartNodeBlocks()};
    ~SThreadRunOwner()
    {
        threadRun = nullptr;
        threadRunGone = true;
    }
};

[[gnu::noinline]] void *takeChartNodeFirst(std::size_t size)
{
    if (threadRunGone)
        return chartNodeBlocks().Allocate(size);
    thread_local SThreadRunOwner owner;
    threadRun = &owner.run;
    return owner.run.Allocate(size);
}

void *takeChartNode(std::size_t size)
{
    if (CNodeBlocks::CRun *run = threadRun)
        return run->Allocate(size);
    return takeChartNodeFirst(size);
}
} // namespace

void *AllocateChartNode(std::size_t size)
{
    return takeChartNode(size);
}

void FreeChartNode(void *node, std::size_t size)
{
    chartNodeBlocks().Free(node, size);
}

void *AllocateChartNode(std::size_t size, std::align_val_t align)
{
    [[maybe_unused]] const auto alignment = static_cast<std::size_t>(align);
    if (size > CNodeBlocks::largestSlot)
        return ::operator new(size, align);
    assert(alignment <= CNodeBlocks::blockAlign && size % alignment == 0);
    void *node = takeChartNode(size);
    assert(reinterpret_cast<std::uintptr_t>(node) % alignment == 0);
    return node;
}

void FreeChartNode(void *node, std::size_t size, std::align_val_t align)
{
    if (size > CNodeBlocks::largestSlot) {
        ::operator delete(node, align);
        return;
    }
    chartNodeBlocks().Free(node, size);
}

#endif

} // namespace kvx
