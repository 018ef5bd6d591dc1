#pragma once

// The allocator of the persons' value tables: every table comes from the engine heap in one
// group of its own, so that the tables of persons made one after another lie side by side and
// reading one field of every person runs through memory in turn instead of jumping between
// blocks scattered among the other objects.

#include "Corvalin/Model/EngineHeap.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace kvx {

template <class T> class PersonValuesAllocator
{
public:
    using value_type = T;

    /// The engine heap group of the tables.
    static constexpr std::uint32_t heapGroup = engineHeapPersonTables;

    PersonValuesAllocator() noexcept = default;
    template <class U> PersonValuesAllocator(const PersonValuesAllocator<U> &) noexcept {}

    T *allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void *block = EngineHeapAllocate(count * sizeof(T), heapGroup);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *block, std::size_t) noexcept { EngineHeapFree(block); }

    template <class U> bool operator==(const PersonValuesAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace kvx
