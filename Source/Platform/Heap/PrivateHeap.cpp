#include "Platform/Heap/PrivateHeap.h"

#include "Platform/Heap/LargePageBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zt::platform {

// The start of every chunk of small blocks: the size class it serves and, for every block, the
// bytes by which the size it was asked for falls short of the class's (one byte, less than 16)
// and whether it is live. The live bits let the heap refuse a block given
// back twice; the chunk registry lets it refuse a block of another heap.
struct PrivateHeap::SlabChunk
{
    const PrivateHeap *owner;
    std::uint32_t sizeClass;
    std::uint32_t stride;
    std::uint32_t slotCount;
    std::uint32_t carved; ///< blocks handed out at least once, from the first slot on
    std::uint32_t liveOffset;
    std::uint32_t slotsOffset;

    std::uint8_t *shortfalls() { return reinterpret_cast<std::uint8_t *>(this + 1); }
    std::uint64_t *live()
    {
        return reinterpret_cast<std::uint64_t *>(reinterpret_cast<std::byte *>(this) + liveOffset);
    }
    std::byte *slot(std::uint32_t index)
    {
        return reinterpret_cast<std::byte *>(this) + slotsOffset + std::size_t(index) * stride;
    }
    bool isLive(std::uint32_t index) { return (live()[index / 64] >> (index % 64)) & 1u; }
    void setLive(std::uint32_t index, bool on)
    {
        const std::uint64_t bit = std::uint64_t(1) << (index % 64);
        live()[index / 64] = on ? (live()[index / 64] | bit) : (live()[index / 64] & ~bit);
    }
};

// A large block: linked into the heap's list so that destroying the heap frees it and so that
// the heap knows its own.
struct alignas(std::max_align_t) PrivateHeap::LargeBlock
{
    LargeBlock *previous;
    LargeBlock *next;
    std::size_t size;
};

// What a freed small block holds in place of its data.
struct PrivateHeap::FreeBlock
{
    FreeBlock *next;
};

namespace private_heap {
constexpr std::size_t roundUp(std::size_t value, std::size_t to)
{
    return (value + to - 1) / to * to;
}
} // namespace private_heap

PrivateHeap::~PrivateHeap()
{
    releaseAll();
}

void *PrivateHeap::allocate(std::size_t size) noexcept
{
    return allocate(size, 0);
}

void *PrivateHeap::allocate(std::size_t size, std::uint32_t group) noexcept
{
    // A class whose blocks are a multiple of 16 bytes: its strides keep every block aligned.
    const std::size_t sizeClass = (size + 15) / 16 * 2 - 1;
    return allocateIn(size, sizeClass, group);
}

void *PrivateHeap::allocateObject(std::size_t size, std::uint32_t group) noexcept
{
    return allocateIn(size, (size + granule - 1) / granule - 1, group);
}

void *PrivateHeap::allocateIn(std::size_t size, std::size_t sizeClass, std::uint32_t group) noexcept
{
    if (size == 0)
        return nullptr;
    std::lock_guard guard(m_lock);
    void *block = size <= smallLimit ? allocateSmall(size, sizeClass, group) : allocateLarge(size);
    if (block) {
        ++m_blocks;
        m_bytes += size;
    }
    return block;
}

PrivateHeap::SlabChunk *PrivateHeap::newChunk(std::size_t sizeClass) noexcept
{
    using private_heap::roundUp;
    const std::size_t stride = (sizeClass + 1) * granule;
    // As many blocks as fit behind the description of them.
    std::size_t count = (chunkSize - sizeof(SlabChunk)) / (stride + sizeof(std::uint8_t));
    std::size_t liveOffset = 0;
    std::size_t slotsOffset = 0;
    for (;; --count) {
        liveOffset = roundUp(sizeof(SlabChunk) + count * sizeof(std::uint8_t), 8);
        slotsOffset = roundUp(liveOffset + (count + 63) / 64 * 8, 16);
        if (slotsOffset + count * stride <= chunkSize)
            break;
    }
    if (m_regionCursor == m_regionEnd && !newRegion())
        return nullptr;
    void *raw = m_regionCursor;
    try {
        m_chunks.insert(reinterpret_cast<std::uintptr_t>(raw));
    } catch (...) {
        return nullptr;
    }
    m_regionCursor += chunkSize;
    auto *chunk = new (raw) SlabChunk{this,
                                      static_cast<std::uint32_t>(sizeClass),
                                      static_cast<std::uint32_t>(stride),
                                      static_cast<std::uint32_t>(count),
                                      0,
                                      static_cast<std::uint32_t>(liveOffset),
                                      static_cast<std::uint32_t>(slotsOffset)};
    std::memset(chunk->live(), 0, slotsOffset - liveOffset);
    return chunk;
}

