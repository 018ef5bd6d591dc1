#pragma once

// ZTX::CLegacyRecordFields: one older record's data as the shared field readers
// (ChartLegacy/LegacyValues.h) see it, with every read bounded by the record's length: a field
// that the record does not hold whole fails the read with 136 (a broken record), so that no
// reader passes a record's end even where a record's length was not tested before.

#include <cstdint>

namespace ZTX {

class CLegacyRecordFields
{
public:
    CLegacyRecordFields(const char *data, std::uint16_t length)
        : m_data(data)
        , m_length(data ? length : 0)
    {}

    const char *Data() const { return m_data; }
    std::uint16_t Length() const { return m_length; }
    /// Whether the record holds `count` bytes from offset 0.
    bool Holds(int count) const { return count <= int(m_length); }
    /// Fails the read with 136 unless the record holds `count` bytes.
    void Require(int count) const;
    /// A size-checked record: its first u16, the declared size, must not exceed its length,
    /// and the record must hold `count` bytes. Fails the read with 136 otherwise.
    void RequireDeclared(int count) const;

    std::uint8_t Byte(int at) const;
    std::uint16_t U16(int at) const;
    std::int16_t S16(int at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(int at) const;
    std::int32_t S32(int at) const { return std::int32_t(U32(at)); }
    /// The little-endian IEEE double at `at`.
    double Double(int at) const;

private:
    const char *m_data;
    std::uint16_t m_length;
};

} // namespace ZTX
