#include "Corvalin/BoxLayouts/L6ObjectBlock.h"

#include "Corvalin/Model/EngineHeap.h"

#include <cstring>
#include <new>

namespace kvx {

namespace {

// The block's own header takes whole prefix units, so that the first object stays aligned.
constexpr std::size_t l6ObjectBlockHeader = CL6ObjectBlock::RoomFor(sizeof(CL6ObjectBlock)) - 16;

CL6ObjectBlock *l6ObjectBlockOwner(void *object) noexcept
{
    CL6ObjectBlock *owner = nullptr;
    std::memcpy(&owner, static_cast<std::byte *>(object) - 16, sizeof owner);
    return owner;
}

} // namespace

std::byte *CL6ObjectBlock::begin() noexcept
{
    return reinterpret_cast<std::byte *>(this) + l6ObjectBlockHeader;
}

CL6ObjectBlock *CL6ObjectBlock::Make(std::size_t bytes) noexcept
{
    void *memory = EngineHeapAllocate(l6ObjectBlockHeader + bytes);
    return memory ? new (memory) CL6ObjectBlock(bytes) : nullptr;
}

void *CL6ObjectBlock::Allocate(std::size_t size, CL6ObjectBlock *block) noexcept
{
    if (size == 0)
        return nullptr;
    const std::size_t room = RoomFor(size);
    std::byte *start = nullptr;
    if (block && block->m_room - block->m_used >= room) {
        start = block->begin() + block->m_used;
        block->m_used += room;
        ++block->m_holds;
    } else {
        block = nullptr;
        start = static_cast<std::byte *>(EngineHeapAllocate(room));
        if (!start)
            return nullptr;
    }
    std::memcpy(start, &block, sizeof block);
    return start + prefix;
}

CL6ObjectBlock *CL6ObjectBlock::WithRoomFor(std::size_t size, CL6ObjectBlock *&current,
                                            std::size_t blockBytes) noexcept
{
    const std::size_t room = RoomFor(size);
    if (room <= blockBytes && (!current || current->m_room - current->m_used < room)) {
        if (CL6ObjectBlock *fresh = Make(blockBytes)) {
            if (current)
                current->Drop();
            current = fresh;
        }
    }
    return current && current->m_room - current->m_used >= room ? current : nullptr;
}

void *CL6ObjectBlock::AllocateChained(std::size_t size, CL6ObjectBlock *&current,
                                      std::size_t blockBytes) noexcept
{
    // Most objects fit the current block: carved at once, without the chain's look at a new one.
    const std::size_t room = RoomFor(size);
    if (size != 0 && current && current->m_room - current->m_used >= room) {
        std::byte *start = current->begin() + current->m_used;
        current->m_used += room;
        ++current->m_holds;
        std::memcpy(start, &current, sizeof current);
        return start + prefix;
    }
    return Allocate(size, WithRoomFor(size, current, blockBytes));
}

std::size_t CL6ObjectBlock::SmallBlockBytes() noexcept
{
    // The engine heap serves blocks of up to 1 KiB from its own chunks.
    return 1024 - l6ObjectBlockHeader;
}

void CL6ObjectBlock::Free(void *object) noexcept
{
    if (!object || !EngineHeap())
        return;
    if (CL6ObjectBlock *owner = l6ObjectBlockOwner(object))
        owner->Drop();
    else
        EngineHeapFree(static_cast<std::byte *>(object) - prefix);
}

void CL6ObjectBlock::Drop() noexcept
{
    if (--m_holds > 0 || !EngineHeap())
        return;
    this->~CL6ObjectBlock();
    EngineHeapFree(this);
}

} // namespace kvx
