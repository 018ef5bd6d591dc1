#include "Corvalin/Hierarchy/RecordBoxList.h"

#include <algorithm>
#include <cstring>

namespace kvx {

CRecordBoxList::~CRecordBoxList()
{
    clear();
}

void CRecordBoxList::push_back(CShownBox shown)
{
    std::uintptr_t word = reinterpret_cast<std::uintptr_t>(shown.box);
    if (shown.own && static_cast<const void *>(shown.own) == static_cast<const void *>(shown.box))
        word |= ownBit;
    if (m_size == m_capacity) {
        const std::uint32_t capacity = m_capacity * 2;
        auto *block = new std::uintptr_t[capacity];
        std::copy_n(words(), m_size, block);
        if (inBlock())
            delete[] m_block;
        m_block = block;
        m_capacity = capacity;
    }
    words()[m_size++] = word;
}

std::size_t CRecordBoxList::erase(const XChPosition *box)
{
    const auto address = reinterpret_cast<std::uintptr_t>(box);
    std::uintptr_t *first = words();
    std::uintptr_t *last = std::remove_if(first, first + m_size, [address](std::uintptr_t word) {
        return (word & ~ownBit) == address;
    });
    const auto gone = static_cast<std::size_t>(first + m_size - last);
    m_size -= static_cast<std::uint32_t>(gone);
    if (inBlock() && m_size <= inlineCount) {
        // Back into the list itself: the block goes.
        std::uintptr_t *block = m_block;
        std::uintptr_t kept[inlineCount] = {};
        std::copy_n(block, m_size, kept);
        delete[] block;
        std::memcpy(m_inline, kept, sizeof kept);
        m_capacity = inlineCount;
    }
    return gone;
}

void CRecordBoxList::clear()
{
    if (inBlock())
        delete[] m_block;
    m_inline[0] = m_inline[1] = 0;
    m_size = 0;
    m_capacity = inlineCount;
}

} // namespace kvx
