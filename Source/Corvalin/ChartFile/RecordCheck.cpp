#include "Corvalin/ChartFile/RecordCheck.h"

namespace ZTX {

void CRunningCheck::Add(const void *data, std::uint32_t count)
{
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    std::uint16_t sum = m_sum;
    std::uint16_t x = m_xor;
    for (std::uint32_t i = 0; i < count; ++i) {
        sum = std::uint16_t(sum + bytes[i]);
        x = std::uint16_t(x ^ bytes[i]);
        x = std::uint16_t(x << 1 | x >> 15);
    }
    m_sum = sum;
    m_xor = x;
    m_count += count;
}

QByteArray CRunningCheck::TrailerBytes() const
{
    const std::uint32_t words[] = {trailerTag, 10, 10, m_sum, m_xor};
    QByteArray bytes;
    bytes.reserve(trailerSize);
    for (std::uint32_t word : words) {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8 & 0xFF));
    }
    for (int i = 0; i < 4; ++i)
        bytes.append(char(m_count >> (8 * i) & 0xFF));
    return bytes;
}

} // namespace ZTX
