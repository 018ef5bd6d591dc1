#pragma once

// CL6ObjectBlock: room for a few cells and items of one version 6 layout (or elements of one
// version 5 layout), taken from the engine heap at once. A layout read from its records makes
// some twenty small objects; carving them from a chain of small blocks (each one of the engine
// heap's own small blocks, kept by the heap for the next ones when it goes) costs a few heap
// requests instead of twenty and lays them side by side.
//
// Every cell and item carries, just before itself, the block it was carved from (or none, when
// it came from the heap alone). The block counts the objects carved from it and the layout
// that carves into it; it goes back to the heap when the last of them lets it go. The room of
// an object destroyed earlier is not used again: a layout edited for long carves its later
// objects from new blocks, and a block stays while any object carved from it lives.

#include <cstddef>
#include <cstdint>

namespace kvx {

class CL6ObjectBlock final
{
public:
    /// A block with room for `bytes` of objects (their words before them included), held once
    /// by the caller; null when the heap has no room.
    static CL6ObjectBlock *Make(std::size_t bytes) noexcept;
    /// The room one object of `size` bytes takes in a block.
    static constexpr std::size_t RoomFor(std::size_t size) noexcept
    {
        return prefix + (size + prefix - 1) / prefix * prefix;
    }

    /// Storage for an object of `size` bytes: carved from `block` while it has room, otherwise
    /// from the engine heap. Null when neither has room.
    static void *Allocate(std::size_t size, CL6ObjectBlock *block) noexcept;
    /// The same from a chain of blocks of `blockBytes` each: when `current` (held by the
    /// caller, null for none yet) lacks room, the caller's hold moves to a new block, which
    /// the objects of the old one keep alive. An object larger than a block comes from the heap.
    static void *AllocateChained(std::size_t size, CL6ObjectBlock *&current,
                                 std::size_t blockBytes) noexcept;
    /// The block of that chain an object of `size` bytes is carved from (`current`, or the
    /// new block that replaced it); null when it goes to the heap alone.
    static CL6ObjectBlock *WithRoomFor(std::size_t size, CL6ObjectBlock *&current,
                                       std::size_t blockBytes) noexcept;
    /// The most bytes of objects a block may have room for and still be one of the engine
    /// heap's small blocks (laid in its chunks, never a request of its own to the system).
    static std::size_t SmallBlockBytes() noexcept;
    /// Gives back storage from Allocate. Null does nothing; so does every call once the engine
    /// heap is gone (it freed every block with itself).
    static void Free(void *object) noexcept;

    /// Lets go of the caller's hold from Make.
    void Drop() noexcept;

private:
    /// The word before each object, 16 bytes so that the object keeps the heap's alignment.
    static constexpr std::size_t prefix = 16;

    explicit CL6ObjectBlock(std::size_t room) noexcept
        : m_room(room)
    {}
    std::byte *begin() noexcept;

    std::size_t m_room;
    std::size_t m_used = 0;
    std::int32_t m_holds = 1; ///< the objects carved and alive, and the maker's hold
};

} // namespace kvx
