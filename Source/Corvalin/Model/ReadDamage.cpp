#include "Corvalin/Model/ReadDamage.h"

#include <algorithm>
#include <cstdio>

namespace kvx {

static_assert([] {
    for (std::size_t i = 0; i < readDamageKinds.size(); ++i)
        if (std::size_t(readDamageKinds[i].kind) != i)
            return false;
    return true;
}(), "the table of damage kinds follows the order of EReadDamage");

void CReadDamage::Note(EReadDamage kind, int count)
{
    int &held = m_counts[std::size_t(kind)];
    held += std::max(count, 1);
}

void CReadDamage::NoteBreak(int tag, long offset)
{
    if (Broken() || offset < 0)
        return;
    m_break.tag = tag >= 0 && tag <= 0xFFFF ? tag : -1;
    m_break.offset = offset;
}

void CReadDamage::Merge(const CReadDamage &other)
{
    for (std::size_t i = 0; i < m_counts.size(); ++i)
        m_counts[i] += other.m_counts[i];
    if (other.Broken())
        NoteBreak(other.m_break.tag, other.m_break.offset);
}

bool CReadDamage::Any() const
{
    return Broken() ||
           std::any_of(m_counts.begin(), m_counts.end(), [](int count) { return count > 0; });
}

std::string CReadDamage::Describe() const
{
    std::string out;
    for (const CReadDamageKind &row : readDamageKinds) {
        const int count = Count(row.kind);
        if (count == 0)
            continue;
        if (!out.empty())
            out += ", ";
        out += row.name;
        out += " x";
        out += std::to_string(count);
    }
    if (Broken()) {
        if (!out.empty())
            out += ", ";
        out += "broken at record ";
        if (m_break.tag < 0) {
            out += "none";
        } else {
            char tag[8];
            std::snprintf(tag, sizeof tag, "0x%04X", unsigned(m_break.tag));
            out += tag;
        }
        out += ", byte ";
        out += std::to_string(m_break.offset);
    }
    return out;
}

} // namespace kvx
