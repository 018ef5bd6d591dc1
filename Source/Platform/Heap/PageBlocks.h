#pragma once

// Blocks of whole pages taken from the system and given back to it when freed, for the large
// arrays a step fills and lets go at its end (the change flags of a hundred thousand objects):
// a block freed into the process heap stays resident, as the heap keeps freed memory for later
// blocks, while a block of pages leaves the process with its last use. Small arrays come from
// the ordinary heap.

#include <cstddef>
#include <new>

namespace zt::platform {

/// From this size on, a PageBlockAllocator takes whole pages.
inline constexpr std::size_t pageBlockMinimum = 256 * 1024;

/// A block of `bytes` in pages of its own; throws std::bad_alloc when the system has none.
void *AllocatePageBlock(std::size_t bytes);
/// Gives the block of that size back to the system.
void FreePageBlock(void *block, std::size_t bytes) noexcept;

/// An allocator for containers that grow large and go at once: blocks of pageBlockMinimum
/// bytes and more are pages of their own, smaller ones come from operator new.
template <class T> class PageBlockAllocator
{
public:
    using value_type = T;

    PageBlockAllocator() noexcept = default;
    template <class U> PageBlockAllocator(const PageBlockAllocator<U> &) noexcept {}

    T *allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= pageBlockMinimum)
            return static_cast<T *>(AllocatePageBlock(bytes));
        return static_cast<T *>(::operator new(bytes));
    }
    void deallocate(T *block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= pageBlockMinimum)
            FreePageBlock(block, bytes);
        else
            ::operator delete(block);
    }

    template <class U> bool operator==(const PageBlockAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace zt::platform
