#include "Platform/Heap/PrivateHeap.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace zt::platform {

// Every block starts with this header. The owner and the tag let the heap refuse blocks of
// another heap and blocks given back twice while their memory is still its own.
struct alignas(std::max_align_t) PrivateHeap::BlockHeader
{
    static constexpr std::uint16_t liveTag = 0x4B56;
    static constexpr std::uint16_t freedTag = 0x4652;
    static constexpr std::uint16_t largeClass = 0xFFFF;

    const PrivateHeap *owner;
    std::uint16_t sizeClass; ///< index of the small size class, or largeClass
    std::uint16_t tag;
    std::uint32_t size; ///< the size asked for (small blocks)
};

// A large block: linked into the heap's list so that destroying the heap frees it.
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

PrivateHeap::~PrivateHeap()
{
    releaseAll();
}

void *PrivateHeap::allocate(std::size_t size) noexcept
{
    if (size == 0)
        return nullptr;
    std::lock_guard guard(m_lock);
    void *block = size <= smallLimit ? allocateSmall(size) : allocateLarge(size);
    if (block) {
        ++m_blocks;
        m_bytes += size;
    }
    return block;
}

void *PrivateHeap::allocateSmall(std::size_t size) noexcept
{
    const std::size_t sizeClass = (size - 1) / granule;
    std::byte *header;
    if (FreeBlock *reused = m_freeLists[sizeClass]) {
        m_freeLists[sizeClass] = reused->next;
        header = reinterpret_cast<std::byte *>(reused) - sizeof(BlockHeader);
    } else {
        const std::size_t stride = sizeof(BlockHeader) + (sizeClass + 1) * granule;
        if (!m_chunkCursor || std::size_t(m_chunkEnd - m_chunkCursor) < stride) {
            void *chunk = std::malloc(chunkSize);
            if (!chunk)
                return nullptr;
            try {
                m_chunks.push_back(chunk);
            } catch (...) {
                std::free(chunk);
                return nullptr;
            }
            m_chunkCursor = static_cast<std::byte *>(chunk);
            m_chunkEnd = m_chunkCursor + chunkSize;
        }
        header = m_chunkCursor;
        m_chunkCursor += stride;
    }
    auto *info = new (header) BlockHeader{this, static_cast<std::uint16_t>(sizeClass),
                                          BlockHeader::liveTag, static_cast<std::uint32_t>(size)};
    return reinterpret_cast<std::byte *>(info) + sizeof(BlockHeader);
}

void *PrivateHeap::allocateLarge(std::size_t size) noexcept
{
    constexpr std::size_t overhead = sizeof(LargeBlock) + sizeof(BlockHeader);
    if (size > SIZE_MAX - overhead)
        return nullptr;
    void *raw = std::malloc(overhead + size);
    if (!raw)
        return nullptr;
    auto *large = new (raw) LargeBlock{nullptr, m_firstLarge, size};
    if (m_firstLarge)
        m_firstLarge->previous = large;
    m_firstLarge = large;
    auto *info = new (reinterpret_cast<std::byte *>(large) + sizeof(LargeBlock))
        BlockHeader{this, BlockHeader::largeClass, BlockHeader::liveTag, 0};
    return reinterpret_cast<std::byte *>(info) + sizeof(BlockHeader);
}

bool PrivateHeap::free(void *block) noexcept
{
    if (!block)
        return false;
    auto *header =
        reinterpret_cast<BlockHeader *>(static_cast<std::byte *>(block) - sizeof(BlockHeader));
    LargeBlock *large = nullptr;
    {
        std::lock_guard guard(m_lock);
        // A block of another private heap, or one given back already, is refused instead of
        // being linked into the wrong list.
        if (header->owner != this || header->tag != BlockHeader::liveTag)
            return false;
        header->tag = BlockHeader::freedTag;
        --m_blocks;
        if (header->sizeClass == BlockHeader::largeClass) {
            large = reinterpret_cast<LargeBlock *>(reinterpret_cast<std::byte *>(header) -
                                                   sizeof(LargeBlock));
            if (large->previous)
                large->previous->next = large->next;
            else
                m_firstLarge = large->next;
            if (large->next)
                large->next->previous = large->previous;
            m_bytes -= large->size;
            header->owner = nullptr;
        } else {
            m_bytes -= header->size;
            auto *freed = new (block) FreeBlock{m_freeLists[header->sizeClass]};
            m_freeLists[header->sizeClass] = freed;
        }
    }
    if (large)
        std::free(large);
    return true;
}

bool PrivateHeap::owns(const void *block) const noexcept
{
    if (!block)
        return false;
    std::lock_guard guard(m_lock);
    const auto *address = static_cast<const std::byte *>(block);
    for (void *chunk : m_chunks) {
        const auto *start = static_cast<const std::byte *>(chunk);
        if (address > start && address < start + chunkSize) {
            const auto *header =
                reinterpret_cast<const BlockHeader *>(address - sizeof(BlockHeader));
            return header->owner == this && header->tag == BlockHeader::liveTag;
        }
    }
    for (const LargeBlock *large = m_firstLarge; large; large = large->next) {
        if (reinterpret_cast<const std::byte *>(large) + sizeof(LargeBlock) + sizeof(BlockHeader) ==
            address)
            return true;
    }
    return false;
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
    for (void *chunk : m_chunks)
        std::free(chunk);
    m_chunks.clear();
    m_chunkCursor = m_chunkEnd = nullptr;
    m_freeLists.fill(nullptr);
    for (LargeBlock *large = m_firstLarge; large;) {
        LargeBlock *next = large->next;
        std::free(large);
        large = next;
    }
    m_firstLarge = nullptr;
    m_blocks = 0;
    m_bytes = 0;
}

} // namespace zt::platform
