#pragma once

// PrivateHeap stands for a Windows private heap (HeapCreate, HeapAlloc, HeapFree, HeapDestroy)
// as the engine uses it: one growable, serialised heap from which all of its persistent objects
// are allocated, so that they never mix with other allocations and the whole heap goes away at
// once when the engine unloads.
//
// Callers rely on: allocating 0 bytes gives null; failure gives null, never an exception;
// freeing null does nothing; every operation may be called from any thread (one lock guards the
// heap); destroying the heap frees every block still allocated from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zt::platform {

class PrivateHeap
{
public:
    PrivateHeap() = default;
    /// Frees every block still allocated, as a destroyed heap does.
    ~PrivateHeap();

    PrivateHeap(const PrivateHeap &) = delete;
    PrivateHeap &operator=(const PrivateHeap &) = delete;

    /// A block of `size` bytes, aligned for any type; null for a size of 0 or when memory is
    /// exhausted.
    void *allocate(std::size_t size) noexcept;
    /// The same, placing the small blocks of one nonzero `group` together: they are carved from
    /// chunks of their own, so that blocks a reader visits one after the other (the values of
    /// one field, say) lie back to back however other blocks of their size are interleaved. A
    /// block given back serves any later block of its size. Group 0 is the plain allocate.
    void *allocate(std::size_t size, std::uint32_t group) noexcept;
    /// A block for one object of `size` bytes, or a head and an array that need no more than 8
    /// bytes' alignment, placed as `allocate` places it: aligned to 16 bytes when `size`
    /// rounded up to 8 is a multiple of 16 (an object's size is a multiple of its alignment),
    /// to 8 otherwise, so that a small block of 8 past a multiple of 16 takes 8 bytes less.
    void *allocateObject(std::size_t size, std::uint32_t group) noexcept;
    /// Gives a block back; true when it was a live block of this heap. Null and a block of
    /// another private heap are ignored (false). Any other pointer is a programmer error.
    bool free(void *block) noexcept;
    /// True when `block` is a live block of this heap.
    bool owns(const void *block) const noexcept;

    /// The number of live blocks and the bytes they were asked for.
    std::size_t blockCount() const noexcept;
    std::size_t bytesInUse() const noexcept;

private:
    struct LargeBlock;
    struct FreeBlock;
    struct SlabChunk;

    /// The small blocks' size classes step by 8 bytes; plain blocks use every second one.
    static constexpr std::size_t granule = 8;
    static constexpr std::size_t smallLimit = 1024; // larger blocks come from the system alone
    static constexpr std::size_t classCount = smallLimit / granule;
    static constexpr std::size_t chunkSize = 64 * 1024;
    /// Chunks come from the system a region at a time: an aligned request for each chunk alone
    /// would leave a gap of up to a chunk beside each one.
    static constexpr std::size_t chunksPerRegion = 16;
    /// Once the heap holds this many regions it is a large model's (a chart of thousands of
    /// boxes): further regions are mapped from the system a large page at a time, each aligned
    /// to it and asked to be backed by large pages, so that filling them faults once a large
    /// page instead of once every small page, and walking the model misses the address cache
    /// less often.
    static constexpr std::size_t regionsBeforeLargePages = 8;
    static constexpr std::size_t largePageSize = 2 * 1024 * 1024;

    /// A region of chunks; `mapped` ones came from the system's page mapping, the rest from
    /// the C heap.
    struct Region
    {
        void *start;
        std::size_t size;
        bool mapped;
    };
    /// A new region (`m_regionCursor` and `m_regionEnd` set to it); false when memory is
    /// exhausted.
    bool newRegion() noexcept;
    static void releaseRegion(const Region &region) noexcept;

    /// The chunk and the index of the small block of this heap that starts at `block`; false for
    /// any other pointer.
    bool slotOf(const void *block, SlabChunk *&chunk, std::uint32_t &index) const noexcept;
    void *allocateIn(std::size_t size, std::size_t sizeClass, std::uint32_t group) noexcept;
    void *allocateSmall(std::size_t size, std::size_t sizeClass, std::uint32_t group) noexcept;
    /// The carving entry of `group` and the size class (made when new); `fallback` when the
    /// map has no room for it.
    SlabChunk **groupCarving(std::uint32_t group, std::size_t sizeClass,
                             SlabChunk **fallback) noexcept;
    void *allocateLarge(std::size_t size) noexcept;
    SlabChunk *newChunk(std::size_t sizeClass) noexcept;
    /// The large block of this heap that starts at `block`; null when there is none.
    LargeBlock *largeOf(const void *block) const noexcept;
    void releaseAll() noexcept;

    mutable std::mutex m_lock;
    // Small blocks of one size class are carved from chunks aligned to the chunk size that the heap
    // keeps until it is destroyed. A chunk describes its blocks at its start (whether each is
    // live and how many bytes short of its class it was asked for), so the blocks themselves
    // carry no header and lie
    // back to back; a freed block goes on the free list of its size class and is reused first.
    std::unordered_set<std::uintptr_t> m_chunks;
    std::vector<Region> m_regions;
    std::byte *m_regionCursor = nullptr; ///< the next chunk of the newest region not used yet
    std::byte *m_regionEnd = nullptr;
    std::array<SlabChunk *, classCount> m_carving{}; ///< per class: the chunk being carved
    /// Per class and nonzero group (the group in the high half of the key): the chunk being
    /// carved.
    std::unordered_map<std::uint64_t, SlabChunk *> m_groupCarving;
    struct GroupCarvingHint
    {
        std::uint64_t key = 0;
        SlabChunk **slot = nullptr;
    };
    static constexpr std::size_t groupHintCount = 64;
    std::array<GroupCarvingHint, groupHintCount> m_groupHints{}; ///< lately found entries
    std::array<FreeBlock *, classCount> m_freeLists{};
    LargeBlock *m_firstLarge = nullptr;
    /// The large blocks' addresses, so that giving one back needs no walk of the list.
    std::unordered_set<std::uintptr_t> m_large;
    std::size_t m_blocks = 0;
    std::size_t m_bytes = 0;
};

} // namespace zt::platform
