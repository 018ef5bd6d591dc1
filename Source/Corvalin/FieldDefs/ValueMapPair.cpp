#include "Corvalin/FieldDefs/ValueMapPair.h"

namespace kvx {

namespace value_map_pair {
const QString emptyKeyText;
const XVariant emptyValue;
} // namespace value_map_pair

CMapsTo6Pair::CMapsTo6Pair(CMapsTo6 *map)
    : m_map(map)
{
    if (m_map)
        m_pos = m_map->EntryTable().begin();
    recoverKey();
}

CMapsTo6Pair::operator bool() const
{
    return m_map && m_pos != m_map->EntryTable().end();
}

CMapsTo6Pair &CMapsTo6Pair::operator++()
{
    if (*this)
        ++m_pos;
    recoverKey();
    return *this;
}

void CMapsTo6Pair::recoverKey()
{
    m_key.Clear();
    if (*this)
        m_map->Key(m_pos->first, m_key);
}

const QString &CMapsTo6Pair::KeyStr() const
{
    return *this ? m_pos->first : value_map_pair::emptyKeyText;
}

const XVariant &CMapsTo6Pair::Val() const
{
    return *this ? m_pos->second : value_map_pair::emptyValue;
}

bool CMapsTo6Pair::IsDefault() const
{
    return *this && m_pos->first == m_map->DefaultKey();
}

} // namespace kvx
