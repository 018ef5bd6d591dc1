#include "Common/Emf/EmfOutStream.h"

#include <bit>
#include <cstring>

namespace zt::emf {

void EmfOutStream::u16(uint16_t v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    m_out.append(b, 2);
}

void EmfOutStream::u32(uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char(v >> 24)};
    m_out.append(b, 4);
}

void EmfOutStream::f32(float v)
{
    u32(std::bit_cast<uint32_t>(v));
}

void EmfOutStream::f64(double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    u32(uint32_t(bits));
    u32(uint32_t(bits >> 32));
}

void EmfOutStream::padTo4()
{
    while (m_out.size() % 4)
        m_out.append('\0');
}

void EmfOutStream::patchU32(qsizetype at, uint32_t v)
{
    if (at < 0 || at + 4 > m_out.size())
        return;
    char *p = m_out.data() + at;
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
    p[2] = char((v >> 16) & 0xFF);
    p[3] = char(v >> 24);
}

} // namespace zt::emf
