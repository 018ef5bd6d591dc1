#pragma once

// An allocator whose large blocks come from the system by a kind of blocks of its own (whole
// pages given back when freed, blocks on large pages) and whose small ones from operator new.
// A kind of blocks names the size its blocks start at and how they are taken and given back:
//     static constexpr std::size_t minimum;
//     static void *Allocate(std::size_t bytes);          // throws std::bad_alloc
//     static void Free(void *block, std::size_t bytes) noexcept;

#include <cstddef>
#include <new>

namespace zt::platform {

template <class T, class Blocks> class SystemBlockAllocator
{
public:
    using value_type = T;

    SystemBlockAllocator() noexcept = default;
    template <class U> SystemBlockAllocator(const SystemBlockAllocator<U, Blocks> &) noexcept {}

    T *allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= Blocks::minimum)
            return static_cast<T *>(Blocks::Allocate(bytes));
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T *>(::operator new(bytes, std::align_val_t(alignof(T))));
        else
            return static_cast<T *>(::operator new(bytes));
    }
    void deallocate(T *block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= Blocks::minimum)
            Blocks::Free(block, bytes);
        else if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(block, std::align_val_t(alignof(T)));
        else
            ::operator delete(block);
    }

    template <class U> bool operator==(const SystemBlockAllocator<U, Blocks> &) const noexcept
    {
        return true;
    }
};

} // namespace zt::platform
