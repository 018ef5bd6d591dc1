#include "Corvalin/BoxLayouts/LayoutChildList.h"

#include <algorithm>
#include <utility>

namespace kvx {

CLayoutChildList::CLayoutChildList(const CLayoutChildList &other)
{
    *this = other;
}

CLayoutChildList &CLayoutChildList::operator=(const CLayoutChildList &other)
{
    if (this == &other)
        return *this;
    clear();
    for (const value_type &child : other)
        insert(m_size, child);
    return *this;
}

CLayoutChildList::~CLayoutChildList() = default;

void CLayoutChildList::insert(std::size_t at, value_type child)
{
    at = std::min(at, m_size);
    if (!m_spilled && m_size == inlineCount) {
        m_heap.reserve(inlineCount * 2);
        for (value_type &held : m_inline)
            m_heap.push_back(std::move(held));
        m_spilled = true;
    }
    if (m_spilled) {
        m_heap.insert(m_heap.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    } else {
        for (std::size_t i = m_size; i > at; --i)
            m_inline[i] = std::move(m_inline[i - 1]);
        m_inline[at] = std::move(child);
    }
    ++m_size;
}

void CLayoutChildList::reserve(std::size_t count)
{
    if (count <= inlineCount && !m_spilled)
        return;
    if (!m_spilled) {
        m_heap.reserve(count);
        for (std::size_t i = 0; i < m_size; ++i)
            m_heap.push_back(std::move(m_inline[i]));
        m_spilled = true;
        return;
    }
    m_heap.reserve(count);
}

void CLayoutChildList::erase(std::size_t at)
{
    if (at >= m_size)
        return;
    if (m_spilled) {
        // The child's release may reach back into its holder: the list is whole again first.
        value_type gone = std::move(m_heap[at]);
        m_heap.erase(m_heap.begin() + static_cast<std::ptrdiff_t>(at));
        --m_size;
        return;
    }
    value_type gone = std::move(m_inline[at]);
    for (std::size_t i = at + 1; i < m_size; ++i)
        m_inline[i - 1] = std::move(m_inline[i]);
    --m_size;
}

void CLayoutChildList::pop_back()
{
    if (m_size > 0)
        erase(m_size - 1);
}

void CLayoutChildList::clear()
{
    // Taken out first, released after: a release never sees a half-emptied list.
    std::vector<value_type> heap = std::move(m_heap);
    std::array<value_type, inlineCount> held = std::move(m_inline);
    m_heap.clear();
    for (value_type &slot : m_inline)
        slot = nullptr;
    m_size = 0;
    m_spilled = false;
}

} // namespace kvx
