#pragma once
// Bounds-checked little-endian input of metafile values from a byte range (one record, or
// one structure inside it). A read past the end gives zeros and leaves the stream failed, so
// a parser reads a whole structure and asks ok() once.

#include <QtCore/QByteArrayView>

#include <cstdint>

namespace zt::emf {

class EmfInStream
{
public:
    explicit EmfInStream(QByteArrayView data) : m_data(data) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    float f32();
    double f64();
    /// The next `count` bytes (empty and failed when fewer are left).
    QByteArrayView bytes(qsizetype count);
    void skip(qsizetype count) { (void)bytes(count); }
    /// Moves to `offset` from the start; failed when it lies beyond the end.
    void seek(qsizetype offset);

    bool ok() const { return !m_failed; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    QByteArrayView data() const { return m_data; }

private:
    bool take(qsizetype count);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace zt::emf
