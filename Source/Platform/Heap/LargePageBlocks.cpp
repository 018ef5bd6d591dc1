#include "Platform/Heap/LargePageBlocks.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zt::platform {

namespace {
std::size_t largePageSpan(std::size_t bytes)
{
    return (bytes + largePageBytes - 1) / largePageBytes * largePageBytes;
}
} // namespace

void *MapAlignedRegion(std::size_t bytes, std::size_t alignment) noexcept
{
#if defined(__linux__)
    // An alignment more mapped than asked, what lies outside the aligned region given back.
    const std::size_t mappedBytes = bytes + alignment;
    void *mapped =
        ::mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (base + alignment - 1) & ~(alignment - 1);
    if (aligned > base)
        ::munmap(mapped, aligned - base);
    if (const std::uintptr_t tail = base + mappedBytes - (aligned + bytes))
        ::munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    return reinterpret_cast<void *>(aligned);
#else
    (void)bytes;
    (void)alignment;
    return nullptr;
#endif
}

void *AllocateLargePageBlock(std::size_t bytes)
{
    const std::size_t span = largePageSpan(bytes);
#if defined(__linux__)
    void *block = MapAlignedRegion(span, largePageBytes);
    if (!block)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only a wish: without large pages the block is ordinary memory. The large pages the
    // bytes asked for fill whole; the rest of the last one stays on small pages, resident
    // only as far as it is touched.
    if (const std::size_t whole = bytes / largePageBytes * largePageBytes)
        ::madvise(block, whole, MADV_HUGEPAGE);
#endif
    return block;
#else
    void *block = std::aligned_alloc(largePageBytes, span);
    if (!block)
        throw std::bad_alloc();
    return block;
#endif
}

void FreeLargePageBlock(void *block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#if defined(__linux__)
    ::munmap(block, largePageSpan(bytes));
#else
    (void)bytes;
    std::free(block);
#endif
}

} // namespace zt::platform