bool PrivateHeap::newRegion() noexcept
{
    try {
        m_regions.reserve(m_regions.size() + 1);
    } catch (...) {
        return false;
    }
    Region region{nullptr, 0, false};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (m_regions.size() >= regionsBeforeLargePages) {
        if (void *start = MapAlignedRegion(largePageSize, largePageSize)) {
            region = Region{start, largePageSize, true};
            // Only a wish: without large pages the region is an ordinary mapping.
            ::madvise(region.start, region.size, MADV_HUGEPAGE);
        }
    }
#endif
    if (!region.start) {
        constexpr std::size_t regionSize = chunkSize * chunksPerRegion;
        void *allocated = std::aligned_alloc(chunkSize, regionSize);
        if (!allocated)
            return false;
        region = Region{allocated, regionSize, false};
    }
    m_regions.push_back(region); // room reserved above
    m_regionCursor = static_cast<std::byte *>(region.start);
    m_regionEnd = m_regionCursor + region.size;
    return true;
}

void PrivateHeap::releaseRegion(const Region &region) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (region.mapped) {
        ::munmap(region.start, region.size);
        return;
    }
#endif
    std::free(region.start);
}

bool PrivateHeap::slotOf(const void *block, SlabChunk *&chunk, std::uint32_t &index) const noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t base = address & ~std::uintptr_t(chunkSize - 1);
    if (m_chunks.find(base) == m_chunks.end())
        return false;
    chunk = reinterpret_cast<SlabChunk *>(base);
    const std::uintptr_t offset = address - base;
    if (offset < chunk->slotsOffset || (offset - chunk->slotsOffset) % chunk->stride != 0)
        return false;
    index = static_cast<std::uint32_t>((offset - chunk->slotsOffset) / chunk->stride);
    return index < chunk->carved;
}

PrivateHeap::SlabChunk **PrivateHeap::groupCarving(std::uint32_t group, std::size_t sizeClass,
                                                   SlabChunk **fallback) noexcept
{
    // Readers make the blocks of a few groups in turn (the values of each field of a person):
    // the entries found lately are remembered, the map's entries never moving while it lives.
    const std::uint64_t key = (std::uint64_t(group) << 32) | sizeClass;
    GroupCarvingHint &hint = m_groupHints[(group * 31u + sizeClass) % groupHintCount];
    if (hint.slot && hint.key == key)
        return hint.slot;
    try {
        SlabChunk **slot = &m_groupCarving[key];
        hint = GroupCarvingHint{key, slot};
        return slot;
    } catch (...) {
        // Without room for the group's entry the block goes where ungrouped ones go.
        return fallback;
    }
}

void *PrivateHeap::allocateSmall(std::size_t size, std::size_t sizeClass,
                                 std::uint32_t group) noexcept
{
    SlabChunk *chunk = nullptr;
    std::uint32_t index = 0;
    if (FreeBlock *reused = m_freeLists[sizeClass]) {
        m_freeLists[sizeClass] = reused->next;
        // The block the next request of this size gets: a freed block lies wherever its object
        // lay, seldom in the cache, and fetching it now spares that request the wait.
        if (reused->next)
            __builtin_prefetch(reused->next, 1);
        // A block of the free list is always one of ours: its chunk is the aligned start below
        // it, without the registry's look-up.
        const auto address = reinterpret_cast<std::uintptr_t>(reused);
        chunk = reinterpret_cast<SlabChunk *>(address & ~std::uintptr_t(chunkSize - 1));
        index = static_cast<std::uint32_t>(
            (address - reinterpret_cast<std::uintptr_t>(chunk) - chunk->slotsOffset) /
            chunk->stride);
    } else {
        SlabChunk **carving = &m_carving[sizeClass];
        if (group != 0)
            carving = groupCarving(group, sizeClass, carving);
        chunk = *carving;
        if (!chunk || chunk->carved == chunk->slotCount) {
            chunk = newChunk(sizeClass);
            if (!chunk)
                return nullptr;
            *carving = chunk;
        }
        index = chunk->carved++;
    }
    chunk->setLive(index, true);
    chunk->shortfalls()[index] = static_cast<std::uint8_t>(chunk->stride - size);
    return chunk->slot(index);
}

