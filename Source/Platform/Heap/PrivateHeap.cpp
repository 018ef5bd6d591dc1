#include "Platform/Heap/PrivateHeap.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace zt::platform {

// Every block starts with this header: the heap's list of live blocks runs through it, which
// is what lets the heap free everything at once and tell its own blocks from stray pointers.
struct alignas(std::max_align_t) PrivateHeap::BlockHeader
{
    static constexpr std::uint32_t liveTag = 0x4B565848;  // written while the block is live
    static constexpr std::uint32_t freedTag = 0x46524545; // written when it is given back

    const PrivateHeap *owner;
    BlockHeader *previous;
    BlockHeader *next;
    std::size_t size;
    std::uint32_t tag;
};

namespace {

using Header = std::byte; // blocks are addressed as bytes behind the header

} // namespace

PrivateHeap::~PrivateHeap()
{
    releaseAll();
}

void *PrivateHeap::allocate(std::size_t size) noexcept
{
    if (size == 0 || size > SIZE_MAX - sizeof(BlockHeader))
        return nullptr;
    void *raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw)
        return nullptr;
    auto *header = static_cast<BlockHeader *>(raw);
    header->owner = this;
    header->previous = nullptr;
    header->size = size;
    header->tag = BlockHeader::liveTag;
    {
        std::lock_guard guard(m_lock);
        header->next = m_first;
        if (m_first)
            m_first->previous = header;
        m_first = header;
        ++m_blocks;
        m_bytes += size;
    }
    return reinterpret_cast<Header *>(header) + sizeof(BlockHeader);
}

bool PrivateHeap::free(void *block) noexcept
{
    if (!block)
        return false;
    auto *header =
        reinterpret_cast<BlockHeader *>(static_cast<Header *>(block) - sizeof(BlockHeader));
    {
        std::lock_guard guard(m_lock);
        // A block of another private heap (or one already given back while its memory is
        // still ours) is refused instead of being linked out of the wrong list.
        if (header->owner != this || header->tag != BlockHeader::liveTag)
            return false;
        BlockHeader *found = header;
        if (found->previous)
            found->previous->next = found->next;
        else
            m_first = found->next;
        if (found->next)
            found->next->previous = found->previous;
        --m_blocks;
        m_bytes -= found->size;
        found->tag = BlockHeader::freedTag;
        found->owner = nullptr;
    }
    std::free(header);
    return true;
}

bool PrivateHeap::owns(const void *block) const noexcept
{
    if (!block)
        return false;
    std::lock_guard guard(m_lock);
    for (const BlockHeader *header = m_first; header; header = header->next) {
        if (reinterpret_cast<const Header *>(header) + sizeof(BlockHeader) == block)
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
    BlockHeader *header = m_first;
    while (header) {
        BlockHeader *next = header->next;
        header->tag = BlockHeader::freedTag;
        header->owner = nullptr;
        std::free(header);
        header = next;
    }
    m_first = nullptr;
    m_blocks = 0;
    m_bytes = 0;
}

} // namespace zt::platform
