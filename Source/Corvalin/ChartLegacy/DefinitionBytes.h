#pragma once

// Little-endian values at an offset of a definition record's bytes (field definitions and
// label layouts). Callers check the record's length before they read.

#include <cstdint>

namespace ZTX::definition_bytes {

inline std::uint16_t U16At(const char *data, int offset)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data) + offset;
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

inline std::int16_t I16At(const char *data, int offset)
{
    return std::int16_t(U16At(data, offset));
}

inline std::int32_t I32At(const char *data, int offset)
{
    return std::int32_t(std::uint32_t(U16At(data, offset)) |
                        std::uint32_t(U16At(data, offset + 2)) << 16);
}

} // namespace ZTX::definition_bytes
