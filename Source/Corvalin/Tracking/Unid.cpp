#include "Corvalin/Tracking/Unid.h"

#include "Corvalin/Model/DataUnknown.h"

#include <cstring>

namespace kvx {

namespace unid_bytes {

unid_navigation::Operations g_unidNavigation;

void storeWord(unsigned char *to, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        to[i] = static_cast<unsigned char>(word >> (8 * i));
}

std::uint32_t readWord(const unsigned char *from)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(from[i]) << (8 * i);
    return word;
}

void storeKey(unsigned char *to, std::int64_t key)
{
    const auto bits = static_cast<std::uint64_t>(key);
    storeWord(to, static_cast<std::uint32_t>(bits));
    storeWord(to + 4, static_cast<std::uint32_t>(bits >> 32));
}

std::int64_t readKey(const unsigned char *from)
{
    const std::uint64_t bits =
        readWord(from) | (static_cast<std::uint64_t>(readWord(from + 4)) << 32);
    return static_cast<std::int64_t>(bits);
}

} // namespace unid_bytes

void Unid::Store(unsigned char *to) const
{
    unid_bytes::storeKey(to, object);
    unid_bytes::storeKey(to + 8, owner);
    unid_bytes::storeKey(to + 16, chart);
}

Unid Unid::Read(const unsigned char *from)
{
    Unid unid;
    unid.object = unid_bytes::readKey(from);
    unid.owner = unid_bytes::readKey(from + 8);
    unid.chart = unid_bytes::readKey(from + 16);
    return unid;
}

namespace unid_navigation {

void RegisterNavigation(const Operations &operations)
{
    unid_bytes::g_unidNavigation = operations;
}

} // namespace unid_navigation

void MakeUnid(CDataUnknown *object, Unid &out)
{
    out = Unid();
    if (!object)
        return;
    if (unid_bytes::g_unidNavigation.make) {
        unid_bytes::g_unidNavigation.make(object, out);
        return;
    }
    out.object = Unid::Key(object->GetClassId(), object->GetId());
}

CDataUnknown *ResolveUnid(const Unid &unid, CDataUnknown *project, CUnidIndex *index)
{
    if (unid.IsNone() || !project || !unid_bytes::g_unidNavigation.resolve)
        return nullptr;
    return unid_bytes::g_unidNavigation.resolve(unid, project, index);
}

CUnidIndexHold::CUnidIndexHold()
{
    if (unid_bytes::g_unidNavigation.makeIndex)
        m_index = unid_bytes::g_unidNavigation.makeIndex();
}

CUnidIndexHold::~CUnidIndexHold()
{
    if (m_index && unid_bytes::g_unidNavigation.dropIndex)
        unid_bytes::g_unidNavigation.dropIndex(m_index);
}

} // namespace kvx
