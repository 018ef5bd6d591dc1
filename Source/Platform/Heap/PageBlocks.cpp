#include "Platform/Heap/PageBlocks.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zt::platform {

void *AllocatePageBlock(std::size_t bytes)
{
#if defined(__linux__)
    void *mapped =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return mapped;
#else
    // Elsewhere the process heap, which hands blocks of this size to the system itself.
    void *block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return block;
#endif
}

void FreePageBlock(void *block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#if defined(__linux__)
    ::munmap(block, bytes);
#else
    (void)bytes;
    std::free(block);
#endif
}

} // namespace zt::platform
