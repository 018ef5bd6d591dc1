#pragma once
// Little-endian output of metafile values into a growing byte array.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>

namespace zt::emf {

class EmfOutStream
{
public:
    explicit EmfOutStream(QByteArray &out) : m_out(out) {}

    void u8(uint8_t v) { m_out.append(char(v)); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i16(int16_t v) { u16(uint16_t(v)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v);
    void f64(double v);
    void bytes(QByteArrayView data) { m_out.append(data); }
    /// Zero bytes up to the next multiple of four.
    void padTo4();
    qsizetype size() const { return m_out.size(); }
    /// Writes `v` at `at`, over bytes written before (sizes and offsets known later).
    void patchU32(qsizetype at, uint32_t v);

private:
    QByteArray &m_out;
};

} // namespace zt::emf
