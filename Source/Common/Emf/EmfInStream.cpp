#include "Common/Emf/EmfInStream.h"

#include <bit>

namespace zt::emf {

bool EmfInStream::take(qsizetype count)
{
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return false;
    }
    return true;
}

uint8_t EmfInStream::u8()
{
    if (!take(1))
        return 0;
    return uint8_t(m_data[m_pos++]);
}

uint16_t EmfInStream::u16()
{
    if (!take(2))
        return 0;
    const auto *p = reinterpret_cast<const uint8_t *>(m_data.data() + m_pos);
    m_pos += 2;
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t EmfInStream::u32()
{
    if (!take(4))
        return 0;
    const auto *p = reinterpret_cast<const uint8_t *>(m_data.data() + m_pos);
    m_pos += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float EmfInStream::f32()
{
    return std::bit_cast<float>(u32());
}

double EmfInStream::f64()
{
    const uint64_t low = u32();
    const uint64_t high = u32();
    return std::bit_cast<double>(low | high << 32);
}

QByteArrayView EmfInStream::bytes(qsizetype count)
{
    if (!take(count))
        return {};
    const QByteArrayView out = m_data.sliced(m_pos, count);
    m_pos += count;
    return out;
}

void EmfInStream::seek(qsizetype offset)
{
    if (m_failed || offset < 0 || offset > m_data.size()) {
        m_failed = true;
        return;
    }
    m_pos = offset;
}

} // namespace zt::emf