void *PrivateHeap::allocateLarge(std::size_t size) noexcept
{
    constexpr std::size_t overhead = sizeof(LargeBlock);
    if (size > SIZE_MAX - overhead)
        return nullptr;
    void *raw = std::malloc(overhead + size);
    if (!raw)
        return nullptr;
    auto *large = new (raw) LargeBlock{nullptr, m_firstLarge, size};
    try {
        m_large.insert(reinterpret_cast<std::uintptr_t>(large));
    } catch (...) {
        std::free(raw);
        return nullptr;
    }
    if (m_firstLarge)
        m_firstLarge->previous = large;
    m_firstLarge = large;
    return reinterpret_cast<std::byte *>(large) + sizeof(LargeBlock);
}

PrivateHeap::LargeBlock *PrivateHeap::largeOf(const void *block) const noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    if (address < sizeof(LargeBlock))
        return nullptr;
    const std::uintptr_t header = address - sizeof(LargeBlock);
    return m_large.count(header) ? reinterpret_cast<LargeBlock *>(header) : nullptr;
}

bool PrivateHeap::free(void *block) noexcept
{
    if (!block)
        return false;
    LargeBlock *large = nullptr;
    {
        std::lock_guard guard(m_lock);
        SlabChunk *chunk = nullptr;
        std::uint32_t index = 0;
        if (slotOf(block, chunk, index)) {
            // A block given back already is refused instead of being listed twice.
            if (!chunk->isLive(index))
                return false;
            chunk->setLive(index, false);
            --m_blocks;
            m_bytes -= chunk->stride - chunk->shortfalls()[index];
            auto *freed = new (block) FreeBlock{m_freeLists[chunk->sizeClass]};
            m_freeLists[chunk->sizeClass] = freed;
            return true;
        }
        // Anything else must be a large block of this heap: a block of another heap, or one
        // given back already, is refused.
        large = largeOf(block);
        if (!large)
            return false;
        if (large->previous)
            large->previous->next = large->next;
        else
            m_firstLarge = large->next;
        if (large->next)
            large->next->previous = large->previous;
        m_large.erase(reinterpret_cast<std::uintptr_t>(large));
        --m_blocks;
        m_bytes -= large->size;
    }
    std::free(large);
    return true;
}

bool PrivateHeap::owns(const void *block) const noexcept
{
    if (!block)
        return false;
    std::lock_guard guard(m_lock);
    SlabChunk *chunk = nullptr;
    std::uint32_t index = 0;
    if (slotOf(block, chunk, index))
        return chunk->isLive(index);
    return largeOf(block) != nullptr;
}

std::size_t PrivateHeap::blockCount() const noexcept
{
    std::lock_guard guard(m_lock);
    return m_blocks;
}

std::size_t PrivateHeap::bytesInUse() const noexcept
{
    std::lock_guard guard(m_lock);
    return m_bytes;
}

void PrivateHeap::releaseAll() noexcept
{
    std::lock_guard guard(m_lock);
    for (const Region &region : m_regions)
        releaseRegion(region);
    m_regions.clear();
    m_regionCursor = m_regionEnd = nullptr;
    m_chunks.clear();
    m_carving.fill(nullptr);
    m_groupCarving.clear();
    m_groupHints = {};
    m_freeLists.fill(nullptr);
    for (LargeBlock *large = m_firstLarge; large;) {
        LargeBlock *next = large->next;
        std::free(large);
        large = next;
    }
    m_firstLarge = nullptr;
    m_large.clear();
    m_blocks = 0;
    m_bytes = 0;
}

} // namespace zt::platform
