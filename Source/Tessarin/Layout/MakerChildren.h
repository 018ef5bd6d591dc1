#pragma once

// CMakerChildren: the child makers of a maker, in an array of the tree's arena. Half the size
// of a vector with its allocator (a pointer and two counts), since every maker has one and most
// have no children; growing takes a new array from the arena (the old one goes with it).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory_resource>

namespace kvx::nsLayout {

class CLayoutMaker;

class CMakerChildren
{
public:
    using iterator = CLayoutMaker **;
    using const_iterator = CLayoutMaker *const *;

    CMakerChildren() = default;
    CMakerChildren(const CMakerChildren &) = delete;
    CMakerChildren &operator=(const CMakerChildren &) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CLayoutMaker *operator[](size_t index) const { return m_items[index]; }
    CLayoutMaker *&operator[](size_t index) { return m_items[index]; }
    CLayoutMaker *front() const { return m_items[0]; }
    CLayoutMaker *back() const { return m_items[m_size - 1]; }
    iterator begin() { return m_items; }
    iterator end() { return m_items + m_size; }
    const_iterator begin() const { return m_items; }
    const_iterator end() const { return m_items + m_size; }
    std::reverse_iterator<iterator> rbegin() { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() { return std::reverse_iterator<iterator>(begin()); }

    /// Room for `count` children, from `memory`.
    void reserve(size_t count, std::pmr::memory_resource &memory);
    void push_back(CLayoutMaker *child, std::pmr::memory_resource &memory);
    /// Removes the child at `at`, keeping the order of the others.
    void erase(iterator at);

private:
    CLayoutMaker **m_items = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

} // namespace kvx::nsLayout
