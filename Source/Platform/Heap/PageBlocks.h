#pragma once

// Blocks of whole pages taken from the system and given back to it when freed, for the large
// arrays a step fills and lets go at its end (the change flags of a hundred thousand objects):
// a block freed into the process heap stays resident, as the heap keeps freed memory for later
// blocks, while a block of pages leaves the process with its last use. Small arrays come from
// the ordinary heap.

#include "Platform/Heap/SystemBlockAllocator.h"

#include <cstddef>

namespace zt::platform {

/// From this size on, a PageBlockAllocator takes whole pages.
inline constexpr std::size_t pageBlockMinimum = 256 * 1024;

/// A block of `bytes` in pages of its own; throws std::bad_alloc when the system has none.
void *AllocatePageBlock(std::size_t bytes);
/// Gives the block of that size back to the system.
void FreePageBlock(void *block, std::size_t bytes) noexcept;

/// Whole pages of their own from pageBlockMinimum bytes on.
struct PageBlocks
{
    static constexpr std::size_t minimum = pageBlockMinimum;
    static void *Allocate(std::size_t bytes) { return AllocatePageBlock(bytes); }
    static void Free(void *block, std::size_t bytes) noexcept { FreePageBlock(block, bytes); }
};

/// An allocator for containers that grow large and go at once: blocks of pageBlockMinimum
/// bytes and more are pages of their own, smaller ones come from operator new.
template <class T> using PageBlockAllocator = SystemBlockAllocator<T, PageBlocks>;

} // namespace zt::platform
