#pragma once

// Blocks on large pages for the big tables a layout run walks from end to end and keeps from
// run to run (a chart's segments, one entry each): with small pages a walk over a hundred
// megabytes misses the address cache on nearly every line it reads outside the cache, with
// large pages one entry covers 2 MB. A block starts at a large page's boundary and is given
// back to the system when freed; the large pages its bytes fill lie on large pages where the
// system has them, the rest on small ones. Small tables come from the ordinary heap.

#include "Platform/Heap/SystemBlockAllocator.h"

#include <cstddef>

namespace zt::platform {

/// A large page's size; a LargePageAllocator's blocks of this size and more lie on them.
inline constexpr std::size_t largePageBytes = std::size_t(2) << 20;

/// `bytes` mapped from the system at a multiple of `alignment` (a power of two, of pages), the
/// mapping's unaligned head and tail given back; nullptr where the system maps none. Given
/// back with munmap of the same `bytes`.
void *MapAlignedRegion(std::size_t bytes, std::size_t alignment) noexcept;

/// A block of at least `bytes` at a large page's boundary, the large pages its bytes fill
/// asked to lie on large pages; throws std::bad_alloc when the system has no memory.
void *AllocateLargePageBlock(std::size_t bytes);
/// Gives the block asked for with `bytes` back to the system.
void FreeLargePageBlock(void *block, std::size_t bytes) noexcept;

/// Blocks at large pages' boundaries from largePageBytes on.
struct LargePageBlocks
{
    static constexpr std::size_t minimum = largePageBytes;
    static void *Allocate(std::size_t bytes) { return AllocateLargePageBlock(bytes); }
    static void Free(void *block, std::size_t bytes) noexcept { FreeLargePageBlock(block, bytes); }
};

/// An allocator for tables that grow large and are kept: blocks of largePageBytes and more
/// lie on large pages, smaller ones come from operator new.
template <class T> using LargePageAllocator = SystemBlockAllocator<T, LargePageBlocks>;

} // namespace zt::platform
