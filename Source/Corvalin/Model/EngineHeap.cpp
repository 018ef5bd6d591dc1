#include "Corvalin/Model/EngineHeap.h"

#include "Platform/Heap/PrivateHeap.h"

namespace kvx {

namespace {

zt::platform::PrivateHeap *g_heap = nullptr; // constant-initialised: valid before any constructor

std::mutex &objectLock()
{
    static std::mutex lock;
    return lock;
}

// Creates the heap while the engine library loads and destroys it while it unloads.
struct EngineHeapLifetime
{
    EngineHeapLifetime()
    {
        objectLock();
        if (!g_heap)
            g_heap = new zt::platform::PrivateHeap;
    }
    ~EngineHeapLifetime()
    {
        delete g_heap;
        g_heap = nullptr;
    }
};

EngineHeapLifetime g_lifetime;

} // namespace

void *EngineHeapAllocate(std::size_t size) noexcept
{
    return g_heap ? g_heap->allocate(size) : nullptr;
}

void *EngineHeapAllocate(std::size_t size, std::uint32_t group) noexcept
{
    return g_heap ? g_heap->allocate(size, group) : nullptr;
}

void *EngineHeapAllocateObject(std::size_t size, std::uint32_t group) noexcept
{
    return g_heap ? g_heap->allocateObject(size, group) : nullptr;
}

void EngineHeapFree(void *block) noexcept
{
    if (g_heap)
        g_heap->free(block);
}

zt::platform::PrivateHeap *EngineHeap() noexcept
{
    return g_heap;
}

std::mutex &EngineObjectLock() noexcept
{
    return objectLock();
}

} // namespace kvx
