#include "Tessarin/Layout/MakerChildren.h"

#include <algorithm>

namespace kvx::nsLayout {

void CMakerChildren::reserve(size_t count, std::pmr::memory_resource &memory)
{
    if (count <= m_capacity)
        return;
    auto **items = static_cast<CLayoutMaker **>(
        memory.allocate(count * sizeof(CLayoutMaker *), alignof(CLayoutMaker *)));
    std::copy(m_items, m_items + m_size, items);
    m_items = items;
    m_capacity = std::uint32_t(count);
}

void CMakerChildren::push_back(CLayoutMaker *child, std::pmr::memory_resource &memory)
{
    if (m_size == m_capacity)
        reserve(std::max<size_t>(4, size_t(m_capacity) * 2), memory);
    m_items[m_size++] = child;
}

void CMakerChildren::erase(iterator at)
{
    std::copy(at + 1, end(), at);
    --m_size;
}

} // namespace kvx::nsLayout
