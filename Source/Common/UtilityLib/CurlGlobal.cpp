#include "Common/UtilityLib/CurlGlobal.h"

#include <curl/curl.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zt {

namespace {

void curlGlobalWipingFree(void *block)
{
    wipeHeapBlock(block);
    std::free(block);
}

// Blocks start zeroed: the transfer library parses numbers out of its response buffer with
// strtol, which relies on a zero somewhere after the text; a recycled block holding old bytes
// up to its end would let that scan run past it. Zeroed blocks also hand out no stale data.
void *curlGlobalMalloc(size_t size)
{
    return std::calloc(1, size ? size : 1);
}

void *curlGlobalCalloc(size_t count, size_t size)
{
    return std::calloc(count, size);
}

// A plain realloc may leave the old block behind unwiped: move by hand.
void *curlGlobalRealloc(void *block, size_t size)
{
    if (!block)
        return curlGlobalMalloc(size);
    if (size == 0) {
        curlGlobalWipingFree(block);
        return nullptr;
    }
    void *moved = std::calloc(1, size);
    if (!moved)
        return nullptr;
    const size_t held = malloc_usable_size(block);
    std::memcpy(moved, block, held < size ? held : size);
    curlGlobalWipingFree(block);
    return moved;
}

char *curlGlobalStrdup(const char *text)
{
    const size_t length = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(length));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

} // namespace

void wipeHeapBlock(void *block)
{
    if (!block)
        return;
    const size_t size = malloc_usable_size(block);
    std::memset(block, 0, size);
    // Keeps the zeroing from being dropped as a dead store before the free.
    asm volatile("" : : "r"(block) : "memory");
}

void curlGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init_mem(CURL_GLOBAL_DEFAULT, curlGlobalMalloc, curlGlobalWipingFree,
                             curlGlobalRealloc, curlGlobalStrdup, curlGlobalCalloc);
    });
}

} // namespace zt
