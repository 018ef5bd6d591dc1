#pragma once

// CL5ChildList: the children of a version 5 cell (its rows) or items row (its items), in place
// order. Nearly every cell holds one or two rows and nearly every row one or two items, so the
// first two children live in the list itself; a third moves them all to the general heap.
// Places past the size hold no reference.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

namespace kvx {

class CL5ChildList
{
public:
    using value_type = XPtr<CDataUnknown>;
    using iterator = value_type *;
    using const_iterator = const value_type *;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CL5ChildList() = default;
    CL5ChildList(const CL5ChildList &other);
    CL5ChildList &operator=(const CL5ChildList &other);
    ~CL5ChildList();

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
