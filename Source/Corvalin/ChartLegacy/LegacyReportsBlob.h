#pragma once

// The report definitions an older chart file carries in its settings group: a size record
// (0xA8) declares the total, chunk records (0xA7) follow. The bytes are handed on once they
// reach the total exactly; a chunk that would pass it drops everything collected, and chunks
// are ignored until the next size record.
//
// The declared total comes from the file: it is never allowed to be more than the bytes of
// the file that follow the size record, so that a damaged size allocates nothing it cannot
// fill.

#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

namespace ZTX {

class CLegacyReportsBlob
{
public:
    /// Record 0xA8 (at least 4 bytes, else the read fails with 136); `remaining` bytes of the
    /// file follow it. A total larger than that collects nothing.
    void OnSize(std::uint16_t length, const char *data, long remaining);
    /// Record 0xA7: the complete definitions when this chunk fills the total.
    std::optional<QByteArray> OnChunk(std::uint16_t length, const char *data);

    bool IsCollecting() const { return m_collecting; }

private:
    void reset();

    bool m_collecting = false;
    std::uint32_t m_total = 0;
    QByteArray m_bytes;
};

} // namespace ZTX
