#pragma once

// CLayoutChildList: the children of a layout element in place order: a version 5 cell's rows or
// items row's items, a version 6 cell's items. Nearly every such element holds one or two, so
// the first two children live in the list itself (inside the element, so inside the block a
// version 6 grid is carved from); a third moves them all to the general heap. Places past the
// size hold no reference.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace kvx {

class CLayoutChildList
{
public:
    using value_type = XPtr<CDataUnknown>;
    using iterator = value_type *;
    using const_iterator = const value_type *;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CLayoutChildList() = default;
    CLayoutChildList(const CLayoutChildList &other);
    CLayoutChildList &operator=(const CLayoutChildList &other);
    ~CLayoutChildList();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    value_type *data() { return m_spilled ? m_heap.data() : m_inline.data(); }
    const value_type *data() const { return m_spilled ? m_heap.data() : m_inline.data(); }
    value_type &operator[](std::size_t i) { return data()[i]; }
    const value_type &operator[](std::size_t i) const { return data()[i]; }
    const value_type &front() const { return data()[0]; }
    const value_type &back() const { return data()[m_size - 1]; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    /// Puts `child` at `at` (clamped to the size), the children from there one place on.
    void insert(std::size_t at, value_type child);
    /// Room for `count` children: past the two the list holds itself, on the general heap.
    void reserve(std::size_t count);
    void push_back(value_type child) { insert(m_size, std::move(child)); }
    /// The children as a vector of their own, for a walk that may change the list.
    std::vector<value_type> Copy() const { return std::vector<value_type>(begin(), end()); }
    /// Takes out the child at `at`; the later children move one place back.
    void erase(std::size_t at);
    void pop_back();
    void clear();

private:
    static constexpr std::size_t inlineCount = 2;
    std::array<value_type, inlineCount> m_inline;
    std::vector<value_type> m_heap; ///< every child once a third came
    std::size_t m_size = 0;
    bool m_spilled = false;
};

} // namespace kvx
