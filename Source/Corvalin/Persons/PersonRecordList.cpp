#include "Corvalin/Persons/PersonRecordList.h"

#include <algorithm>

namespace kvx {

CPersonRecordList::~CPersonRecordList()
{
    clear();
}

void CPersonRecordList::push_back(XChRecord *record)
{
    if (m_size == m_capacity) {
        const std::uint32_t capacity = m_capacity * 2;
        auto *block = new XChRecord *[capacity];
        std::copy_n(data(), m_size, block);
        if (inBlock())
            delete[] m_block;
        m_block = block;
        m_capacity = capacity;
    }
    data()[m_size++] = record;
}

void CPersonRecordList::erase(const XChRecord *record)
{
    XChRecord **first = data();
    XChRecord **last = std::remove(first, first + m_size, record);
    m_size = static_cast<std::uint32_t>(last - first);
    if (inBlock() && m_size <= 1) {
        // Back into the list itself: the block goes.
        XChRecord **block = m_block;
        XChRecord *kept = m_size ? block[0] : nullptr;
        delete[] block;
        m_one = kept;
        m_capacity = 1;
    }
}

void CPersonRecordList::clear()
{
    if (inBlock())
        delete[] m_block;
    m_one = nullptr;
    m_size = 0;
    m_capacity = 1;
}

bool CPersonRecordList::operator==(const std::vector<XChRecord *> &other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

} // namespace kvx
