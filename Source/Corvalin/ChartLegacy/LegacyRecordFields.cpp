#include "Corvalin/ChartLegacy/LegacyRecordFields.h"

#include "Corvalin/ChartLegacy/LegacyValues.h"

#include <cstring>

namespace ZTX {

void CLegacyRecordFields::Require(int count) const
{
    LegacyNeed(m_length, count);
}

void CLegacyRecordFields::RequireDeclared(int count) const
{
    Require(2);
    LegacyNeedSized(m_length, m_data, count);
}

std::uint8_t CLegacyRecordFields::Byte(int at) const
{
    Require(at + 1);
    return std::uint8_t(m_data[at]);
}

std::uint16_t CLegacyRecordFields::U16(int at) const
{
    Require(at + 2);
    return LegacyU16(m_data, at);
}

std::uint32_t CLegacyRecordFields::U32(int at) const
{
    Require(at + 4);
    return LegacyU32(m_data, at);
}

double CLegacyRecordFields::Double(int at) const
{
    Require(at + 8);
    const std::uint64_t bits = std::uint64_t(LegacyU32(m_data, at)) |
                               std::uint64_t(LegacyU32(m_data, at + 4)) << 32;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace ZTX
